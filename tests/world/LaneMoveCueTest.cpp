// The lane change stays instant for the car and its collider; its cue slides and leans only the
// car's pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../scenes/LevelHarness.h"
#include "engine/BoxCollider.h"
#include "engine/Object.h"
#include "world/LaneMoveCue.h"
#include "world/PlayerControls.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

class LaneMoveCueTest : public LevelHarness {};

TEST_F(LaneMoveCueTest, LeansThePicturesWhileTheCarSitsOnItsNewLane) {
    SceneRestartParams::ResetParams();
    StartLevel("Level1");
    engine::Object& car = *Named("Player");
    const World& world = *Find<World>();

    for (const char* key : {"Right", "Left"}) {
        SCOPED_TRACE(key);
        const int lane = Find<PlayerControls>()->CurrentLaneId;
        Click(std::string(key) + "Button");
        const int moved = Find<PlayerControls>()->CurrentLaneId;
        ASSERT_EQ(moved, lane + (std::string(key) == "Right" ? 1 : -1));
        const float laneX = world.Lanes[static_cast<size_t>(moved)].Get()->transform.Position().x;

        bool leaned = false;
        const float fromX = world.Lanes[static_cast<size_t>(lane)].Get()->transform.Position().x;
        // The pictures slide from the lane left to the new one, eased, always closing in.
        float gap = std::fabs(car.FindChild("PlayerColor")->transform.Position().x - laneX);
        EXPECT_GT(gap, 0.5f * std::fabs(fromX - laneX));
        int slideFrames = 0;
        for (int frame = 0; frame < 30; ++frame) {
            EXPECT_EQ(car.transform.Position().x, laneX);
            const float now =
                std::fabs(car.FindChild("PlayerColor")->transform.Position().x - laneX);
            EXPECT_LE(now, gap + 1e-4f);
            if (now > 1e-4f) ++slideFrames;
            gap = now;
            EXPECT_EQ(car.transform.localRotation, 0);
            const float lean = car.FindChild("PlayerColor")->transform.localRotation;
            // Into the move: a move right turns the nose right (clockwise).
            if (lean != 0) {
                leaned = true;
                EXPECT_EQ(lean < 0, std::string(key) == "Right");
            }
            Frames(1);
        }
        EXPECT_TRUE(leaned);
        EXPECT_NEAR(slideFrames / 60.0f, LaneMoveCue::kSlideTime, 2 / 60.0f);
        EXPECT_NEAR(car.FindChild("PlayerColor")->transform.Position().x, laneX, 1e-4f);
        EXPECT_EQ(car.FindChild("PlayerColor")->transform.localRotation, 0);
        EXPECT_FALSE(Shown("LaneStreak"));
        Frames(static_cast<int>(LaneMoveCue::kMarksTime * 60));
        EXPECT_FALSE(Shown("TyreMarks"));
    }
}

}  // namespace
}  // namespace vornix::testing
