#pragma once
// One line of the achievements screen: the milestone's text and reward, a frame coloured by its
// status, and the status said by icon and text too: CLAIM when ready; a lock and the progress
// ("12/20") while out of reach; a tick and "CLAIMED" once paid.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "profile/Achievement.h"

#include <memory>

namespace engine {
class Button;
class Label;
class UIImage;
struct Sprite;
}  // namespace engine

namespace vornix {

class AchievementRow : public engine::Behaviour<AchievementRow> {
public:
    static constexpr const char* kClaimed = "CLAIMED";

    engine::Handle<engine::Label> DescriptionText;
    engine::Handle<engine::Label> RewardText;
    engine::Handle<engine::Button> ClaimButton;
    engine::Handle<engine::UIImage> FrameImage;
    engine::Handle<engine::UIImage> StateIcon;
    engine::Handle<engine::Label> StateText;
    std::shared_ptr<const engine::Sprite> LockedIcon;
    std::shared_ptr<const engine::Sprite> ClaimedIcon;

    void UpdateRow(const Achievement& achievement);
    void SetFrameColorAndButtonStatus();
    // Pays and records the achievement, once, and gives what it paid: a row that is not
    // Available, or whose id the profile already holds, pays nothing. A claim `alone` plays the
    // cash sound and shows the gain; CLAIM ALL does that once for all its rows.
    int32_t ClaimReward(bool alone = true);
    void ClaimFromButton() { ClaimReward(); }
    const Achievement& Shown() const { return _achievement; }

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    Achievement _achievement;
};

}  // namespace vornix
