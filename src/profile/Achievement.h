#pragma once
// One milestone of the achievements screen: a target of one goal (levels completed over all game
// modes, stars, stars in one mode, near misses), for a money reward (authored in
// content/achievements.json).
#include <cstdint>
#include <string>

namespace vornix {

enum class AchievementStatus { Available = 0, Unavailable = 1, Claimed = 2 };

// What a milestone counts; each has its own key in the list file.
enum class AchievementGoal { LevelsCompleted, Stars, StarsInOneMode, NearMisses };

struct Achievement {
    std::string AchievementId;  // unique; what the profile stores once it is claimed
    AchievementStatus Status = AchievementStatus::Unavailable;  // worked out on every opening
    AchievementGoal Goal = AchievementGoal::LevelsCompleted;
    // How much of the goal it takes.
    int32_t Target = 0;
    std::string DescriptionValue;
    int32_t RewardValue = 0;
};

}  // namespace vornix
