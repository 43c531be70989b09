// Police pursuit in a real level: entering from behind, following the player's lane with and
// without a delay, ramming an enemy car and falling back, blowing up on a rigid block, and
// leaving the scene once fallen back below the view.
#include <gtest/gtest.h>

#include <string>

#include "HazardLevel.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Time.h"
#include "traffic/PoliceCar.h"
#include "world/PlayerControls.h"

namespace vornix::testing {
namespace {

class PoliceTest : public HazardLevel {
protected:
    // One police car in lane 2 of three, the player in lane 0.
    void StartWithPolice(float speed, bool follow, float delay, float slow = 0.5f,
                         const std::string& enemies = "[]", const std::string& obstacles = "[]") {
        Start({.enemies = enemies,
               .police = R"([{"time": 0.1, "lane": 2, "car": "police", "speed": )" +
                         std::to_string(speed) + R"(, "follow": )" + (follow ? "true" : "false") +
                         R"(, "delay": )" + std::to_string(delay) + R"(, "slowDuration": )" +
                         std::to_string(slow) + "}]",
               .obstacles = obstacles});
        ASSERT_TRUE(FramesUntil(
            [&] { return Tagged("Police") && (enemies == "[]" || Tagged("Enemy")); }, 60));
        police = Tagged("Police");
    }
    float Seconds(int frames) { return static_cast<float>(frames) * static_cast<float>(kFrame); }
    float Top() const {
        return police->transform.Position().y +
               0.5f * police->GetComponent<engine::BoxCollider>()->size.y;
    }
    engine::Object* police = nullptr;
};

TEST_F(PoliceTest, EntersJustInsideTheBottomEdgeAndDrivesUp) {
    StartWithPolice(3, false, 0);
    const auto* car = police->GetComponent<PoliceCar>();
    EXPECT_EQ(car->Speed, 3);
    // Its first frame step may already have moved it up by one frame.
    EXPECT_NEAR(Top(), -kCameraSize + 0.05f, 3 * Seconds(1) + 1e-4f);
    const float y = police->transform.Position().y;
    Frames(60);
    EXPECT_NEAR(police->transform.Position().y - y, 3.0f, 1e-3f);
    EXPECT_EQ(LaneOf(*police), 2) << "without following it keeps its lane";
}

TEST_F(PoliceTest, WithoutDelayItTakesThePlayersLaneAtOnce) {
    StartWithPolice(0.5f, true, 0);
    Frames(1);
    EXPECT_EQ(LaneOf(*police), 0);
    EXPECT_FLOAT_EQ(police->transform.localPosition.x, 0);
    Click("RightButton");
    Frames(1);
    EXPECT_EQ(LaneOf(*police), 1);
}

TEST_F(PoliceTest, ItsSirenIsPannedWithTheCarAcrossTheRoad) {
    StartWithPolice(0.5f, true, 0);
    const auto* siren = police->GetComponent<engine::AudioPlayer>();
    ASSERT_NE(siren, nullptr);
    float pans[3] = {};
    for (int lane = 0; lane < 3; ++lane) {
        if (lane > 0) Click("RightButton");
        Frames(2);
        ASSERT_EQ(LaneOf(*police), lane);
        pans[lane] = siren->pan;
    }
    // Left lane to the left, the middle in the middle, the right lane as far to the right.
    EXPECT_LT(pans[0], -0.2f);
    EXPECT_NEAR(pans[1], 0, 0.02f);
    EXPECT_NEAR(pans[2], -pans[0], 0.02f);
}

TEST_F(PoliceTest, WithADelayItFollowsOnceThePlayerHasBeenAwayThatLong) {
    StartWithPolice(0.5f, true, 1);
    Frames(60);
    EXPECT_EQ(LaneOf(*police), 2) << "the player has not moved yet";

    Click("RightButton");  // away from lane 0 ...
    Frames(30);
    Click("LeftButton");  // ... and back after about half a second: the car stays
    Frames(60);
    EXPECT_EQ(LaneOf(*police), 2);

    // Away again: the time counted so far stays, so the rest of the second is enough.
    Click("RightButton");
    int frames = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ++frames;
            return LaneOf(*police) == 1;
        },
        120));
    EXPECT_LT(Seconds(frames), 0.55f);
    EXPECT_GT(Seconds(frames), 0.35f);
}

TEST_F(PoliceTest, RammingAnEnemyBlowsItUpAndFallsBackForItsSlowDuration) {
    StartWithPolice(
        3, false, 0, 0.5f,
        R"([{"time": 0.1, "lane": 2, "car": "enemy1", "speed": 6, "color": "#ffffff"}])");
    engine::Object* enemy = Tagged("Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* enemyBox = enemy->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(FramesUntil([&] { return !enemyBox->IsEnabled(); }, 300));
    EXPECT_EQ(enemy->GetComponent<engine::Animator>()->CurrentState(), "Explosion");

    // Back at one unit a second for half a second, then up again at its own speed.
    float y = police->transform.Position().y;
    Frames(15);
    EXPECT_NEAR(police->transform.Position().y - y, -Seconds(15), 1e-3f);
    Frames(30);
    y = police->transform.Position().y;
    Frames(15);
    EXPECT_NEAR(police->transform.Position().y - y, 3 * Seconds(15), 1e-3f);
    EXPECT_TRUE(police->GetComponent<engine::BoxCollider>()->IsEnabled());
}

TEST_F(PoliceTest, FallenBackBelowTheViewItIsRemoved) {
    // A long fall-back: the car drops out of the bottom of the view.
    StartWithPolice(
        3, false, 0, 100,
        R"([{"time": 0.1, "lane": 2, "car": "enemy1", "speed": 6, "color": "#ffffff"}])");
    const engine::Handle<engine::Object> handle(police);
    ASSERT_TRUE(FramesUntil(
        [&] { return !Tagged("Enemy")->GetComponent<engine::BoxCollider>()->IsEnabled(); }, 300));
    float lastTop = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (!handle) return true;
            lastTop = Top();
            return false;
        },
        60 * 12));
    EXPECT_LT(lastTop, -kCameraSize + 1.0f / 60 + 1e-4f) << "removed as it left the view";
    EXPECT_GE(lastTop, -kCameraSize - 1e-4f) << "not before";
}

TEST_F(PoliceTest, ARigidBlockBlowsItUpAndAPuddleDoesNothing) {
    for (const char* kind : {"barrier", "puddle"}) {
        SCOPED_TRACE(kind);
        StartWithPolice(3, false, 0, 0.5f, "[]",
                        R"([{"time": 0.1, "x": )" + std::to_string(LaneX(2, 3)) +
                            R"(, "obstacle": ")" + kind + "\"}]");
        const bool rigid = std::string(kind) == "barrier";
        auto* box = police->GetComponent<engine::BoxCollider>();
        // They meet after about two and a quarter seconds.
        FramesUntil([&] { return !box->IsEnabled(); }, 200);
        EXPECT_EQ(box->IsEnabled(), !rigid);
        EXPECT_EQ(police->GetComponent<engine::Animator>()->CurrentState() == "Explosion", rigid);
        if (rigid) {
            const engine::Handle<engine::Object> handle(police);
            EXPECT_TRUE(FramesUntil([&] { return !handle; }, 60)) << "gone after its explosion";
        }
        EXPECT_FALSE(Shown("GameOver"));
    }
}

}  // namespace
}  // namespace vornix::testing
