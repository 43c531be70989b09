#pragma once
// One milestone of the achievements screen: complete a number of levels over all game modes,
// for a money reward (authored in content/achievements.json).
#include <cstdint>
#include <string>

namespace vornix {

enum class AchievementStatus { Available = 0, Unavailable = 1, Claimed = 2 };

struct Achievement {
    std::string AchievementId;  // unique; what the profile stores once it is claimed
    AchievementStatus Status = AchievementStatus::Unavailable;  // worked out on every opening
    int32_t LevelsCompleted = 0;
    std::string DescriptionValue;
    int32_t RewardValue = 0;
};

}  // namespace vornix
