/*
 * Pays the level's reward a second time through the scene's DoubleRewardPanel, then takes the
 * offer off the screen and plays the cash sound.
 */
#include "world/DoubleRewardButton.h"

#include "ads/DoubleRewardPanel.h"
#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace vornix {

void DoubleRewardButton::RemapRefs(const engine::RefRemap& remap) {
    remap(doubleRewardButton);
}

engine::Button* DoubleRewardButton::VideoButton() const {
    return doubleRewardButton.Get();
}

void DoubleRewardButton::GiveReward() {
    DoubleRewardPanel* panel = engine::Find<DoubleRewardPanel>();
    // With no panel, or when it pays less than 1, the button stays active and silent.
    if (!panel || panel->DoubleTheReward() < 1) return;
    Owner().SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
}

}  // namespace vornix
