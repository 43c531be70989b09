#include "world/PauseMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "world/CrashImpact.h"
#include "world/PlayerStaticData.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix {
namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

engine::AudioPlayer* EngineSound() {
    engine::Object* player = engine::FindByName("Player");
    return player ? player->GetComponent<engine::AudioPlayer>() : nullptr;
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

void SetLabel(engine::Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Label>()) label->text = text;
}

// The world's base reward scaled by the mode, in single precision, truncated toward zero.
int32_t LevelReward(const World& world, const GameMode& mode) {
    return ScaleMoney(world.MoneyReward, mode.MoneyMultiplier);
}

}  // namespace

GameModeId PauseMenu::GetNextGameMode(GameModeId currentMode) {
    switch (currentMode) {
        case GameModeId::Normal:
            return GameModeId::NewGamePlus;
        case GameModeId::NewGamePlus:
            return GameModeId::Hardcore;
        case GameModeId::Hardcore:
            return GameModeId::TrueGamer;
        default:
            return GameModeId::Normal;
    }
}

void PauseMenu::Pause(float timeScale) {
    SetActive(PauseOverlay, true);
    engine::Time::SetScale(timeScale);
    IsPaused = true;
    if (engine::AudioPlayer* sound = EngineSound()) sound->Pause();
}

void PauseMenu::Resume() {
    SetActive(PauseOverlay, false);
    SetActive(GameOverMenuUi, false);
    SetActive(LevelCompletedMenuUi, false);
    SetActive(PauseMenuUi, false);
    engine::Time::SetScale(ModeTimeScale());
    IsPaused = false;
    if (engine::AudioPlayer* sound = EngineSound()) sound->Resume();
}

void PauseMenu::PauseGame() {
    Pause(0);
    PlaySound(ClipNames::BUTTON_SOUND);
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMusic();
    SetActive(PauseMenuUi, true);
}

void PauseMenu::ResumeGame() {
    PlaySound(ClipNames::BUTTON_BACK);
    if (AudioManager* audio = AudioManager::Instance()) audio->UnPauseMusic();
    Resume();
    // Escape resumes a crashed run too; from then on it is no longer one, or a later restart or
    // the next level would start as a replay after a crash (the old track going on, no splash).
    SceneRestartParams::GameOverRestart = false;
}

