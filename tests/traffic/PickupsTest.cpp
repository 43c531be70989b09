// Pickups and their effects in a real level: the bomb's blast, spawn pause and camera shake;
// nitro and time-shift against pausing and each other, always back to the mode's speed; the
// teleport taking the car out of play; money and the reward it adds to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HazardLevel.h"
#include "audio/AudioManager.h"
#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "traffic/MoneyPickup.h"
#include "traffic/NitroPickup.h"
#include "traffic/SpawningPickups.h"
#include "world/Player.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

// Pickups default to lane 0, where the car stands after Start, so they reach it without any
// steering.
class PickupsTest : public HazardLevel {
protected:
    static std::string Pickup(const char* type, float time, float value, int lane = 0) {
        return R"({"time": )" + std::to_string(time) + R"(, "lane": )" + std::to_string(lane) +
               R"(, "type": ")" + type + R"(", "value": )" + std::to_string(value) + "}";
    }
    static std::string Enemy(float time, int lane, float speed) {
        return R"({"time": )" + std::to_string(time) + R"(, "lane": )" + std::to_string(lane) +
               R"(, "car": "enemy1", "speed": )" + std::to_string(speed) +
               R"(, "color": "#ffffff"})";
    }
    // The comparison is exact, so a speed that is merely close, such as a product of two
    // multipliers, does not pass.
    bool Scale(float value) const { return engine::Time::Scale() == value; }
    float Music() const { return AudioManager::Instance()->MusicPlayer(MusicNames::Level1)->pitch; }
    bool OverlayShown() {
        return Named("GUI")->FindPath("Effects/TimeshiftOverlay")->ActiveInHierarchy();
    }
};

TEST_F(PickupsTest, BombBlowsUpAllTrafficHoldsBackEnemiesAndShakesTheCamera) {
    // Contact comes a little before 2.4 s: enemy rows due in the next two seconds are passed
    // over, the first one after them comes.
    Start({.enemies = "[" + Enemy(0.2f, 1, 1) + "," + Enemy(0.2f, 2, 1) + "," + Enemy(3.0f, 2, 1) +
                      "," + Enemy(4.0f, 2, 1) + "," + Enemy(5.0f, 1, 1) + "]",
           .police = R"([{"time": 0.2, "lane": 2, "car": "police", "speed": 0.5, "follow": false,
                         "delay": 0, "slowDuration": 0.5}])",
           .pickups = "[" + Pickup("Bomb", 0.5f, 2) + "]"});
    engine::Object* camera = &engine::Camera::Main()->Owner();
    // Read before the bomb is touched; later the shake would already have moved the camera.
    const engine::Vec3 rest = camera->transform.localPosition;
    // Waiting for the pickup to appear comes first, because before it spawns there is none either
    // and the next wait would end at once. Its disappearance marks the moment of contact.
    ASSERT_TRUE(FramesUntil([&] { return Tagged("Pickup") != nullptr; }, 60));
    ASSERT_TRUE(FramesUntil([&] { return Tagged("Pickup") == nullptr; }, 200));
    const float bombTime = engine::Time::SinceLoad();
    // The bomb's value of 2 holds enemies back until bombTime + 2. That end has to fall between
    // the rows at 4.0 and 5.0 for the later checks to mean anything: contact at 2.3, for example,
    // gives 4.3.
    ASSERT_GT(bombTime + 2, 4.1f);
    ASSERT_LT(bombTime + 2, 4.9f);

    const auto cars = AllTagged("Enemy");
    // These are the two enemies from the 0.2 rows; the next row is not due until 3.0.
    ASSERT_EQ(cars.size(), 2u);
    for (const char* tag : {"Enemy", "Police"})
        for (engine::Object* car : AllTagged(tag)) {
            EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->IsEnabled()) << tag;
            EXPECT_EQ(car->GetComponent<engine::Animator>()->CurrentState(), "Explosion") << tag;
        }

    // Two seconds of shaking within 0.3 of the rest position, then exactly at rest.
    bool moved = false;
    // 110 frames are about 1.83 seconds, still inside the shake. The 20 frames after the loop
    // bring the total to about 2.17, past its end.
    for (int i = 0; i < 110; ++i) {
        Frames(1);
        const engine::Vec3 off = camera->transform.localPosition - rest;
        EXPECT_LE(std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z), 0.3f + 1e-5f);
        moved = moved || off.x != 0 || off.y != 0;
    }
    EXPECT_TRUE(moved);
    Frames(20);
    EXPECT_EQ(camera->transform.localPosition, rest);

    // Only the row due after the pause came.
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::SinceLoad() > 5.5f; }, 400));
    // The lane tells which row came: those at 3.0 and 4.0 use lane 2, the one at 5.0 uses lane 1.
    int lane1 = 0;
    for (engine::Object* car : AllTagged("Enemy"))
        if (car->GetComponent<engine::BoxCollider>()->IsEnabled()) lane1 += LaneOf(*car) == 1;
    EXPECT_EQ(AllTagged("Enemy").size(), 1u);
    EXPECT_EQ(lane1, 1);
    EXPECT_FALSE(Shown("GameOver"));
}

