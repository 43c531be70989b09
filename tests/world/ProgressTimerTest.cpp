// The level timer: scaled seconds counted down, the icon climbing the bar, completion once.
#include <gtest/gtest.h>

#include <cmath>

#include "../scenes/LevelHarness.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/ui/UIRect.h"
#include "traffic/SpawningEnemies.h"
#include "world/ProgressTimer.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

class ProgressTimerTest : public LevelHarness {
protected:
    // Level 1 with an empty road and the given duration, started.
    void StartQuietLevel(float levelTime) {
        // Clears the restart flags, since a replay skips the splash and there would be no
        // StartButton to click.
        SceneRestartParams::ResetParams();
        Load("Level1");
        // Duration and schedule are changed between loading and the first frame, before the level
        // starts up with them. Nobody steers in these tests, so an enemy left in the schedule
        // could end the run early.
        Find<World>()->LevelTime = levelTime;
        Find<SpawningEnemies>()->Enemies.clear();
        Frames(1);
        Click("StartButton");
    }
    float IconY() {
        return Named("PlayerIcon")->GetComponent<engine::UIRect>()->anchoredPosition.y;
    }
    const ProgressTimer& Timer() { return *Find<ProgressTimer>(); }
};

TEST_F(ProgressTimerTest, LevelLastsItsTimeInScaledSeconds) {
    struct Case {
        GameModeId mode;
        double realSeconds;
    };
    // The timer counts scaled seconds, so at 1.7 times the speed 90 of them pass in about 52.9
    // real ones.
    for (const Case c : {Case{GameModeId::Normal, 90.0}, Case{GameModeId::TrueGamer, 90 / 1.7}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SettingsSystem::Instance().GameMode = c.mode;
        StartQuietLevel(90);
        int frames = 0;
        // The comma expression adds one frame on each check that finds no completed screen, then
        // yields false to keep waiting. The limit of 8000 lies above the 5400 frames of the normal
        // mode.
        ASSERT_TRUE(
            FramesUntil([&] { return Shown("LevelCompleted") || (++frames, false); }, 8000));
        EXPECT_NEAR(frames / 60.0, c.realSeconds, 3 / 60.0);
    }
}

TEST_F(ProgressTimerTest, IconClimbsTheWholeBarOverTheLevel) {
    // The icon travels 980 units, from -490 to 490, in 90 seconds, so with 45 left it stands at 0.
    StartQuietLevel(90);
    ASSERT_FLOAT_EQ(IconY(), -490);
    ASSERT_TRUE(FramesUntil([&] { return Timer().TimeLeft() <= 45; }, 6000));
    EXPECT_NEAR(IconY(), 0, 1);
    ASSERT_TRUE(FramesUntil([&] { return Timer().LevelIsCompleted(); }, 6000));
    EXPECT_NEAR(IconY(), 490, 6);
}

TEST_F(ProgressTimerTest, PausedTimeDoesNotCount) {
    StartQuietLevel(90);
    Frames(60);
    Click("PauseButton");
    // Read after the pause click, so the later comparison can be exact.
    const float left = Timer().TimeLeft();
    const float icon = IconY();
    Frames(600);
    EXPECT_EQ(Timer().TimeLeft(), left);
    EXPECT_EQ(IconY(), icon);
    Click("ResumeButton");
    Frames(10);
    EXPECT_LT(Timer().TimeLeft(), left);
}

TEST_F(ProgressTimerTest, CompletesExactlyOnce) {
    StartQuietLevel(2);
    ASSERT_TRUE(FramesUntil([&] { return Timer().LevelIsCompleted(); }, 200));
    // Taken at the moment of completion; a second completion would pay again and raise it.
    const int32_t money = SaveSystem::Instance().Money;
    EXPECT_EQ(money, 100 + StarBonusPaid());
    // Time runs on behind the completed screen; the timer does not complete again.
    Frames(600);
    EXPECT_EQ(SaveSystem::Instance().Money, money);
    EXPECT_EQ(SaveSystem::Instance().LevelOf(GameModeId::Normal)->Level, 2);
}

}  // namespace
}  // namespace vornix::testing
