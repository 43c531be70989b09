/*
 * Draws one milestone as a row and pays its reward. UpdateRow copies the milestone into the row,
 * and a claim changes the status of that copy alone, so the row is the place to ask whether a
 * milestone is still claimable. ClaimReward changes the shared profile, saves it, redraws the row
 * and then has the screen recheck its claim-all button.
 */
#include "profile/AchievementRow.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "profile/Achievements.h"

namespace vornix {
namespace {
// The profile's entries can be null; those are skipped rather than compared.
bool Holds(const ProfileData& profile, const std::string& id) {
    return std::any_of(profile.ClaimedAchievements.begin(), profile.ClaimedAchievements.end(),
                       [&](const auto& claimed) { return claimed && *claimed == id; });
}
}  // namespace

void AchievementRow::UpdateRow(const Achievement& achievement) {
    _achievement = achievement;
    if (engine::Label* reward = RewardText.Get())
        reward->text = std::to_string(_achievement.RewardValue) + "$";
    if (engine::Label* description = DescriptionText.Get())
        description->text = _achievement.DescriptionValue;
    SetFrameColorAndButtonStatus();
}

void AchievementRow::SetFrameColorAndButtonStatus() {
    engine::Color color;
    bool interactable = false;
    switch (_achievement.Status) {
        case AchievementStatus::Available:
            color = {1, 0.5184126f, 0, 1};
            interactable = true;
            break;
        case AchievementStatus::Unavailable:
            color = {0.6037736f, 0.3125416f, 0, 1};
            break;
        case AchievementStatus::Claimed:
            color = {0, 0.7924528f, 0.06770106f, 1};
            break;
        // A value outside the enum leaves the row as it was drawn before.
        default:
            return;
    }
    if (engine::UIImage* frame = FrameImage.Get()) frame->color = color;
    if (engine::Button* button = ClaimButton.Get()) {
        button->interactable = interactable;
        button->Owner().SetActive(interactable);
    }
    // Not by colour alone: the state is said in words and a picture where the button is not.
    const bool claimed = _achievement.Status == AchievementStatus::Claimed;
    if (engine::UIImage* icon = StateIcon.Get()) {
        icon->Owner().SetActive(!interactable);
        icon->sprite = claimed ? ClaimedIcon : LockedIcon;
    }
    if (engine::Label* text = StateText.Get()) {
        text->Owner().SetActive(!interactable);
        const int32_t need = _achievement.Target;
        // Progress can be -1 when no level entry exists, which shows as 0. std::clamp needs `need`
        // to be 0 or more; LoadAchievements refuses negative targets.
        const int32_t done = std::clamp(Achievements::Progress(_achievement.Goal), 0, need);
        text->text =
            claimed ? std::string(kClaimed) : std::to_string(done) + "/" + std::to_string(need);
    }
}

int32_t AchievementRow::ClaimReward(bool alone) {
    ProfileData& profile = SaveSystem::Instance();
    // The row's status is a copy, so the profile's own list is asked too before money moves.
    if (_achievement.Status != AchievementStatus::Available ||
        Holds(profile, _achievement.AchievementId))
        return 0;
    const int32_t before = profile.Money;
    profile.Money = AddMoney(profile.Money, _achievement.RewardValue);
    // A new array with the id appended, as every change of a profile array is made.
    auto claimed = profile.ClaimedAchievements;
    claimed.emplace_back(_achievement.AchievementId);
    profile.ClaimedAchievements = std::move(claimed);
    SaveSystem::Save();
    // Taken from the balance, so it reports what AddMoney really added even if that differs from
    // the reward.
    const int32_t paid = profile.Money - before;
    // Must come before the screen's check below: ShowClaimAllIfItPays reads this status and would
    // still count the row as ready.
    _achievement.Status = AchievementStatus::Claimed;
    SetFrameColorAndButtonStatus();
    if (engine::Button* button = ClaimButton.Get()) button->interactable = false;
    // Without a screen the claim still stands; only the button check and the celebration are left
    // out.
    if (Achievements* screen = engine::Find<Achievements>()) {
        screen->ShowClaimAllIfItPays();
        if (alone) screen->Celebrate(paid);
    }
    return paid;
}

void AchievementRow::OnStart() {
    if (auto* own = Owner().GetComponent<engine::UIImage>()) FrameImage = own;
    if (engine::Button* button = ClaimButton.Get())
        button->AddListener(this, &AchievementRow::ClaimFromButton);
}

// Covers each handle the row holds; a new handle field needs its line here too.
void AchievementRow::RemapRefs(const engine::RefRemap& remap) {
    remap(DescriptionText);
    remap(RewardText);
    remap(ClaimButton);
    remap(FrameImage);
    remap(StateIcon);
    remap(StateText);
}

}  // namespace vornix
