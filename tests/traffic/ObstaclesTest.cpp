// Road obstacles in a real level: where they come from, the puddle's spin in every kind of lane,
// and the rigid block against nitro, the shield bubble and a bare car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HazardLevel.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Random.h"
#include "traffic/PuddleObstacle.h"
#include "traffic/RigidObstacle.h"
#include "world/Player.h"
#include "world/PlayerControls.h"
#include "world/PlayerStaticData.h"

namespace vornix::testing {
namespace {

using ObstaclesTest = HazardLevel;

// Here x is a road coordinate, not a lane index, so callers who want a lane pass it through LaneX
// first.
std::string ObstacleRow(const char* kind, float time, float x) {
    return R"({"time": )" + std::to_string(time) + R"(, "x": )" + std::to_string(x) +
           R"(, "obstacle": ")" + kind + "\"}";
}

TEST_F(ObstaclesTest, ObstaclesEnterAboveTheViewWhereTheRowSaysAndRideTheRoad) {
    // Between two lane centres (away from the car in lane 0): obstacles are not snapped to lanes.
    const float x = 0.5f * (LaneX(1, 3) + LaneX(2, 3));
    Start({.obstacles = "[" + ObstacleRow("barrier", 0.5f, x) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Tagged("Obstacle") != nullptr; }, 120));
    engine::Object* block = Tagged("Obstacle");
    EXPECT_EQ(block->Parent(), Named("Obstacles"));
    // Lanes 1 and 2 of three are centred at 0 and one lane width, so x is half a width; snapping
    // to either lane would fail here.
    EXPECT_FLOAT_EQ(block->transform.localPosition.x, x);
    // The block's lower edge should start at the view's upper edge. The tolerance is one frame of
    // scrolling, 6 / 60 = 0.1 units.
    const float half = 0.5f * block->GetComponent<engine::BoxCollider>()->size.y;
    // Created in the fixed step, it has at most moved for the rest of that frame.
    EXPECT_NEAR(block->transform.Position().y - half, kCameraSize, 6.0f / 60);
    const float y = block->transform.Position().y;
    // Thirty frames are half a second at 60 a second, so a block riding at the road's speed of 6
    // drops 3 units.
    Frames(30);
    EXPECT_NEAR(y - block->transform.Position().y, 6.0f * 0.5f, 1e-3f) << "the scroll speed";
    EXPECT_TRUE(FramesUntil([&] { return Tagged("Obstacle") == nullptr; }, 300))
        << "removed below the view";
    EXPECT_FALSE(Shown("GameOver")) << "it lay between the lanes, beside the car";
}

TEST_F(ObstaclesTest, PuddleSpinsTheCarTowardTheRoad) {
    struct Case {
        int lanes;
        int from;
        bool controls;
        int to;
        const char* spin;
    };
    // An outer lane has a single neighbour, so the direction is fixed: lane 0 spins right, the
    // last lane left.
    const Case cases[] =
        {
            {2, 0, true, 1, "SpinRight"},  {3, 0, true, 1, "SpinRight"},
            {3, 2, true, 1, "SpinLeft"},   {4, 3, true, 2, "SpinLeft"},
            {4, 0, false, 0, "SpinRight"},  // controls off: the spin plays, the car stays
            {3, 2, false, 2, "SpinLeft"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lanes) + " lanes, from lane " + std::to_string(c.from));
        Start({.lanes = c.lanes,
               .obstacles = "[" + ObstacleRow("puddle", 0.2f, LaneX(c.from, c.lanes)) + "]"});
        // Driving goes through the on-screen buttons, so the car is put in its lane before the
        // controls may be switched off.
        DriveTo(c.from);
        Controls().Enabled = c.controls;
        auto* animator = Car().Owner().GetComponent<engine::Animator>();
        // Searching from position 0 makes this a prefix test. It accepts either direction, and the
        // check after it decides which one was right.
        ASSERT_TRUE(
            FramesUntil([&] { return animator->CurrentState().rfind("Spin", 0) == 0; }, 300));
        EXPECT_EQ(animator->CurrentState(), c.spin);
        EXPECT_EQ(Controls().CurrentLaneId, c.to);
        EXPECT_FALSE(Shown("GameOver"));
    }
}

TEST_F(ObstaclesTest, PuddleInAMiddleLaneSpinsEitherWayAsTheSeededSourceSays) {
    Start({.lanes = 4, .obstacles = "[" + ObstacleRow("puddle", 0.1f, LaneX(3, 4)) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Tagged("Obstacle") != nullptr; }, 60));
    auto* puddle = Tagged("Obstacle")->GetComponent<PuddleObstacle>();
    // Reseeds once, then sets the lane back to 1 before every trigger, so each result is a single
    // step from the same lane. No frame runs in between, so the puddle does not move or leave the
    // scene during the draws.
    auto draws = [&](uint32_t seed, int count) {
        engine::Random::Seed(seed);
        std::vector<int> lanes;
        for (int i = 0; i < count; ++i) {
            Controls().CurrentLaneId = 1;
            puddle->Trigger();
            lanes.push_back(Controls().CurrentLaneId);
        }
        return lanes;
    };
    const std::vector<int> lanes = draws(11, 400);
    int right = 0;
    for (int lane : lanes) {
        ASSERT_TRUE(lane == 0 || lane == 2) << lane;
        right += lane == 2;
    }
    // An even split of 400 draws gives 200, with a standard deviation of 10. The bounds lie 60
    // away, so they catch a lopsided choice without depending on the exact sequence.
    EXPECT_GT(right, 140);
    EXPECT_LT(right, 260);
    EXPECT_EQ(draws(11, 400), lanes) << "the same seed spins the same way";
}

TEST_F(ObstaclesTest, RigidBlockEndsTheRunUnlessNitroOrTheBubbleSavesIt) {
    struct Case {
        const char* name;
        bool nitro;
        bool bubble;
        bool gameOver;
    };
    for (const Case& c :
         {Case{"bare car", false, false, true}, Case{"nitro", true, false, false},
          Case{"bubble", false, true, false}, Case{"nitro and bubble", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Set before the level starts, as the assertion after Start expects the bubble to be
        // active already. Every case writes the flag, so none inherits the previous one's.
        PlayerStaticData::BubbleUnlocked = c.bubble;
        // The nitro row comes 1.2 seconds before the block in the same lane and lasts ten, so it
        // is still running when the two meet.
        Start({.obstacles = "[" + ObstacleRow("barrier", 1.5f, LaneX(0, 3)) + "]",
               .pickups =
                   c.nitro ? R"([{"time": 0.3, "lane": 0, "type": "Nitro", "value": 10}])" : "[]"});
        ASSERT_EQ(Car().BubbleActive, c.bubble);
        ASSERT_TRUE(FramesUntil([&] { return Tagged("Obstacle") != nullptr; }, 200));
        // Waits for either ending, the run lost or the block gone, so that a wrong outcome fails
        // in the comparison below and not as a timeout.
        ASSERT_TRUE(
            FramesUntil([&] { return Shown("GameOver") || Tagged("Obstacle") == nullptr; }, 600));
        EXPECT_EQ(Shown("GameOver"), c.gameOver);
        // Nitro passes through and keeps the bubble; without nitro the bubble is used up.
        EXPECT_EQ(Car().BubbleActive, c.bubble && c.nitro);
    }
}

}  // namespace
}  // namespace vornix::testing
