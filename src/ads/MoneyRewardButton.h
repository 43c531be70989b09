#pragma once
// The garage's offer: watch a rewarded video for 900 money, as often as the player likes. A
// skipped video gives nothing; a failed one logs a warning.
#include <cstdint>
#include <string>

#include "engine/Ads.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
}

namespace vornix {

class MoneyRewardButton : public engine::Behaviour<MoneyRewardButton>, public engine::AdListener {
public:
    static constexpr int32_t kReward = 900;

    // The button that starts the video; its click is bound at start.
    engine::Handle<engine::Button> moneyRewardButton;

    void ShowRewardedVideo();

    void OnAdReady(const std::string& placement) override;
    void OnAdFinish(const std::string& placement, engine::ShowResult result) override;

    void OnStart() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(moneyRewardButton); }
};

}  // namespace vornix
