#include "world/LevelOutcome.h"

#include <algorithm>
#include <vector>

#include "core/BestRuns.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "core/SceneNames.h"
#include "core/SettingsSystem.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "world/LevelStars.h"

namespace vornix {

GameModeId LevelOutcome::NextGameMode(GameModeId currentMode) {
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

std::string LevelOutcome::NextScene(int32_t level) {
    return level >= kLevelCount ? std::string(kMainMenuScene) : LevelSceneName(level + 1);
}

LevelOutcome LevelOutcome::Complete(const Run& run) {
    LevelOutcome outcome;
    outcome.level_ = run.Level;
    SettingsData& settings = SettingsSystem::Instance();
    const GameModeId mode = settings.GameMode;
    outcome.mode_ = mode;
    // The base reward scaled by the mode, in single precision, truncated toward zero.
    const int32_t levelReward = ScaleMoney(run.BaseReward, GameModes::Get(mode).MoneyMultiplier);
    ProfileData& profile = SaveSystem::Instance();
    int32_t reward = 0;
    UnlockedLevel* entry = profile.LevelOf(mode);
    // Only a mode whose own way has reached the last level is finished by it: retrying level 30
    // right after the mode switched must not open (and pay) the mode after that one.
    const bool lastLevelOpen = entry && entry->Level >= kLevelCount;
    if (entry && run.Level >= entry->Level && run.Level < kLevelCount) {
        entry->Level = run.Level + 1;
        reward = AddMoney(reward, levelReward);
    }

    bool finalRewardDue = false;
    std::vector<GameModeId> unlocked = profile.UnlockedGameModes;
    const GameModeId next = NextGameMode(mode);
    const bool lastLevel = run.Level == kLevelCount && lastLevelOpen;
    if (lastLevel && mode != GameModeId::TrueGamer &&
        std::find(unlocked.begin(), unlocked.end(), next) == unlocked.end()) {
        outcome.finish_ = Finish::Mode;
        reward = AddMoney(reward, levelReward);
        unlocked.push_back(next);
        profile.UnlockedGameModes = unlocked;
        if (UnlockedLevel* nextEntry = profile.LevelOf(next)) nextEntry->Level = 1;
        settings.GameMode = next;
        // Saved at once: a game closed on this screen comes back in the mode just opened.
        SettingsSystem::Save();
    } else if (lastLevel && mode == GameModeId::TrueGamer) {
        // The end of the game is told at every finish, its reward paid only once, so that
        // replays cannot farm it.
        outcome.finish_ = Finish::Game;
        // Past the last level: every level of the game is done, which the achievement that
        // counts all of them needs to see.
        if (entry) entry->Level = kLevelCount + 1;
        finalRewardDue = engine::Prefs::GetInt(kFinalRewardKey, 0) == 0;
    }

    // Recorded in the played mode, before the reward: a star's bonus is paid once it is on disk.
    outcome.score_ = run.Score;
    outcome.stars_ = run.Stars;
    BestRuns& runs = BestRuns::Instance();
    const BestRuns::Recorded recorded = runs.Record(mode, run.Level, run.Score, run.Stars);
    outcome.newBest_ = recorded.NewBest;
    outcome.newStars_ = recorded.NewStars;
    runs.AddNearMisses(run.NearMisses);
    const bool changed = recorded.NewBest || recorded.NewStars != 0 || run.NearMisses > 0;
    if (changed && runs.Save() && recorded.NewStars != 0) {
        outcome.starBonus_ = LevelStars::Count(recorded.NewStars) * kStarBonus;
        reward = AddMoney(reward, outcome.starBonus_);
    }

    outcome.reward_ = AddMoney(reward, run.Collected);
    profile.Money = AddMoney(profile.Money, outcome.reward_);
    if (finalRewardDue) {
        // The final reward and its "paid" mark are saved as one step: a kill or a failed write
        // at any point pays it exactly once, at this finish or a later one.
        const int32_t before = profile.Money;
        profile.Money = AddMoney(before, levelReward);
        if (SaveSystem::SaveWith({{kFinalRewardKey, 1}})) {
            outcome.reward_ = AddMoney(outcome.reward_, levelReward);
        } else {
            profile.Money = before;
            SaveSystem::Save();
        }
    } else {
        SaveSystem::Save();
    }
    return outcome;
}

bool LevelOutcome::OffersDoubleReward() const {
    return reward_ >= 1 && engine::Platform::Current() != engine::RuntimePlatform::WebPlayer;
}

int32_t LevelOutcome::PayDoubleReward() {
    if (doubled_ || reward_ < 1) return 0;
    doubled_ = true;
    ProfileData& profile = SaveSystem::Instance();
    profile.Money = AddMoney(profile.Money, reward_);
    SaveSystem::Save();
    return reward_;
}

}  // namespace vornix
