// The crash impact plays while the game stays frozen: it never changes the time scale, never
// moves a collider, and leaves the camera where it was.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../scenes/LevelHarness.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "world/CrashImpact.h"
#include "world/SceneRestartParams.h"
#include "world/ShakeBehaviour.h"

namespace vornix::testing {
namespace {

class CrashImpactTest : public LevelHarness {};

TEST_F(CrashImpactTest, PlaysFrozenAndMovesNoCollider) {
    SceneRestartParams::ResetParams();
    StartLevel("Level1");
    // The car stays in its lane until the traffic runs into it.
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameOver"); }, 60 * 40));
    const CrashImpact& impact = *Find<CrashImpact>();
    ASSERT_TRUE(impact.Playing());

    std::vector<std::pair<engine::BoxCollider*, engine::Vec3>> colliders;
    for (engine::BoxCollider* box : Engine().FindAll<engine::BoxCollider>())
        colliders.emplace_back(box, box->Owner().transform.Position());
    ASSERT_GE(colliders.size(), 2u);  // the car and what it ran into
    engine::Object& camera = Find<engine::Camera>()->Owner();
    const engine::Vec3 rest = Find<ShakeBehaviour>()->initialPosition;

    bool shook = false, blasted = false, flashed = false;
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_EQ(engine::Time::Scale(), 0) << "frame " << frame;
        for (const auto& [box, at] : colliders)
            ASSERT_EQ(box->Owner().transform.Position(), at) << box->Owner().name;
        shook |= !(camera.transform.localPosition == rest);
        blasted |= Shown("CrashBlast");
        flashed |= Shown("CrashFlash");
        Frames(1);
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(blasted);
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(impact.Playing());
    EXPECT_EQ(camera.transform.localPosition, rest);
    EXPECT_FALSE(Shown("CrashBlast"));
    EXPECT_FALSE(Shown("CrashFlash"));
    EXPECT_TRUE(Shown("GameOver"));
}

}  // namespace
}  // namespace vornix::testing
