#pragma once
// What completing a level does to the player's profile: the next level opens, the first finish of
// a mode's last level opens the next mode, the run's score and stars go to the best runs, stars
// earned for the first time pay a bonus, the reward is paid and saved. Plain code over the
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
    // Paid once for each star of each level and mode, the first time it is earned.
    static constexpr int32_t kStarBonus = 100;

    struct Run {
        int32_t Level = 1;
        // The world's base reward, before the mode's multiplier.
        int32_t BaseReward = 0;
        int32_t Collected = 0;
        int32_t Score = 0;
        // The stars the run earned (LevelStars' mask).
        uint8_t Stars = 0;
        int32_t NearMisses = 0;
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
    // The money paid for the level: rewards earned, the star bonus and the money collected.
    int32_t Reward() const { return reward_; }
    int32_t Score() const { return score_; }
    uint8_t Stars() const { return stars_; }
    // The stars earned for the first time, and the bonus they paid (0 when none, or when the best
    // runs could not be saved: a star that is not on disk would pay again at the next start).
    uint8_t NewStars() const { return newStars_; }
    int32_t StarBonus() const { return starBonus_; }
    bool NewBest() const { return newBest_; }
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
    int32_t score_ = 0;
    uint8_t stars_ = 0;
    uint8_t newStars_ = 0;
    int32_t starBonus_ = 0;
    bool newBest_ = false;
    Finish finish_ = Finish::None;
    GameModeId mode_ = GameModeId::Normal;
    bool doubled_ = false;
};

}  // namespace vornix
