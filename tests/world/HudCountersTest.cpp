// The HUD's numbers follow the level: seconds left as the timer counts them, money as collected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../scenes/LevelHarness.h"
#include "engine/ui/Label.h"
#include "traffic/SpawningEnemies.h"
#include "world/ProgressTimer.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

class HudCountersTest : public LevelHarness {
protected:
    std::string Text(const std::string& name) {
        return Named(name)->GetComponent<engine::Label>()->text;
    }
};

TEST_F(HudCountersTest, SecondsAndMoneyFollowTheRun) {
    SceneRestartParams::ResetParams();
    Load("Level1");
    World& world = *Find<World>();
    world.LevelTime = 2.5f;
    Find<SpawningEnemies>()->Enemies.clear();
    Frames(1);
    EXPECT_EQ(Text("SecondsLeftText"), "3");  // behind the splash the full time shows
    Click("StartButton");

    const ProgressTimer& timer = *Find<ProgressTimer>();
    bool sawPartSecond = false;
    while (!timer.LevelIsCompleted()) {
        ASSERT_EQ(Text("SecondsLeftText"),
                  std::to_string(static_cast<int>(std::ceil(timer.TimeLeft()))))
            << "time left " << timer.TimeLeft();
        sawPartSecond |= timer.TimeLeft() != std::floor(timer.TimeLeft());
        world.MoneyCollected += 7;
        Frames(1);
        ASSERT_EQ(Text("MoneyCollectedText"), std::to_string(world.MoneyCollected) + "$");
    }
    EXPECT_TRUE(sawPartSecond);
    // The timer winds back once the level is done; the HUD stays at zero.
    Frames(2);
    EXPECT_EQ(Text("SecondsLeftText"), "0");
}

}  // namespace
}  // namespace vornix::testing