// A pause keeps an effect's speed, look and music pitch together; its end returns to the mode's.
TEST_F(PickupsTest, SpeedEffectsLastThroughAPauseAndEndAtTheModesSpeed) {
    SettingsSystem::Instance().GameMode = GameModeId::NewGamePlus;
    const float mode = GameModes::Get(GameModeId::NewGamePlus).TimeMultiplier;
    Start({.pickups = "[" + Pickup("Nitro", 0.3f, 3) + "," + Pickup("Timeshift", 6, 2) + "]"});
    ASSERT_TRUE(Scale(mode));

    ASSERT_TRUE(FramesUntil([&] { return Scale(2.5f); }, 200)) << "nitro";
    EXPECT_TRUE(Car().NitroActive);
    Click("PauseButton");
    EXPECT_TRUE(Scale(0));
    Frames(300);
    EXPECT_TRUE(Car().NitroActive) << "a paused game counts nothing";
    Click("ResumeButton");
    EXPECT_TRUE(Scale(2.5f)) << "resuming goes on at the nitro's speed";
    EXPECT_TRUE(Car().NitroActive);
    EXPECT_TRUE(Shown("NitroFlame"));
    ASSERT_TRUE(FramesUntil([&] { return !Car().NitroActive; }, 300));
    EXPECT_TRUE(Scale(mode));

    ASSERT_TRUE(FramesUntil([&] { return Scale(0.5f); }, 600)) << "time-shift";
    EXPECT_EQ(Music(), 0.5f);
    EXPECT_TRUE(OverlayShown());
    Click("PauseButton");
    EXPECT_TRUE(Scale(0));
    Click("ResumeButton");
    EXPECT_TRUE(Scale(0.5f));
    EXPECT_EQ(Music(), 0.5f);
    EXPECT_TRUE(OverlayShown()) << "its timer goes on";
    ASSERT_TRUE(FramesUntil([&] { return !OverlayShown(); }, 300));
    EXPECT_TRUE(Scale(mode));
    EXPECT_EQ(Music(), 1.0f);
}

// The running effect shows its name and a bar that runs down; its end takes the badge away.
TEST_F(PickupsTest, TheRunningEffectShowsItsNameAndTimeLeft) {
    Start({.pickups = "[" + Pickup("Nitro", 0.3f, 2) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Car().NitroActive; }, 200));
    Frames(1);
    ASSERT_TRUE(Shown("EffectBadge"));
    EXPECT_EQ(Named("EffectName")->GetComponent<engine::Label>()->text, "NITRO");
    auto left = [&] {
        return Named("EffectCountdown")->GetComponent<engine::UIImage>()->fillAmount;
    };
    float last = left();
    EXPECT_GT(last, 0.9f);
    while (Car().NitroActive) {
        Frames(1);
        if (!Shown("EffectBadge")) break;
        EXPECT_LE(left(), last);
        last = left();
    }
    EXPECT_LT(last, 0.1f);
    Frames(2);
    EXPECT_FALSE(Shown("EffectBadge"));
}

