/*
 * Keeps the audio players, the stored flag and the label of each switch in step. Showing the
 * window only reads the flags; a toggle switches the players, flips the flag, redraws the label
 * from the new value and saves.
 */
#include "menus/SettingsMenu.h"

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/SettingsSystem.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "menus/MenuSound.h"

namespace vornix {
namespace {

void Show(engine::Label* label, bool on) {
    if (!label) return;
    label->text = on ? "ON" : "OFF";
    label->color = on ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

}  // namespace

void SettingsMenu::OnStart() {
    Show(MusicButtonText.Get(), SettingsSystem::Instance().MusicEnabled);
    Show(SoundsButtonText.Get(), SettingsSystem::Instance().SoundsEnabled);
}

void SettingsMenu::ToggleMusic() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleMusicPlayers();
    // A reference, so the flip changes the setting itself, which Save then writes; a copy would
    // change only the label.
    bool& on = SettingsSystem::Instance().MusicEnabled;
    on = !on;
    Show(MusicButtonText.Get(), on);
    SettingsSystem::Save();
}

void SettingsMenu::ToggleSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleSoundPlayers();
    bool& on = SettingsSystem::Instance().SoundsEnabled;
    on = !on;
    Show(SoundsButtonText.Get(), on);
    SettingsSystem::Save();
}

void SettingsMenu::BackToMainMenu() {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    Owner().SetActive(false);
}

}  // namespace vornix
