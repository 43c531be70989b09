#pragma once
// The level-completed screen's offer: watch a rewarded video to be paid the level's reward once
// more. A skipped video gives nothing; a failed one logs a warning.
#include <string>

#include "engine/Ads.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
}

namespace vornix {

class DoubleRewardButton : public engine::Behaviour<DoubleRewardButton>, public engine::AdListener {
public:
    static constexpr float kCopyOffsetY = -68;

    // The button that starts the video.
    engine::Handle<engine::Button> doubleRewardButton;

    // Bound to the button's click.
    void ShowRewardedVideo();

    void OnAdReady(const std::string& placement) override;
    void OnAdFinish(const std::string& placement, engine::ShowResult result) override;

    void OnStart() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(doubleRewardButton); }
};

}  // namespace vornix
