/*
 * Fills one calendar cell from the values its owner sets: Initialize writes the texts and picture
 * from `day` and `reward`, Refresh shows `state`. Neither runs by itself here, so a changed field
 * needs the matching call.
 */
#include "profile/DailyRewardUI.h"

#include <string>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"

namespace vornix {

void DailyRewardUI::Initialize() {
    if (engine::Label* label = textDay.Get()) label->text = "Day " + std::to_string(day);
    // A reward of 50 reads "50$" with showRewardName and "50" without; a reward of 0 shows the
    // unit text.
    if (engine::Label* label = textReward.Get()) {
        if (reward.reward >= 1)
            label->text = std::to_string(reward.reward) + (showRewardName ? "$" : "");
        else
            label->text = reward.unit;
    }
    // An empty sprite name keeps the picture already there.
    if (engine::UIImage* picture = imageReward.Get(); picture && !reward.sprite.empty())
        picture->sprite = engine::Assets::FindSprite(reward.sprite);
}

void DailyRewardUI::Refresh() {
    if (engine::Object* tick = imageClaimed.Get();
        tick && tick->ActiveSelf() != (state == DailyRewardState::CLAIMED))
        tick->SetActive(state == DailyRewardState::CLAIMED);
    engine::UIImage* background = imageRewardBackground.Get();
    if (!background) return;
    // Claimed and due days share colorClaim; the tick tells them apart.
    background->color =
        state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim;
}

void DailyRewardUI::RemapRefs(const engine::RefRemap& remap) {
    remap(textDay);
    remap(textReward);
    remap(imageRewardBackground);
    remap(imageReward);
    remap(imageClaimed);
}

}  // namespace vornix
