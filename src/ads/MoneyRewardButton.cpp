/*
 * Adds a fixed sum to the profile when a video finishes and saves it before the cash sound plays.
 * The base class calls GiveReward once per finished video, and no state here limits repeats.
 */
#include "ads/MoneyRewardButton.h"

#include "audio/AudioManager.h"
#include "audio/ClipNames.h"
#include "engine/ui/Button.h"
#include "profile/Money.h"
#include "profile/SaveSystem.h"

namespace vornix {

void MoneyRewardButton::RemapRefs(const engine::RefRemap& remap) {
    remap(moneyRewardButton);
}

engine::Button* MoneyRewardButton::VideoButton() const {
    return moneyRewardButton.Get();
}

void MoneyRewardButton::GiveReward() {
    ProfileData& profile = SaveSystem::Instance();
    profile.Money = AddMoney(profile.Money, kReward);
    SaveSystem::Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
}

}  // namespace vornix
