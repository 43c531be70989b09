#pragma once
// The overlay screens of a level run and what happens on them: pause, game over with the
// one-time shield offer, and level completed with its reward, unlocks and save. Also owns the
// level's splash screen, which the world fills and removes.
#include <cstdint>
#include <optional>

#include "core/GameModes.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class PauseMenu : public engine::Behaviour<PauseMenu> {
public:
    static constexpr int32_t kShieldPrice = 500;
    // The preference key that records the last mode's final reward as paid.
    static constexpr const char* kFinalRewardKey = "TrueGamerFinalRewardPaid";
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
    // The one-time shield offer, shown on game over when the player can afford it.
    engine::Handle<engine::Object> BuyShieldButton;
    // The money paid for the completed level; the double-reward video pays it once more.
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
    static GameModeId GetNextGameMode(GameModeId currentMode);

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    // The mode whose last level this screen finished, when finishing it switched to the next:
    // RETRY plays that mode's level again, not the new mode's.
    std::optional<GameModeId> _finishedMode;
};

}  // namespace vornix
