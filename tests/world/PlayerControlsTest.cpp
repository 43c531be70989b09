// Lane moves of the player car: on-screen buttons, the keyboard per platform, and the
// development editor's debugging keys.
#include <gtest/gtest.h>

#include <string>

#include "../scenes/LevelHarness.h"
#include "core/SettingsSystem.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

// A lane move changes two things, the lane id in the controls and the car's parent object, so the
// tests check both. Lane ids start at 0 on the left.
class PlayerControlsTest : public LevelHarness {
protected:
    PlayerControls& Controls() { return *Find<PlayerControls>(); }
    // The lane object the car stands on.
    engine::Object* CarLane() { return Named("Player")->Parent(); }
    engine::Object* Lane(int i) { return Find<World>()->Lanes[static_cast<size_t>(i)].Get(); }
};

TEST_F(PlayerControlsTest, StartsOnLaneZeroAtDrivingHeight) {
    StartLevel("Level1");
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    EXPECT_TRUE(Controls().Enabled);
    EXPECT_EQ(CarLane(), Lane(0));
    const engine::Vec3 local = Named("Player")->transform.localPosition;
    // The position is relative to the lane object, so an x of 0 is the middle of the lane.
    EXPECT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, PlayerControls::kDrivingHeight);
}

// Touch and mouse steer on the road itself: a tap on either half, or a swipe, once per swipe.
// The HUD's buttons keep their own taps, and a screen over the road takes them all.
TEST_F(PlayerControlsTest, TapsOnEitherHalfAndSwipesSteer) {
    StartLevel("Level1");  // three lanes
    const float w = engine::UIRect::kReferenceSize.x, y = 900;
    auto tap = [&](float x) {
        Input("pointer " + std::to_string(x) + " " + std::to_string(y));
        Input("down");
        Input("up");
    };
    auto swipe = [&](float from, float to) {
        Input("pointer " + std::to_string(from) + " " + std::to_string(y));
        Input("down");
        for (int i = 1; i <= 6; ++i)
            Input("pointer " + std::to_string(from + (to - from) * static_cast<float>(i) / 6) +
                  " " + std::to_string(y));
        Input("up");
    };
    tap(0.75f * w);
    EXPECT_EQ(Controls().CurrentLaneId, 1);
    tap(0.25f * w);
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    swipe(0.3f * w, 0.7f * w);  // starts on the left half: the swipe decides, once
    EXPECT_EQ(Controls().CurrentLaneId, 1);
    swipe(0.6f * w, 0.2f * w);
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    EXPECT_EQ(CarLane(), Lane(0));

    Click("PauseButton");  // its own tap, on the right half, steers nothing
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    tap(0.75f * w);  // the pause screen lies over the road
    EXPECT_EQ(Controls().CurrentLaneId, 0);
}

TEST_F(PlayerControlsTest, OnScreenButtonsMoveOneLaneWithinTheRoad) {
    StartLevel("Level1");  // three lanes
    Click("RightButton");
    Click("RightButton");
    EXPECT_EQ(Controls().CurrentLaneId, 2);
    EXPECT_EQ(CarLane(), Lane(2));
    // Lane 2 is the last of the three, so this press must neither leave the road nor wrap round to
    // lane 0. The third press to the left below checks the same at the other edge.
    Click("RightButton");
    EXPECT_EQ(Controls().CurrentLaneId, 2);
    Click("LeftButton");
    Click("LeftButton");
    Click("LeftButton");
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    EXPECT_EQ(CarLane(), Lane(0));
    EXPECT_EQ(Named("Player")->transform.localPosition.x, 0);
}

TEST_F(PlayerControlsTest, DisabledControlsChangeNothing) {
    StartLevel("Level1");
    // Moves to the middle lane first, where both directions are open; at an edge one of the clicks
    // would change nothing even with the controls on.
    Controls().MoveRight();
    Controls().DisableControls();
    Click("RightButton");
    Click("LeftButton");
    EXPECT_EQ(Controls().CurrentLaneId, 1);
    EXPECT_EQ(CarLane(), Lane(1));
}

TEST_F(PlayerControlsTest, PlacingOnALaneKeepsTheLaneId) {
    StartLevel("Level1");
    // Placing only moves the car and leaves the id at 0. Code that wants the next move to count
    // from the new lane has to set the id itself.
    Controls().PlacePlayerOnLane(1);
    EXPECT_EQ(Controls().CurrentLaneId, 0);
    EXPECT_EQ(CarLane(), Lane(1));
    const engine::Vec3 local = Named("Player")->transform.localPosition;
    EXPECT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, -2.75f);
    EXPECT_EQ(local.z, 0);
}

TEST_F(PlayerControlsTest, ArrowKeysSteerOnKeyboardPlatformsOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        int lanesMoved;
    };
    for (const Case c :
         {Case{engine::RuntimePlatform::WebPlayer, 1}, Case{engine::RuntimePlatform::Desktop, 1},
          Case{engine::RuntimePlatform::DevelopmentEditor, 1},
          Case{engine::RuntimePlatform::Android, 0}}) {
        SCOPED_TRACE(engine::Platform::Name(c.platform));
        engine::Platform::SetCurrent(c.platform);
        StartLevel("Level1");
        Input("tap Right");
        EXPECT_EQ(Controls().CurrentLaneId, c.lanesMoved);
        // Behind the pause screen the keys do nothing.
        Click("PauseButton");
        Input("tap Right");
        EXPECT_EQ(Controls().CurrentLaneId, c.lanesMoved);
    }
}

TEST_F(PlayerControlsTest, EditorKeysToggleGodModeAndHoldTheSpeedUp) {
    engine::Platform::SetCurrent(engine::RuntimePlatform::DevelopmentEditor);
    // Hardcore runs at 1.4, so going back to the mode's speed can be told apart from going back to
    // a plain 1.
    SettingsSystem::Instance().GameMode = GameModeId::Hardcore;
    StartLevel("Level1");
    Input("tap G");
    EXPECT_TRUE(Find<World>()->GodMode);
    Input("press Up");
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 2.5f);
    EXPECT_TRUE(Controls().debugTimeScaled);
    // Another effect may change the scale meanwhile; the release restores the mode's speed.
    engine::Time::SetScale(0.5f);
    Frames(3);
    // Holding the key must not set 2.5 again on every frame, or it would override the other
    // effect.
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    Input("release Up");
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.4f);
    EXPECT_FALSE(Controls().debugTimeScaled);
    Input("tap G");
    EXPECT_FALSE(Find<World>()->GodMode);
}

}  // namespace
}  // namespace vornix::testing
