// Whole level runs as a player plays them: the splash's start button, steering through the
// traffic with the on-screen buttons, the level-completed screen, the reward saved and the next
// level opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Autopilot.h"
#include "LevelHarness.h"
#include "engine/Files.h"
#include "engine/ui/Label.h"
#include "profile/SaveSystem.h"
#include "world/PauseMenu.h"
#include "world/ProgressTimer.h"
#include "world/SettingsSystem.h"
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
    StartLevel("Level1");
    ASSERT_TRUE(Drive(60 * 60)) << "crashed";
    EXPECT_EQ(Named("LevelText")->GetComponent<engine::Label>()->text, "LEVEL 1");
    EXPECT_EQ(Named("MoneyRewardText")->GetComponent<engine::Label>()->text, "+100$");

    const std::string file = engine::Files::Join(dataDir, "PlayerData.save");
    ASSERT_TRUE(engine::Files::Exists(file));
    auto saved = SaveSystem::LoadProfile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Money, 100);
    EXPECT_EQ(saved->LevelOf(GameModeId::Normal)->Level, 2);

    Click("NextLevelButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "Level2");
    EXPECT_EQ(Named("LevelName")->GetComponent<engine::Label>()->text, "LEVEL 2");
}

TEST_F(LevelRunTest, EveryLevelCanBeFinishedByACarefulDriverAndOpensTheNext) {
    for (int n = 1; n <= 30; ++n) {
        const std::string level = "Level" + std::to_string(n);
        SCOPED_TRACE(level);
        StartLevel(level);
        ASSERT_TRUE(Drive(80 * 60))
            << "crashed with " << Find<ProgressTimer>()->TimeLeft() << " s to go";
        EXPECT_EQ(SaveSystem::Instance().LevelOf(GameModeId::Normal)->Level, std::min(n + 1, 30));
    }
    // The last level opened the next mode and switched to it.
    EXPECT_EQ(SaveSystem::Instance().UnlockedGameModes.size(), 2u);
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::NewGamePlus);
    EXPECT_EQ(SaveSystem::Instance().Money, 3910);
}

}  // namespace
}  // namespace vornix::testing
