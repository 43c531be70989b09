/*
 * Drives the menu scene: it settles on a playable game mode, shows that mode's texts and star
 * count, and starts levels or slides to the neighbouring panels. The mode lives in SettingsSystem,
 * where the level buttons read it too, so it is changed there first and the labels and buttons are
 * refreshed afterwards. `ActiveMenu` names the panel in front and decides whether the back key
 * quits. SlideInMotion and PlaySlide are shared with the other panels, so that a slide started by
 * one holds off the next.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/BestRuns.h"
#include "core/ClipNames.h"
#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelectMenu.h"
#include "menus/MenuSound.h"
#include "menus/TuningMenu.h"

namespace vornix {
namespace {

bool Unlocked(GameModeId mode) {
    const auto& modes = SaveSystem::Instance().UnlockedGameModes;
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace

// A panel counts as sliding while its animator's time in the current state is short of that
// state's length. A panel that is not found or has no animator counts as at rest.
bool SlideInMotion() {
    const engine::Component* panels[] = {engine::Find<MainMenu>(), engine::Find<LevelSelectMenu>(),
                                         engine::Find<TuningMenu>()};
    for (const engine::Component* panel : panels)
        if (const auto* animator =
                panel ? panel->Owner().GetComponent<engine::Animator>() : nullptr)
            if (animator->CurrentStateTime() < animator->CurrentStateLength()) return true;
    return false;
}

void PlaySlide(engine::Component& first, engine::Component& second, const char* state) {
    for (engine::Component* c : {&first, &second})
        if (auto* animator = c->Owner().GetComponent<engine::Animator>()) animator->Play(state);
}

void MainMenu::FallBackToAnOpenMode() {
    SettingsData& settings = SettingsSystem::Instance();
    // An open mode is kept as it is, and nothing is saved.
    if (Unlocked(settings.GameMode)) return;
    // A deleted or unreadable profile can leave the settings naming a mode it never opened: the
    // level buttons and PLAY would then offer nothing. The highest open mode is the one the
    // player had reached.
    GameModeId highest = GameModeId::Normal;
    // Relies on GameModeId's values rising in the order in which the modes open. Starting from
    // Normal means an empty list still gives a mode.
    for (const GameModeId mode : SaveSystem::Instance().UnlockedGameModes)
        highest = std::max(highest, mode);
    settings.GameMode = highest;
    SettingsSystem::Save();
}

void MainMenu::OnStart() {
    FallBackToAnOpenMode();
    ActiveMenu = MenuType::Main;
    engine::Time::SetScale(1);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayMusic(MusicNames::MainMenuTheme, 0);
    // The star counts show in every mode, the one open at first too.
    ShowMode(SettingsSystem::Instance().GameMode);
    // With a single open mode there is nothing to switch to, so the switch is hidden.
    if (SaveSystem::Instance().UnlockedGameModes.size() == 1)
        if (engine::Object* o = ModeChangeObject.Get()) o->SetActive(false);
}

// Steps Normal, NewGamePlus, Hardcore, TrueGamer and back to Normal. A locked successor is not
// skipped over but ends the cycle early: with Normal and NewGamePlus open, NewGamePlus leads to
// Hardcore, which is locked, so the result is Normal.
GameModeId MainMenu::GetNextGameModeId(GameModeId gameMode) {
    GameModeId next = GameModeId::Normal;
    switch (gameMode) {
        case GameModeId::Normal:
            next = GameModeId::NewGamePlus;
            break;
        case GameModeId::NewGamePlus:
            next = GameModeId::Hardcore;
            break;
        case GameModeId::Hardcore:
            next = GameModeId::TrueGamer;
            break;
        default:
            return GameModeId::Normal;
    }
    return Unlocked(next) ? next : GameModeId::Normal;
}

void MainMenu::ChangeGameMode() {
    const GameModeId next = GetNextGameModeId(SettingsSystem::Instance().GameMode);
    // Has to be set before the buttons reload, because each of them reads the mode from the
    // settings to find its lock and record.
    SettingsSystem::Instance().GameMode = next;
    SettingsSystem::Save();
    ShowMode(next);
    for (LevelButton* button : engine::FindAll<LevelButton>()) button->ReloadButton();
}

void MainMenu::ShowMode(GameModeId mode) {
    const GameMode& m = GameModes::Get(mode);
    if (engine::Label* name = ModeName.Get()) name->text = "MODE: " + ShownName(m);
    if (engine::Label* description = ModeDescription.Get()) description->text = m.Description;
    // Built once for both labels that show it: the stars collected in this mode out of the number
    // of levels times the stars per level.
    const std::string stars = std::to_string(BestRuns::Instance().StarsIn(mode)) + "/" +
                              std::to_string(kLevelCount * BestRuns::kStarsPerLevel);
    if (engine::Label* label = ModeStars.Get()) label->text = stars;
    if (engine::Label* label = LevelSelectMode.Get())
        label->text = m.Name + " mode: " + stars + " stars";
}

void MainMenu::ContinueGame() {
    const UnlockedLevel* entry =
        SaveSystem::Instance().LevelOf(SettingsSystem::Instance().GameMode);
    // A mode with no open level yet (entry 0) starts at its first level rather than at a scene
    // that does not exist.
    const int32_t level = std::clamp(entry ? entry->Level : 1, 1, kLevelCount);
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    engine::LoadScene(LevelSceneName(level));
}

void MainMenu::CarTuning() {
    // Checked before `ActiveMenu` changes, so a refused press leaves the panel in front, and with
    // it the back key, as it was.
    if (SlideInMotion()) return;
    ActiveMenu = MenuType::CarTuning;
    if (TuningMenu* tuning = engine::Find<TuningMenu>()) PlaySlide(*this, *tuning, kToTuning);
    PlayMenuSound(ClipNames::SLIDE_SOUND);
}

void MainMenu::LevelSelect() {
    if (SlideInMotion()) return;
    // Changed as the slide starts rather than when it ends, so the back key stops quitting at
    // once.
    ActiveMenu = MenuType::LevelSelect;
    if (LevelSelectMenu* levels = engine::Find<LevelSelectMenu>())
        PlaySlide(*this, *levels, kToLevelSelect);
    PlayMenuSound(ClipNames::SLIDE_SOUND);
}

void MainMenu::AboutButton() {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    if (engine::Object* o = AboutMenu.Get()) o->SetActive(true);
}

void MainMenu::SettingsButton() {
    PlayMenuSound(ClipNames::BUTTON_SOUND);
    if (engine::Object* o = SettingsMenu.Get()) o->SetActive(true);
}

void MainMenu::OnFrame() {
    // `ActiveMenu` limits this to the main panel; on the level select or garage panel the key does
    // not quit from here.
    if (engine::Platform::Current() == engine::RuntimePlatform::Android &&
        ActiveMenu == MenuType::Main && engine::Input::GetKeyDown(engine::Key::Escape))
        engine::Platform::Quit();
}

void MainMenu::RemapRefs(const engine::RefRemap& remap) {
    remap(AboutMenu);
    remap(SettingsMenu);
    remap(ModeName);
    remap(ModeChangeObject);
    remap(ModeDescription);
    remap(ModeStars);
    remap(LevelSelectMode);
}

}  // namespace vornix
