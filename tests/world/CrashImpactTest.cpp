// The crash moment: the game slows to a stop over at least half a second of real time before
// the panel comes in, the two cars are knocked apart, the fireball, flash and a heavy shake play,
// and afterwards the camera is back where it was.
#include <gtest/gtest.h>

#include <cmath>

#include "../scenes/LevelHarness.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "world/CrashImpact.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"
#include "world/ShakeBehaviour.h"

namespace vornix::testing {
namespace {

class CrashImpactTest : public LevelHarness {};

TEST_F(CrashImpactTest, AMomentOfImpactBeforeThePanel) {
    SceneRestartParams::ResetParams();
    StartLevel("Level1");
    // The car stays in its lane until the traffic runs into it.
    ASSERT_TRUE(FramesUntil([&] { return Find<PauseMenu>()->Crashed(); }, 60 * 40));
    const CrashImpact& impact = *Find<CrashImpact>();
    ASSERT_TRUE(impact.Playing());
    engine::Object* hitter = impact.Hitter.Get();
    ASSERT_NE(hitter, nullptr);
    engine::Object& car = *Named("Player");
    const float apart = std::fabs(hitter->transform.Position().x - car.transform.Position().x);
    engine::Object& camera = Find<engine::Camera>()->Owner();
    const engine::Vec3 rest = Find<ShakeBehaviour>()->initialPosition;

    int framesToPanel = 0;
    float lastScale = engine::Time::Scale();
    bool shook = false, blasted = false, flashed = false;
    while (!Shown("GameOver") && framesToPanel < 120) {
        EXPECT_LE(engine::Time::Scale(), lastScale) << "frame " << framesToPanel;
        lastScale = engine::Time::Scale();
        shook |= !(camera.transform.localPosition == rest);
        blasted |= Shown("CrashBlast");
        flashed |= Shown("CrashFlash");
        Frames(1);
        ++framesToPanel;
    }
    EXPECT_GE(framesToPanel * kFrame, 0.5);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_TRUE(PauseMenu::IsPaused);
    EXPECT_TRUE(shook);
    EXPECT_TRUE(blasted);
    EXPECT_TRUE(flashed);
    // Knocked apart and turned.
    EXPECT_GT(std::fabs(hitter->transform.Position().x - car.transform.Position().x),
              apart + 0.5f * (CrashImpact::kKnockCar + CrashImpact::kKnockHitter));
    EXPECT_NE(car.transform.localRotation, 0);
    EXPECT_NE(hitter->transform.localRotation, 0);

    Frames(60);
    EXPECT_FALSE(impact.Playing());
    EXPECT_EQ(camera.transform.localPosition, rest);
    EXPECT_FALSE(Shown("CrashBlast"));
    EXPECT_FALSE(Shown("CrashFlash"));
    EXPECT_TRUE(Shown("GameOver"));
}

}  // namespace
}  // namespace vornix::testing
