/*
 * Runs the pause, crash and level-completed screens, and with them the time scale and the engine
 * sound. A run ends once: GameOver sets crashed_, LevelCompleted fills outcome_, and both refuse
 * to start when either is set. A crash is played out over several frames by OnFrame and
 * AdvanceCrash before ShowGameOver stops time and opens the panel. A completed level gets its
 * reward, stars and best-score flag from LevelOutcome, which the labels, the trace and
 * DoubleTheReward then read. IsPaused is static and so outlives the scene, which is why Restart
 * and BackToMenu call Resume before loading.
 */
#include "world/PauseMenu.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/BestRuns.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "world/CrashImpact.h"
#include "world/LevelStars.h"
#include "world/PlayerControls.h"
#include "world/PlayerStaticData.h"
#include "world/RewardCountUp.h"
#include "world/SceneRestartParams.h"
#include "world/ScoreCountUp.h"
#include "world/World.h"

namespace vornix {
namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

// Looked up by name on each call, and null when there is no "Player" or it carries no sound, so
// callers must check.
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

// The run's last "score" line: the total and what made it.
void TraceFinalScore(const RunScore& score, const char* result, uint8_t stars, bool newBest) {
    engine::Trace::Write("score", {{"reason", "final"},
                                   {"result", result},
                                   {"score", score.Total()},
                                   {"survival", score.SurvivalPoints()},
                                   {"nearMisses", score.NearMisses()},
                                   {"nearMissPoints", score.NearMissPoints()},
                                   {"bestCombo", score.BestCombo()},
                                   {"coins", score.Coins()},
                                   {"coinPoints", score.CoinPoints()},
                                   {"effects", score.EffectsUsed()},
                                   {"effectPoints", score.EffectPoints()},
                                   {"stars", LevelStars::Count(stars)},
                                   {"newBest", newBest}});
}

}  // namespace

std::string PauseMenu::StarBonusText(int32_t bonus) {
    return "STARS +" + std::to_string(bonus) + "$";
}

// The running scale is stored before it is overwritten. It is left alone when already paused or at
// scale 0, so a second Pause cannot replace the speed to return to with a stopped one.
void PauseMenu::Pause(float timeScale) {
    // A pause from a speed effect resumes at the effect's speed (nitro, time-shift).
    if (!IsPaused && engine::Time::Scale() > 0) resumeScale_ = engine::Time::Scale();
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
    // Restart and BackToMenu leave the run with this scale. ResumeGame replaces it straight
    // afterwards with the one Pause stored.
    engine::Time::SetScale(ModeTimeScale());
    IsPaused = false;
    if (engine::AudioPlayer* sound = EngineSound()) sound->Resume();
}

void PauseMenu::PauseGame() {
    if (crashed_) return;
    Pause(0);
    PlaySound(ClipNames::BUTTON_SOUND);
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMusic();
    SetActive(PauseMenuUi, true);
}

void PauseMenu::ResumeGame() {
    // Only the crash panel's own buttons leave it.
    if (crashed_) return;
    PlaySound(ClipNames::BUTTON_BACK);
    if (AudioManager* audio = AudioManager::Instance()) audio->UnPauseMusic();
    Resume();
    // Has to follow Resume, which sets the scale to ModeTimeScale() and would otherwise drop the
    // speed of an effect still running.
    engine::Time::SetScale(resumeScale_);
}

