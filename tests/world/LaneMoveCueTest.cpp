// The lane change stays instant: its cue leans only the car's pictures, never the car itself.
#include <gtest/gtest.h>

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

    // Right goes first: the car starts on lane 0, where a move left would change nothing. The
    // second pass then brings it back from lane 1 to lane 0.
    for (const char* key : {"Right", "Left"}) {
        SCOPED_TRACE(key);
        const int lane = Find<PlayerControls>()->CurrentLaneId;
        Click(std::string(key) + "Button");
        const int moved = Find<PlayerControls>()->CurrentLaneId;
        ASSERT_EQ(moved, lane + (std::string(key) == "Right" ? 1 : -1));
        const float laneX = world.Lanes[static_cast<size_t>(moved)].Get()->transform.Position().x;

        bool leaned = false;
        // The checks come before the frame is run, so the first pass sees the car as the click
        // left it: already on its new lane, with no slide in between.
        for (int frame = 0; frame < 30; ++frame) {
            EXPECT_EQ(car.transform.Position().x, laneX);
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
        EXPECT_EQ(car.FindChild("PlayerColor")->transform.localRotation, 0);
        EXPECT_FALSE(Shown("LaneStreak"));
        // Seconds turned into frames at 60 a second. They come on top of the 30 frames above, so
        // the marks have had more than their full time.
        Frames(static_cast<int>(LaneMoveCue::kMarksTime * 60));
        EXPECT_FALSE(Shown("TyreMarks"));
    }
}

}  // namespace
}  // namespace vornix::testing
