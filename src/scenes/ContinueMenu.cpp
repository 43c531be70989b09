/*
 * Fills the first menu screen on start and loads the level to go on with. The label and the button
 * both take their number from ContinueLevel, so they agree as long as the mode and the save stay
 * unchanged after OnStart.
 */
#include "scenes/ContinueMenu.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "profile/SaveSystem.h"
#include "scenes/LevelScene.h"
#include "world/GameModes.h"
#include "world/SettingsSystem.h"

namespace vornix {

int32_t ContinueMenu::ContinueLevel() {
    const UnlockedLevel* entry =
        SaveSystem::Instance().LevelOf(SettingsSystem::Instance().GameMode);
    // A mode without an entry counts as level 1, and the clamp keeps the scene name built from the
    // result within Level1 to Level30.
    return std::clamp(entry ? entry->Level : 1, 1, kLevelCount);
}

void ContinueMenu::OnStart() {
    engine::Time::SetScale(1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(MusicNames::MainMenuTheme);
    if (engine::Label* money = MoneyText.Get())
        money->text = std::to_string(SaveSystem::Instance().Money) + "$";
    if (engine::Label* mode = ModeText.Get()) {
        const GameMode& current = GameModes::Get(SettingsSystem::Instance().GameMode);
        mode->text = current.Name + "  -  " + current.Description;
    }
    if (engine::Label* level = LevelText.Get())
        level->text = "LEVEL " + std::to_string(ContinueLevel());
}

void ContinueMenu::ContinueButton() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::BUTTON_SOUND);
    engine::LoadScene("Level" + std::to_string(ContinueLevel()));
}

// Lists all three handles of the class; a new Handle field has to be added here too.
void ContinueMenu::RemapRefs(const engine::RefRemap& remap) {
    remap(MoneyText);
    remap(ModeText);
    remap(LevelText);
}

}  // namespace vornix