void PauseMenu::OnFrame() {
    // Escape toggles the pause screen wherever a keyboard steers (not on the phone). Not behind
    // the splash, where resuming would start the level unseen, nor over the level-completed
    // screen, which resuming would take away.
    if (!engine::Platform::IsKeyboardPlatform() || !engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    const engine::Object* splash = SplashScreen.Get();
    const engine::Object* completed = LevelCompletedMenuUi.Get();
    if ((splash && splash->ActiveInHierarchy()) || (completed && completed->ActiveInHierarchy()))
        return;
    if (IsPaused)
        ResumeGame();
    else
        PauseGame();
}

void PauseMenu::GameOver() {
    engine::Trace::Write("outcome", {{"result", "crash"}});
    Pause(0);
    SceneRestartParams::GameOverRestart = true;
    PlaySound("Crash");
    if (CrashImpact* impact = engine::Find<CrashImpact>()) impact->Play();
    SetActive(GameOverMenuUi, true);
    const ProfileData& profile = SaveSystem::Instance();
    if (!profile.ShieldPurchased && profile.Money >= kShieldPrice) SetActive(BuyShieldButton, true);
}

void PauseMenu::BuyShieldAndRestart() {
    ProfileData& profile = SaveSystem::Instance();
    if (!SpendMoney(profile.Money, kShieldPrice)) return;
    SaveSystem::Save();
    PlayerStaticData::BubbleUnlocked = true;
    if (engine::Object* menu = GameOverMenuUi.Get())
        if (engine::Object* offer = menu->FindChild("BuyShieldAndRestart"))
            if (auto* button = offer->GetComponent<engine::Button>()) button->interactable = false;
    PlaySound(ClipNames::CASH_SOUND);
}

void PauseMenu::Restart() {
    Resume();
    if (_finishedMode) {
        SettingsSystem::Instance().GameMode = *_finishedMode;
        SettingsSystem::Save();
    }
    SceneRestartParams::SceneRestart = true;
    PlaySound(ClipNames::BUTTON_SOUND);
    engine::LoadScene(engine::ActiveSceneName());
}

void PauseMenu::BackToMenu() {
    Resume();
    SceneRestartParams::ResetParams();
    PlaySound(ClipNames::BUTTON_BACK);
    engine::LoadScene(kMainMenuScene);
}

void PauseMenu::NextLevel() {
    const World* world = engine::Find<World>();
    const int32_t n = world ? world->LevelNumber : kLevelCount;
    if (AdsManager::InterstitialAfter(n))
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
    engine::LoadScene(n >= kLevelCount ? std::string(kMainMenuScene) : LevelSceneName(n + 1));
}

void PauseMenu::LevelCompleted() {
    SetActive(PauseOverlay, true);
    if (engine::Object* player = engine::FindByName("Player")) {
        if (auto* sound = player->GetComponent<engine::AudioPlayer>()) sound->Pause();
        if (auto* animator = player->GetComponent<engine::Animator>())
            animator->Play("LevelRunaway");
    }
    PlaySound(ClipNames::RUNAWAY_SOUND);
    SetActive(LevelCompletedMenuUi, true);

    const World* world = engine::Find<World>();
    if (!world) return;
    SetLabel(Owner().FindPath("PauseOverlay/LevelCompleted/Header/LevelText"),
             "LEVEL " + std::to_string(world->LevelNumber));

    MoneyReward = 0;
    SettingsData& settings = SettingsSystem::Instance();
    const GameModeId mode = settings.GameMode;
    const GameMode& modeInfo = GameModes::Get(mode);
    ProfileData& profile = SaveSystem::Instance();
    UnlockedLevel* entry = profile.LevelOf(mode);
    // Only a mode whose own way has reached the last level is finished by it: retrying level 30
    // right after the mode switched must not open (and pay) the mode after that one.
    const bool lastLevelOpen = entry && entry->Level >= kLevelCount;
    if (entry && world->LevelNumber >= entry->Level && world->LevelNumber < kLevelCount) {
        entry->Level = world->LevelNumber + 1;
        MoneyReward = AddMoney(MoneyReward, LevelReward(*world, modeInfo));
    }

    std::vector<GameModeId> unlocked = profile.UnlockedGameModes;
    const GameModeId next = GetNextGameMode(mode);
    const bool lastLevel = world->LevelNumber == kLevelCount && lastLevelOpen;
    bool finalRewardDue = false;
    if (lastLevel && mode != GameModeId::TrueGamer &&
        std::find(unlocked.begin(), unlocked.end(), next) == unlocked.end()) {
        if (engine::Object* cont = engine::FindByName("Continue")) cont->SetActive(false);
        SetActive(CongratulationsObj, true);
        MoneyReward = AddMoney(MoneyReward, LevelReward(*world, modeInfo));
        unlocked.push_back(next);
        profile.UnlockedGameModes = unlocked;
        if (UnlockedLevel* nextEntry = profile.LevelOf(next)) nextEntry->Level = 1;
        settings.GameMode = next;
        // Saved at once: a game closed on this screen comes back in the mode just opened.
        SettingsSystem::Save();
        _finishedMode = mode;
    } else if (lastLevel && mode == GameModeId::TrueGamer) {
        // The end of the game: the final message at every finish, its reward only once, so that
        // replays cannot farm it.
        if (engine::Object* cont = engine::FindByName("Continue")) cont->SetActive(false);
        SetActive(CongratulationsObj, true);
        if (engine::Object* congratulations = CongratulationsObj.Get())
            SetLabel(congratulations, kFinalMessage);
        // Past the last level: every level of the game is done, which the achievement that
        // counts all of them needs to see.
        if (entry) entry->Level = kLevelCount + 1;
        finalRewardDue = engine::Prefs::GetInt(kFinalRewardKey, 0) == 0;
    }

    MoneyReward = AddMoney(MoneyReward, world->MoneyCollected);
    profile.Money = AddMoney(profile.Money, MoneyReward);
    if (finalRewardDue) {
        // The final reward and its "paid" mark are saved as one step: a kill or a failed write
        // at any point pays it exactly once, at this finish or a later one.
        const int32_t final = LevelReward(*world, modeInfo);
        const int32_t before = profile.Money;
        profile.Money = AddMoney(before, final);
        if (SaveSystem::SaveWith({{kFinalRewardKey, 1}})) {
            MoneyReward = AddMoney(MoneyReward, final);
        } else {
            profile.Money = before;
            SaveSystem::Save();
        }
    } else {
        SaveSystem::Save();
    }
    engine::Trace::Write("outcome", {{"result", "completed"}, {"level", world->LevelNumber}});
    engine::Trace::Write(
        "reward",
        {{"money", MoneyReward}, {"collected", world->MoneyCollected}, {"balance", profile.Money}});

    if (MoneyReward >= 1) {
        if (engine::Object* line = MoneyRewardObj.Get())
            SetLabel(line->FindChild("MoneyRewardText"), "+" + std::to_string(MoneyReward) + "$");
    } else {
        SetActive(MoneyRewardObj, false);
    }
    DisableAdsOnWebPlayer();
}

void PauseMenu::DisableAdsOnWebPlayer() {
    if (engine::Platform::Current() != engine::RuntimePlatform::WebPlayer) return;
    if (engine::Object* button = engine::FindByName("MakeItDoubleButton")) button->SetActive(false);
}

void PauseMenu::RemapRefs(const engine::RefRemap& remap) {
    remap(PauseOverlay);
    remap(GameOverMenuUi);
    remap(LevelCompletedMenuUi);
    remap(PauseMenuUi);
    remap(SplashScreen);
    remap(MoneyRewardObj);
    remap(CongratulationsObj);
    remap(BuyShieldButton);
}

}  // namespace vornix
