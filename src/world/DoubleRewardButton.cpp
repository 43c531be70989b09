#include "world/DoubleRewardButton.h"

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "world/PauseMenu.h"
#include "world/RewardCountUp.h"

namespace vornix {

void DoubleRewardButton::RemapRefs(const engine::RefRemap& remap) {
    remap(doubleRewardButton);
}

engine::Button* DoubleRewardButton::VideoButton() const {
    return doubleRewardButton.Get();
}

void DoubleRewardButton::GiveReward() {
    PauseMenu* menu = engine::Find<PauseMenu>();
    if (!menu) return;
    ProfileData& profile = SaveSystem::Instance();
    profile.Money = AddMoney(profile.Money, menu->MoneyReward);
    SaveSystem::Save();
    if (engine::Object* line = menu->MoneyRewardObj.Get()) {
        if (engine::Object* button = line->FindChild("MakeItDoubleButton"))
            button->SetActive(false);
        // The panel shows the reward line twice: once as paid, once as doubled.
        if (engine::Object* text = line->FindChild("MoneyRewardText")) {
            engine::Object* copy = engine::Instantiate(*text, line);
            if (auto* rect = copy->GetComponent<engine::UIRect>())
                rect->anchoredPosition = {rect->anchoredPosition.x, kCopyOffsetY};
            // What the player sees counts on to the doubled sum.
            if (auto* counter = text->GetComponent<RewardCountUp>())
                counter->CountTo(2 * menu->MoneyReward, copy);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::CASH_SOUND);
}

}  // namespace vornix
