/*
 * Pays out for a watched video: names the button the base class works with and adds the reward to
 * the profile.
 */
#include "menus/MoneyRewardButton.h"

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/ui/Button.h"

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
    // Stored before the sound, which is optional and skipped when there is no audio manager.
    SaveSystem::Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
}

}  // namespace vornix
