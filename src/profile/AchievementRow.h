#pragma once
// One line of the achievements screen: the milestone's text and reward, a frame coloured by its
// status and the claim button.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "profile/Achievement.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine

namespace vornix {

class AchievementRow : public engine::Behaviour<AchievementRow> {
public:
    engine::Handle<engine::Label> DescriptionText;
    engine::Handle<engine::Label> RewardText;
    engine::Handle<engine::Button> ClaimButton;
    engine::Handle<engine::UIImage> FrameImage;

    void UpdateRow(const Achievement& achievement);
    void SetFrameColorAndButtonStatus();
    // Pays and records the achievement, once: a row that is not Available, or whose id the
    // profile already holds, pays nothing.
    void ClaimReward();
    const Achievement& Shown() const { return _achievement; }

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    Achievement _achievement;
};

}  // namespace vornix