// A second nitro while one runs adds its time to it: the first one's end does not cut it short.
TEST_F(PickupsTest, ASecondNitroExtendsTheFirst) {
    Start({.pickups = "[" + Pickup("Nitro", 0.3f, 2) + "," + Pickup("Nitro", 1.0f, 2) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Car().NitroActive; }, 200));
    const float began = engine::Time::SinceLoad();
    ASSERT_TRUE(FramesUntil([&] { return !Car().NitroActive; }, 600));
    // Both lasted, one after the other in one run of it: four scaled seconds.
    const float lasted = engine::Time::SinceLoad() - began;
    EXPECT_NEAR(lasted, 4, 0.1f);
    EXPECT_TRUE(Scale(1));
    EXPECT_FALSE(Shown("NitroFlame"));
}

TEST_F(PickupsTest, EachSpeedEffectsEndSetsTheModesSpeedWhateverStillRuns) {
    // The nitro row follows 0.7 seconds later, when about 2.3 of the time-shift's scaled seconds
    // are left. Nitro lasts five, so the time-shift ends first and both ends can be seen apart.
    Start({.pickups = "[" + Pickup("Timeshift", 0.3f, 6) + "," + Pickup("Nitro", 1.0f, 5) + "]"});
    // The time-shift lasts 3 scaled seconds, six real ones.
    ASSERT_TRUE(FramesUntil([&] { return Scale(0.5f); }, 200));
    ASSERT_TRUE(FramesUntil([&] { return Scale(2.5f); }, 300)) << "nitro on top";
    EXPECT_TRUE(OverlayShown());
    ASSERT_TRUE(FramesUntil([&] { return !OverlayShown(); }, 400));
    EXPECT_TRUE(Scale(1)) << "the time-shift's end drops the nitro's speed";
    EXPECT_TRUE(Car().NitroActive);
    EXPECT_EQ(Music(), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return !Car().NitroActive; }, 400));
    EXPECT_TRUE(Scale(1));
}

// The effect's value of 20 far exceeds the level time of 3, so its normal end cannot be what
// restores the pitch.
TEST_F(PickupsTest, ATimeshiftCutShortByTheLevelsEndLeavesNoTrackSlowed) {
    // The level ends under a long time-shift; the player goes to the menu and plays it again.
    Start({.levelTime = 3, .pickups = "[" + Pickup("Timeshift", 0.3f, 20) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Scale(0.5f); }, 200));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 600));
    Load("MainMenu");
    Frames(2);
    StartLevel("Level1");
    Frames(1);
    // A track that is not playing could show a pitch of 1 and prove nothing, so playback is
    // checked first.
    ASSERT_TRUE(AudioManager::Instance()->MusicPlayer(MusicNames::Level1)->IsPlaying());
    EXPECT_EQ(Music(), 1.0f);
}

TEST_F(PickupsTest, NitroLastsItsValueInScaledSeconds) {
    SettingsSystem::Instance().GameMode = GameModeId::NewGamePlus;
    Start({.pickups = "[" + Pickup("Nitro", 0.3f, 5) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Scale(2.5f); }, 200));
    // The predicate counts its own calls while the nitro lasts. About 120 are expected, and the
    // tolerance of 2.5 frames absorbs the extra call at either end.
    int frames = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ++frames;
            return !Car().NitroActive;
        },
        400));
    // 5 scaled seconds at 2.5 are 2 real ones, give or take a frame.
    EXPECT_NEAR(static_cast<float>(frames) * static_cast<float>(kFrame), 2.0f, 2.5f * kFrame);
    EXPECT_TRUE(Scale(1.2f));
}

TEST_F(PickupsTest, TeleportTakesTheCarOutOfPlayForItsTime) {
    for (const bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "sounds on" : "sounds off");
        SettingsSystem::Instance().SoundsEnabled = sounds;
        // The enemy car drives through the car's place while it is away.
        Start({.enemies = "[" + Enemy(2.3f, 0, 8) + "]",
               .pickups = "[" + Pickup("Teleport", 0.3f, 4) + "]"});
        // Start rebuilds the level on each pass, so these are looked up again every time and not
        // kept across passes.
        engine::Object& car = Car().Owner();
        auto* box = car.GetComponent<engine::BoxCollider>();
        auto* hum = car.GetComponent<engine::AudioPlayer>();
        // The disabled collider marks the start of the absence, and its return, awaited further
        // down, the end.
        ASSERT_TRUE(FramesUntil([&] { return !box->IsEnabled(); }, 200));
        EXPECT_EQ(car.GetComponent<engine::Animator>()->CurrentState(), "TeleportIn");
        EXPECT_FALSE(hum->IsEnabled());
        Click("RightButton");
        EXPECT_EQ(Controls().CurrentLaneId, 0) << "no lane changes while away";

        ASSERT_TRUE(FramesUntil([&] { return box->IsEnabled(); }, 300));
        EXPECT_FALSE(Shown("GameOver")) << "the enemy car found nothing to hit";
        EXPECT_EQ(car.GetComponent<engine::Animator>()->CurrentState(), "TeleportOut");
        // The hum goes silent in both passes but may come back only when sounds are on;
        // re-enabling it regardless would fail the second pass.
        EXPECT_EQ(hum->IsEnabled(), sounds);
        // One click has to give lane 1. Had the earlier click been stored while the car was away,
        // this one would lead to lane 2.
        Click("RightButton");
        EXPECT_EQ(Controls().CurrentLaneId, 1);
    }
}

