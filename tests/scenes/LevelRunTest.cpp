// Whole level runs as a player plays them: the splash's start button, steering through the
// traffic with the on-screen buttons, the level-completed screen, the reward saved and the next
// level opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Autopilot.h"
#include "LevelHarness.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "editor/LevelFile.h"
#include "engine/ContentCheck.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/ui/Label.h"
#include "scenes/LevelScene.h"
#include "world/PauseMenu.h"
#include "world/ProgressTimer.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

class LevelRunTest : public LevelHarness {
protected:
    // Steers until the level is completed or the run ends; true when completed.
    bool Drive(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (Shown("LevelCompleted")) return true;
            if (Shown("GameOver")) return false;
            const std::string button = AutopilotChoice(Engine());
            if (button.empty())
                Frames(1);
            else
                Click(button);
        }
        return false;
    }
};

TEST_F(LevelRunTest, FirstLevelPlayedToTheEndPaysSavesAndOpensTheNext) {
    engine::ContentCheck check;
    const auto level = LoadLevelDefinition(1, check);
    ASSERT_TRUE(level);
    StartLevel("Level1");
    ASSERT_TRUE(Drive(static_cast<int>(level->LevelTime + 20) * 60)) << "crashed";
    const int32_t paid = level->MoneyReward + Find<World>()->MoneyCollected + StarBonusPaid();
    EXPECT_EQ(Named("LevelText")->GetComponent<engine::Label>()->text, "LEVEL 1");
    EXPECT_EQ(Named("MoneyRewardText")->GetComponent<engine::Label>()->text,
              "+" + std::to_string(paid) + "$");

    const std::string file = engine::Files::Join(dataDir, "PlayerData.save");
    ASSERT_TRUE(engine::Files::Exists(file));
    auto saved = SaveSystem::LoadProfile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Money, paid);
    EXPECT_EQ(saved->LevelOf(GameModeId::Normal)->Level, 2);

    Click("NextLevelButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "Level2");
    EXPECT_EQ(Named("LevelName")->GetComponent<engine::Label>()->text, "LEVEL 2");
}

// That each level can be finished at all is the level checker's proof (levels.CheckEveryLevel);
// here the development build's god mode carries the steering car through the harder traffic, so
// the whole way through Normal is played: every finish pays, saves and opens the next level.
TEST_F(LevelRunTest, EveryLevelFinishedPaysItsRewardAndOpensTheNext) {
    engine::Platform::SetDevelopmentBuild(true);
    // Normal pays each level's reward once, plus the money picked up on the way.
    int32_t expectedMoney = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string level = "Level" + std::to_string(n);
        SCOPED_TRACE(level);
        engine::ContentCheck check;
        const auto file = LoadLevelDefinition(n, check);
        ASSERT_TRUE(file);
        StartLevel(level);
        Find<World>()->GodMode = true;
        ASSERT_TRUE(Drive(static_cast<int>(file->LevelTime + 20) * 60))
            << "crashed with " << Find<ProgressTimer>()->TimeLeft() << " s to go";
        expectedMoney += file->MoneyReward + Find<World>()->MoneyCollected + StarBonusPaid();
        EXPECT_EQ(SaveSystem::Instance().LevelOf(GameModeId::Normal)->Level,
                  std::min(n + 1, kLevelCount));
    }
    // The last level opened the next mode and switched to it.
    EXPECT_EQ(SaveSystem::Instance().UnlockedGameModes.size(), 2u);
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::NewGamePlus);
    EXPECT_EQ(SaveSystem::Instance().Money, expectedMoney);
}

}  // namespace
}  // namespace vornix::testing
