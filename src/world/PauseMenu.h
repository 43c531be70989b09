#pragma once
// The overlay screens of a level run and what happens on them: pause, game over with the
// one-time shield offer, and level completed with its reward, unlocks and save. Also owns the
// level's splash screen, which the world fills and removes.
#include <cstdint>
#include <optional>
#include <string>

#include "ads/DoubleRewardPanel.h"
#include "core/GameModes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "world/LevelOutcome.h"

namespace engine {
class Object;
}

namespace vornix {

class PauseMenu : public engine::Behaviour<PauseMenu>, public DoubleRewardPanel {
public:
    static constexpr int32_t kShieldPrice = 500;
    // Unscaled seconds between a crash and its panel, and the slowest the game runs meanwhile
    // (a share of the speed it crashed at).
    static constexpr float kCrashMoment = 0.6f;
    static constexpr float kCrashCrawl = 0.08f;
    static constexpr const char* kFinalRewardKey = LevelOutcome::kFinalRewardKey;
    // Where the doubled reward's second line sits, under the first.
    static constexpr float kCopyOffsetY = -68;
    static constexpr const char* kFinalMessage =
        "WOW! You are a true gamer! You have finished Vornix! There are only a couple of people "
        "who achieved that. Respect!";

    // True while the game is paused by the pause screen or by game over.
    static inline bool IsPaused = false;

    // The dark overlay behind every screen; its child "LevelCompleted" holds the header.
    engine::Handle<engine::Object> PauseOverlay;
    engine::Handle<engine::Object> GameOverMenuUi;
    engine::Handle<engine::Object> LevelCompletedMenuUi;
    engine::Handle<engine::Object> PauseMenuUi;
    // With a child "LevelName" carrying a label.
    engine::Handle<engine::Object> SplashScreen;
    // The reward line: children "MoneyRewardText" and "MakeItDoubleButton".
    engine::Handle<engine::Object> MoneyRewardObj;
    engine::Handle<engine::Object> CongratulationsObj;
    // The score line "ScoreText" and "Stars" with "Star1".."Star3" and "NewBest".
    engine::Handle<engine::Object> RunResultObj;
    // "STARS +N$": the first stars' bonus on a line of its own, shown only when one is paid.
    engine::Handle<engine::Object> StarBonusObj;
    // The one-time shield offer, shown on game over when the player can afford it.
    engine::Handle<engine::Object> BuyShieldButton;
    // The money paid for the completed level, as shown; the double-reward video pays it again.
    int32_t MoneyReward = 0;

    void PauseGame();
    void ResumeGame();
    void Pause(float timeScale = 0);
    void Resume();
    void GameOver();
    void LevelCompleted();
    void Restart();
    void BackToMenu();
    void NextLevel();
    void BuyShieldAndRestart();
    void DisableAdsOnWebPlayer();

    // Normal, New Game +, Hardcore, True Gamer, then Normal again.
    static std::string StarBonusText(int32_t bonus);
    static GameModeId GetNextGameMode(GameModeId currentMode) {
        return LevelOutcome::NextGameMode(currentMode);
    }
    // Moves the crash moment on by unscaled `seconds` (the frame step does this).
    void AdvanceCrash(float seconds);
    // A crash is final and a completed level cannot crash: at most one of these ever holds.
    bool Crashed() const { return crashed_; }
    bool Completed() const { return outcome_.has_value(); }
    // The completed level's outcome, once the level is completed.
    const std::optional<LevelOutcome>& Outcome() const { return outcome_; }
    int32_t DoubleTheReward() override;

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void ShowRunResult(const LevelOutcome& outcome);

    std::optional<LevelOutcome> outcome_;
    void ShowGameOver();

    bool crashed_ = false;
    float resumeScale_ = 1;
    float crashScale_ = 1;
    float crashLeft_ = 0;
};

}  // namespace vornix