TEST_F(PickupsTest, MoneyIsTruncatedAndPaidWithTheLevelReward) {
    // Each row's value, truncated toward zero, sums to what the level adds to its reward.
    const float values[] = {9.9f, 30.5f, 0.75f};
    int32_t expected = 0;
    std::string rows;
    for (size_t i = 0; i < std::size(values); ++i) {
        expected += static_cast<int32_t>(std::trunc(values[i]));
        rows += (i ? "," : "") + Pickup("Money", 0.3f + 0.4f * static_cast<float>(i), values[i]);
    }
    Start({.levelTime = 4, .pickups = "[" + rows + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 60 * 6));
    EXPECT_EQ(Find<World>()->MoneyCollected, expected);
    EXPECT_EQ(SaveSystem::Instance().Money,
              Find<World>()->MoneyReward + expected + StarBonusPaid());
}

// A collected coin shows its worth, "+N$", which flies into the money counter and goes.
TEST_F(PickupsTest, ACollectedCoinsWorthFliesToTheCounter) {
    Start({.pickups = "[" + Pickup("Money", 0.3f, 12.7f) + "]"});
    ASSERT_TRUE(FramesUntil([&] { return Find<World>()->MoneyCollected > 0; }, 300));
    ASSERT_TRUE(Shown("MoneyFloat"));
    EXPECT_EQ(Named("MoneyFloat")->GetComponent<engine::Label>()->text,
              "+" + std::to_string(Find<World>()->MoneyCollected) + "$");
    const engine::Vec2 counter =
        Named("MoneyCollected")->GetComponent<engine::UIRect>()->CanvasRect().Centre();
    auto distance = [&] {
        const engine::Vec2 at =
            Named("MoneyFloat")->GetComponent<engine::UIRect>()->CanvasRect().Centre();
        return (at - counter).Length();
    };
    const float start = distance();
    float closest = start;
    while (Shown("MoneyFloat")) {
        closest = std::min(closest, distance());
        Frames(1);
    }
    EXPECT_LT(closest, 0.15f * start);
}

TEST_F(PickupsTest, MoneyTruncatesTowardZeroAndNeverWraps) {
    Start({.pickups = "[" + Pickup("Money", 0.1f, 1) + "]"});
    // The pickup is caught soon after it spawns, before it reaches the car, so the test can
    // trigger it by hand.
    ASSERT_TRUE(FramesUntil([&] { return Tagged("Pickup") != nullptr; }, 60));
    auto* pickup = Tagged("Pickup")->GetComponent<MoneyPickup>();
    World& world = *Find<World>();
    struct Case {
        int32_t before;
        float value;
        int32_t after;
    };
    // Truncation takes -2.5 to -2, where rounding down would give -3. Adding 1e9 to 2147483000
    // passes the 32-bit maximum and stops at 2147483647, and a NaN adds nothing.
    for (const Case& c : {Case{0, 9.9f, 9}, Case{0, -2.5f, -2}, Case{5, 0.99f, 5},
                          Case{2147483000, 1e9f, 2147483647}, Case{0, NAN, 0}}) {
        world.MoneyCollected = c.before;
        pickup->Value = c.value;
        pickup->Trigger();
        EXPECT_EQ(world.MoneyCollected, c.after) << c.value;
    }
}

}  // namespace
}  // namespace vornix::testing