void PauseMenu::OnFrame() {
    // Unscaled, and a long hitch must not swallow the moment.
    if (crashLeft_ > 0) AdvanceCrash(std::min(engine::Time::UnscaledDelta(), 1.0f / 20));
    // Escape toggles the pause screen wherever a keyboard steers (not on the phone). Not behind
    // the splash, where resuming would start the level unseen, nor over the level-completed or
    // crash screens, which resuming would take away.
    if (!engine::Platform::IsKeyboardPlatform() || !engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    if (crashed_ || outcome_) return;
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
    // Several contacts may report a crash during the slow-down. Only the first gets through, so
    // the score is traced, the near misses added and the timer started once.
    if (crashed_ || outcome_) return;
    crashed_ = true;
    if (const World* world = engine::Find<World>()) {
        TraceFinalScore(world->Score, "crash", 0, false);
        // A crashed run's near misses count toward the achievements as well.
        if (world->Score.NearMisses() > 0) {
            // Skipped for a run without near misses, which saves a needless write.
            BestRuns& runs = BestRuns::Instance();
            runs.AddNearMisses(world->Score.NearMisses());
            runs.Save();
        }
    }
    engine::Trace::Write("outcome", {{"result", "crash"}});
    SceneRestartParams::GameOverRestart = true;
    PlaySound("Crash");
    if (CrashImpact* impact = engine::Find<CrashImpact>()) impact->Play();
    // The moment of the crash before the panel: the player sees what hit them while the game
    // slows to a stop. The car answers no controls meanwhile.
    if (PlayerControls* controls = engine::Find<PlayerControls>()) controls->Enabled = false;
    // The slow-down is a share of this speed, so a crash under a speed effect slows from the
    // effect's speed.
    crashScale_ = engine::Time::Scale();
    crashLeft_ = kCrashMoment;
    // With time already stopped there is nothing to slow down, so the panel comes at once.
    if (crashScale_ <= 0) ShowGameOver();
}

// Clearing the timer makes later AdvanceCrash calls do nothing. Pause may store the slowed scale
// here, which does no harm because ResumeGame refuses to run after a crash.
void PauseMenu::ShowGameOver() {
    crashLeft_ = 0;
    Pause(0);
    SetActive(GameOverMenuUi, true);
    const ProfileData& profile = SaveSystem::Instance();
    // The offer needs the full price, so 500 is enough and 499 is not, and it is not made to an
    // owner of the permanent shield.
    if (!profile.ShieldPurchased && profile.Money >= kShieldPrice) SetActive(BuyShieldButton, true);
}

// OnFrame passes at most 0.05 seconds a frame, so the 0.6 second moment spreads over about 12
// frames or more. The call that uses up the rest opens the panel instead of setting another scale.
void PauseMenu::AdvanceCrash(float seconds) {
    if (crashLeft_ <= 0) return;
    crashLeft_ -= seconds;
    if (crashLeft_ <= 0) {
        ShowGameOver();
        return;
    }
    // Down to a crawl in the first third, then held there.
    const float slow = std::clamp((kCrashMoment - crashLeft_) / (kCrashMoment / 3), 0.0f, 1.0f);
    // Eases out, falling fastest at first. After 0.1 seconds slow is 0.5 and the eased share 0.75,
    // giving 1 - 0.92 * 0.75 = 0.31 of the crash speed; from 0.2 seconds on it stays at 0.08.
    engine::Time::SetScale(crashScale_ * (1 - (1 - kCrashCrawl) * slow * (2 - slow)));
}

// Sells a shield for one start and loads no scene itself. If SpendMoney refuses, nothing is saved
// or unlocked. Otherwise BubbleUnlocked stays set until Player::LoadBubble uses it up at the next
// start.
void PauseMenu::BuyShieldAndRestart() {
    ProfileData& profile = SaveSystem::Instance();
    if (!SpendMoney(profile.Money, kShieldPrice)) return;
    SaveSystem::Save();
    PlayerStaticData::BubbleUnlocked = true;
    // One purchase is enough for the next start, so the button is switched off to keep a second
    // press from taking the price again.
    if (engine::Object* menu = GameOverMenuUi.Get())
        if (engine::Object* offer = menu->FindChild("BuyShieldAndRestart"))
            if (auto* button = offer->GetComponent<engine::Button>()) button->interactable = false;
    PlaySound(ClipNames::CASH_SOUND);
}

// The mode has to be put back in the settings before the scene loads, so that the replay starts in
// it.
void PauseMenu::Restart() {
    Resume();
    // RETRY on the screen that opened the next mode replays the mode just finished.
    if (outcome_ && outcome_->Finished() == LevelOutcome::Finish::Mode) {
        SettingsSystem::Instance().GameMode = outcome_->PlayedMode();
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

// Without a World the last level's number stands in, so both the ad choice and the next scene are
// decided as if that level had just ended.
void PauseMenu::NextLevel() {
    const World* world = engine::Find<World>();
    const int32_t n = world ? world->LevelNumber : kLevelCount;
    if (AdsManager::InterstitialAfter(n))
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
    engine::LoadScene(LevelOutcome::NextScene(n));
}

// Unlike Pause, this neither stops time nor sets IsPaused, so the game runs on behind the panel
// while the car drives away. Without a World the panel still opens, but no outcome is made.
void PauseMenu::LevelCompleted() {
    if (crashed_ || outcome_) return;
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

    const RunScore& score = world->Score;
    // From here on Completed() is true, which makes Player::OnTrigger ignore further contacts and
    // GameOver return at once. The score and the collected money are therefore final when they are
    // read here.
    outcome_ = LevelOutcome::Complete({.Level = world->LevelNumber,
                                       .BaseReward = world->MoneyReward,
                                       .Collected = world->MoneyCollected,
                                       .Score = score.Total(),
                                       .Stars = world->Stars().Earned(score, true),
                                       .NearMisses = score.NearMisses()});
    MoneyReward = outcome_->Reward();
    if (outcome_->Finished() != LevelOutcome::Finish::None) {
        if (engine::Object* cont = engine::FindByName("Continue")) cont->SetActive(false);
        SetActive(CongratulationsObj, true);
        if (outcome_->Finished() == LevelOutcome::Finish::Game)
            SetLabel(CongratulationsObj.Get(), kFinalMessage);
    }
    // Traced only after Complete, because the stars and the best-score flag come from the outcome.
    TraceFinalScore(score, "completed", outcome_->Stars(), outcome_->NewBest());
    engine::Trace::Write("outcome", {{"result", "completed"}, {"level", world->LevelNumber}});
    engine::Trace::Write("reward", {{"money", MoneyReward},
                                    {"starBonus", outcome_->StarBonus()},
                                    {"collected", world->MoneyCollected},
                                    {"balance", SaveSystem::Instance().Money}});

    ShowRunResult(*outcome_);
    if (outcome_->StarBonus() > 0) {
        SetLabel(StarBonusObj.Get(), StarBonusText(outcome_->StarBonus()));
        SetActive(StarBonusObj, true);
    }

    // A reward of 0 hides the whole line, including the doubling button among its children.
    if (MoneyReward >= 1) {
        if (engine::Object* line = MoneyRewardObj.Get())
            SetLabel(line->FindChild("MoneyRewardText"), "+" + std::to_string(MoneyReward) + "$");
    } else {
        SetActive(MoneyRewardObj, false);
    }
    // Has to come after outcome_ is filled, since the outcome decides whether doubling is offered.
    DisableAdsOnWebPlayer();
}

void PauseMenu::ShowRunResult(const LevelOutcome& outcome) {
    engine::Object* result = RunResultObj.Get();
    if (!result) return;
    if (engine::Object* text = result->FindChild("ScoreText"))
        if (auto* count = text->GetComponent<ScoreCountUp>()) count->CountTo(outcome.Score());
    engine::Object* stars = result->FindChild("Stars");
    if (!stars) return;
    for (int i = 0; i < LevelStars::kStarCount; ++i) {
        engine::Object* star = stars->FindChild("Star" + std::to_string(i + 1));
        auto* image = star ? star->GetComponent<engine::UIImage>() : nullptr;
        // Bit i stands for the object "Star" followed by i + 1. A value of 5, binary 101, fills
        // Star1 and Star3 and leaves Star2 empty.
        const bool earned = (outcome.Stars() & (1u << i)) != 0;
        if (image) image->sprite = engine::Assets::FindSprite(earned ? "ui_star" : "ui_star_empty");
    }
    if (engine::Object* best = stars->FindChild("NewBest")) best->SetActive(outcome.NewBest());
}

// Returns the extra money paid, or 0 when there is no completed level or the outcome pays nothing.
// The return value depends on the payment alone, not on what can be shown.
int32_t PauseMenu::DoubleTheReward() {
    if (!outcome_) return 0;
    const int32_t paid = outcome_->PayDoubleReward();
    if (paid < 1) return 0;
    engine::Object* line = MoneyRewardObj.Get();
    engine::Object* text = line ? line->FindChild("MoneyRewardText") : nullptr;
    // The payment has already been made by now, so a missing label only skips the display.
    if (!text) return paid;
    // The panel shows the reward line twice: once as paid, once as doubled.
    engine::Object* copy = engine::Instantiate(*text, line);
    // The copy was made before the count starts, so it begins with the text of the first payment.
    // For 120 paid, the original line then counts on to 240.
    if (auto* rect = copy->GetComponent<engine::UIRect>())
        rect->anchoredPosition = {rect->anchoredPosition.x, kCopyOffsetY};
    // What the player sees counts on to the doubled sum.
    if (auto* counter = text->GetComponent<RewardCountUp>()) counter->CountTo(2 * paid, copy);
    return paid;
}

// Despite the name, the button is hidden only on the web player and only when the outcome does not
// offer doubling. Having no outcome counts as no offer.
void PauseMenu::DisableAdsOnWebPlayer() {
    if (outcome_ && outcome_->OffersDoubleReward()) return;
    if (engine::Platform::Current() != engine::RuntimePlatform::WebPlayer) return;
    if (engine::Object* button = engine::FindByName("MakeItDoubleButton")) button->SetActive(false);
}

// Covers each object handle the class holds; a new handle field needs its own line here.
void PauseMenu::RemapRefs(const engine::RefRemap& remap) {
    remap(PauseOverlay);
    remap(GameOverMenuUi);
    remap(LevelCompletedMenuUi);
    remap(PauseMenuUi);
    remap(SplashScreen);
    remap(MoneyRewardObj);
    remap(CongratulationsObj);
    remap(RunResultObj);
    remap(StarBonusObj);
    remap(BuyShieldButton);
}

}  // namespace vornix
