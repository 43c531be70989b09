#pragma once
// What completing a level does to the player's profile: the next level opens, the first finish of
// a mode's last level opens the next mode, the reward is paid and saved. Plain code over the
// profile and settings holders, so that the rules can be tested without a scene; the level's
// screens only show what it decided.
#include <cstdint>
#include <string>

#include "core/GameModes.h"

namespace vornix {

class LevelOutcome {
public:
    // The preference key that records the last mode's final reward as paid.
    static constexpr const char* kFinalRewardKey = "TrueGamerFinalRewardPaid";

    struct Run {
        int32_t Level = 1;
        // The world's base reward, before the mode's multiplier.
        int32_t BaseReward = 0;
        int32_t Collected = 0;
    };

    enum class Finish {
        None,
        // The last level of a mode finished for the first time: the next mode is open.
        Mode,
        // The last level of the last mode: the end of the game, at every finish.
        Game,
    };

    // Applies a completed run to SaveSystem's profile and SettingsSystem's mode, pays the reward
    // and saves the profile. The mode switch is not saved here; the next settings save takes it.
    static LevelOutcome Complete(const Run& run);

    int32_t Level() const { return level_; }
    // The money paid for the level: rewards earned plus the money collected.
    int32_t Reward() const { return reward_; }
    Finish Finished() const { return finish_; }
    // The mode the level was played in (the settings may now name the next one).
    GameModeId PlayedMode() const { return mode_; }
    // The rewarded video that doubles the reward is offered where ads can play it.
    bool OffersDoubleReward() const;
    bool RewardDoubled() const { return doubled_; }
    // Pays the reward once more and saves; only once per completion. The amount paid, 0 if none.
    int32_t PayDoubleReward();

    // Normal, New Game +, Hardcore, True Gamer, then Normal again.
    static GameModeId NextGameMode(GameModeId currentMode);
    // The scene "NEXT LEVEL" loads after a level: the next one, or the menu after the last.
    static std::string NextScene(int32_t level);

private:
    int32_t level_ = 0;
    int32_t reward_ = 0;
    Finish finish_ = Finish::None;
    GameModeId mode_ = GameModeId::Normal;
    bool doubled_ = false;
};

}  // namespace vornix
