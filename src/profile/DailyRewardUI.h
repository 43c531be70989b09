#pragma once
// One day's cell of the daily reward window: "Day N", the prize, and a background coloured by
// whether the day is due, claimed (with a tick) or still to come.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "profile/Reward.h"

namespace engine {
class Label;
class Object;
class UIImage;
}  // namespace engine

namespace vornix {

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public engine::Behaviour<DailyRewardUI> {
public:
    bool showRewardName = false;  // append "$" to the amount
    engine::Handle<engine::Label> textDay;
    engine::Handle<engine::Label> textReward;
    engine::Handle<engine::UIImage> imageRewardBackground;
    engine::Handle<engine::UIImage> imageReward;  // optional: shows the day's picture
    engine::Handle<engine::Object> imageClaimed;  // optional: the tick on a claimed day
    engine::Color colorClaim;
    engine::Color colorUnclaimed;

    int32_t day = 0;  // 1-based
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    // Writes the day and the prize.
    void Initialize();
    // Colours the background by `state`; a claimed day keeps its place and shows its tick.
    void Refresh();

    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
