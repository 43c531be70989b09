// The player car: dressed from the profile, the shield bubble, night levels, and contacts
// dispatched by tag with the hit rule.
#include <gtest/gtest.h>

#include <string>

#include "../scenes/LevelHarness.h"
#include "audio/AudioManager.h"
#include "core/SaveSystem.h"
#include "editor/LevelFile.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Platform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "traffic/MoneyPickup.h"
#include "traffic/ObstacleBase.h"
#include "traffic/PickupBase.h"
#include "traffic/SpawningEnemies.h"
#include "world/PauseMenu.h"
#include "world/Player.h"
#include "world/PlayerStaticData.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

// Trigger only counts, so touching one has no effect on the run. The count is static because the
// component belongs to an object of the level, while the test reads the total through the type
// alone.
struct CountingObstacle : Obstacle<CountingObstacle> {
    static inline int triggers = 0;
    void Trigger() override { ++triggers; }
};

// The pickup twin of CountingObstacle. Each has its own counter, so when both boxes touch the car
// in the same step the test can tell which contact was dispatched.
struct CountingPickup : Pickup<CountingPickup> {
    static inline int triggers = 0;
    void Trigger() override { ++triggers; }
};

class PlayerTest : public LevelHarness {
protected:
    // The counters are static and would carry over from one test to the next in the same process,
    // so each test starts them at zero.
    void SetUp() override {
        LevelHarness::SetUp();
        CountingObstacle::triggers = CountingPickup::triggers = 0;
    }
    Player& Car() { return *Find<Player>(); }
    engine::SpriteRenderer* Layer(const char* name) {
        return Named(name)->GetComponent<engine::SpriteRenderer>();
    }
    // A box with the tag right on the car (and its component); the contact comes with the next
    // fixed step.
    template <class C = void>
    engine::Object* Place(const std::string& tag) {
        // The box gets the car's own parent because its local position is copied from the car, and
        // equal local positions meet in the world only under the same parent.
        engine::Object* car = Named("Player");
        engine::Object* thing = Engine().CreateObject(tag + "Thing", car->Parent());
        thing->tag = tag;
        thing->transform.localPosition = car->transform.localPosition;
        // With the default C the box carries a tag and a collider but no behaviour. The constexpr
        // test drops the call for void, which could not be instantiated.
        if constexpr (!std::is_void_v<C>) thing->AddComponent<C>();
        thing->AddComponent<engine::BoxCollider>()->size = {1.5f, 3.0f};
        return thing;
    }
    // An enemy car from the level's own schedule, spawned and moved onto the car.
    engine::Object* PlaceEnemy() {
        auto& spawner = *Find<SpawningEnemies>();
        // A copy of the first row, so forcing lane 0 leaves the level's schedule as it was. The
        // schedule must not be empty here.
        SpawnEnemyRecord row = spawner.Enemies.front();
        row.Lane = 0;
        engine::Object* enemy = spawner.SpawnEnemyCar(row);
        // World position, unlike in Place: the spawner chooses the parent, so the car's local
        // position need not mean the same spot for the enemy.
        enemy->transform.SetPosition(Named("Player")->transform.Position());
        return enemy;
    }
    // Brings one thing into contact with the car and runs the frames the contact needs, so a
    // caller can check the outcome as soon as this returns. "Enemy" goes through the spawner to
    // get a full enemy car; other tags get a plain box.
    engine::Object* Touch(const std::string& tag) {
        engine::Object* thing = tag == "Enemy" ? PlaceEnemy() : Place(tag);
        Frames(2);
        return thing;
    }
};

TEST_F(PlayerTest, HitRule) {
    struct Case {
        const char* name;
        std::string tag;
        bool nitro, bubble, godMode, devBuild;
        bool gameOver, bubbleAfter, enemyBlownUp;
    };
    // Read together, the rows fix the order of the rules. Nitro comes first against enemies: with
    // nitro and a bubble the enemy blows up and the bubble stays. God mode comes before the
    // bubble: the police row with both, in a development build, keeps the bubble. The bubble is
    // spent only when neither applies, and without it the run ends.
    const Case cases[] = {
        {"enemy ends the run", "Enemy", false, false, false, false, true, false, false},
        {"police ends the run", "Police", false, false, false, false, true, false, false},
        {"nitro blows the enemy up, bubble stays", "Enemy", true, true, false, false, false, true,
         true},
        {"nitro does not help against police", "Police", true, false, false, false, true, false,
         false},
        {"bubble takes the police hit", "Police", false, true, false, false, false, false, false},
        {"bubble takes the enemy hit", "Enemy", false, true, false, false, false, false, false},
        {"god mode means nothing in a release build", "Enemy", false, false, true, false, true,
         false, false},
        {"god mode ignores enemies in a development build", "Enemy", false, false, true, true,
         false, false, false},
        {"god mode ignores police in a development build", "Police", false, true, true, true, false,
         true, false},
        {"god mode still rams under nitro", "Enemy", true, false, true, true, false, false, true},
        {"other tags do nothing", "Untagged", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Platform::SetDevelopmentBuild(c.devBuild);
        StartLevel("Level1");
        // Set after the start, because starting a level decides the bubble by itself and would
        // overwrite a value given earlier. God mode likewise is a field of the World found in the
        // started level.
        Car().NitroActive = c.nitro;
        Car().BubbleActive = c.bubble;
        Find<World>()->GodMode = c.godMode;
        engine::Object* thing = Touch(c.tag);
        // The run ends at the hit; its panel follows the crash moment.
        EXPECT_EQ(Find<PauseMenu>()->Crashed(), c.gameOver);
        EXPECT_EQ(Car().BubbleActive, c.bubbleAfter);
        // A blown-up enemy is recognised by its disabled collider. Only enemy rows are looked at,
        // so the last column has no effect for the other tags.
        if (c.tag == "Enemy") {
            EXPECT_EQ(!thing->GetComponent<engine::BoxCollider>()->IsEnabled(), c.enemyBlownUp);
        }
    }
}

// Once the level is completed the car drives off untouchable: the money on screen is the money
// saved, and no crash opens over the completed screen.
TEST_F(PlayerTest, ACompletedLevelCanNoLongerCrashOrCollect) {
    // The 7 is put into the World during play, so the completion pays it out; the saved amount is
    // then read back from the stored profile as the reference.
    PlayToCompletion("Level1", [](World& w) { w.MoneyCollected = 7; });
    const int32_t saved = SaveSystem::LoadProfile()->Money;
    engine::Object* coin = Place<MoneyPickup>("Pickup");
    // A value well away from zero makes a wrongly collected coin visible: the counter would read
    // 57 instead of 7.
    coin->GetComponent<MoneyPickup>()->Value = 50;
    Frames(2);
    Touch("Police");
    Place("Enemy");
    // The game over panel follows a crash with a delay, so checking at once could miss it.
    Frames(30);
    EXPECT_TRUE(Shown("LevelCompleted"));
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_EQ(Find<World>()->MoneyCollected, 7);
    EXPECT_EQ(Named("MoneyCollectedText")->GetComponent<engine::Label>()->text, "7$");
    // Checked in the stored profile and in the live SaveSystem, since either could change without
    // the other.
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, saved);
    EXPECT_EQ(SaveSystem::Instance().Money, saved);
}

// The engine sounds faster as the road runs faster: a faster mode or an effect raises its pitch.
TEST_F(PlayerTest, EnginePitchRisesWithTheRoadsSpeed) {
    StartLevel("Level1");
    const auto* hum = Named("Player")->GetComponent<engine::AudioPlayer>();
    const float road = Find<World>()->ScrollSpeed;
    // Starting from zero makes the first comparison demand a positive pitch; after that each scale
    // must sound higher than the one before.
    float last = 0;
    for (const float scale : {0.5f, 1.0f, 1.7f, 2.5f}) {
        engine::Time::SetScale(scale);
        Frames(1);
        EXPECT_FLOAT_EQ(hum->pitch, Player::EnginePitch(road * scale)) << scale;
        EXPECT_GT(hum->pitch, last) << scale;
        last = hum->pitch;
    }
    // At scale 0 the road's speed is 0 too, yet the pitch must stay at the value for 2.5 and not
    // fall to EnginePitch(0).
    engine::Time::SetScale(0);  // paused: the pitch stays
    Frames(1);
    EXPECT_EQ(hum->pitch, last);
}

TEST_F(PlayerTest, BubbleBreaksOnceThenTheNextHitEndsTheRun) {
    // The purchase has to be in the save before the level starts, because the start is what raises
    // the bubble.
    SaveSystem::Instance().ShieldPurchased = true;
    StartLevel("Level1");
    ASSERT_TRUE(Car().BubbleActive);
    ASSERT_TRUE(Shown("Bubble"));
    Touch("Police");
    EXPECT_FALSE(Car().BubbleActive);
    EXPECT_FALSE(Shown("Bubble"));
    EXPECT_FALSE(Shown("GameOver"));
    // Keeps the two hits well apart, so the second one is a contact of its own, met without a
    // bubble.
    Frames(120);
    Touch("Police");
    EXPECT_TRUE(Find<PauseMenu>()->Crashed());
}

TEST_F(PlayerTest, PickupsAlwaysTriggerObstaclesNotInGodMode) {
    struct Case {
        bool godMode, devBuild;
        int obstacleTriggers;
    };
    // God mode holds back the obstacle only together with a development build: god mode in a
    // release build still gives one trigger, and both together give none. The pickup count is 1 in
    // all three cases.
    for (const Case c : {Case{false, false, 1}, Case{true, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << "god " << c.godMode << " dev " << c.devBuild);
        // SetUp runs once for the whole test, so every case has to clear the counts itself.
        CountingObstacle::triggers = CountingPickup::triggers = 0;
        engine::Platform::SetDevelopmentBuild(c.devBuild);
        StartLevel("Level1");
        Find<World>()->GodMode = c.godMode;
        Place<CountingPickup>("Pickup");
        Place<CountingObstacle>("Obstacle");
        Frames(2);
        EXPECT_EQ(CountingPickup::triggers, 1);
        EXPECT_EQ(CountingObstacle::triggers, c.obstacleTriggers);
        EXPECT_FALSE(Shown("GameOver"));
    }
}

TEST_F(PlayerTest, DressedFromTheProfile) {
    // The profile is filled in before the start, when the car is dressed. Model and decal numbers
    // go into the sprite names: model 3 with decal 2 gives "car3_decal2". The profile colours have
    // three channels and arrive on the layers with alpha 1.
    CarData& car = SaveSystem::Instance().Car;
    car.CarModel = 3;
    car.DecalModel = 2;
    car.Color = {0.9f, 0.1f, 0.2f};
    car.DecalColor = {0.1f, 0.2f, 0.8f};
    StartLevel("Level1");
    EXPECT_EQ(Layer("PlayerColor")->sprite->name, "car3_color");
    EXPECT_EQ(Layer("PlayerColor")->color, (engine::Color{0.9f, 0.1f, 0.2f, 1}));
    EXPECT_EQ(Layer("PlayerNoColor")->sprite->name, "car3_nocolor");
    EXPECT_EQ(Layer("PlayerDecal")->sprite->name, "car3_decal2");
    EXPECT_EQ(Layer("PlayerDecal")->color, (engine::Color{0.1f, 0.2f, 0.8f, 1}));
}

// With no decal chosen in the profile the layer keeps an empty sprite and the neutral white tint.
TEST_F(PlayerTest, NoDecalLeavesTheDecalLayerAlone) {
    StartLevel("Level1");
    EXPECT_EQ(Layer("PlayerDecal")->sprite, nullptr);
    EXPECT_EQ(Layer("PlayerDecal")->color, engine::Color::White());
}

TEST_F(PlayerTest, NightLevelsGreyThePaintAndDecal) {
    CarData& car = SaveSystem::Instance().Car;
    // Pure red tells replacing from darkening: red multiplied by the grey would be {0.179, 0, 0},
    // while the test expects equal channels. The decal is needed because without one its layer is
    // left alone and stays white.
    car.Color = {1, 0, 0};
    car.DecalModel = 1;
    // Searches the level definitions for a dark level instead of naming one, so the test does not
    // depend on which level that is.
    const std::string scene =
        FirstLevelWhere([](const LevelDefinition& level) { return level.Darkness; });
    ASSERT_FALSE(scene.empty()) << "no night level";
    StartLevel(scene);
    ASSERT_TRUE(Find<World>()->Darkness);
    EXPECT_TRUE(Shown("DarknessOverlay"));
    const engine::Color grey{0.179f, 0.179f, 0.179f, 1};
    EXPECT_EQ(Layer("PlayerColor")->color, grey);
    EXPECT_EQ(Layer("PlayerDecal")->color, grey);
}

TEST_F(PlayerTest, OneTimeShieldLastsOneStartThePermanentOneEvery) {
    // A static flag, so it outlives the loading of a level. The first start spends it: the bubble
    // is up and the flag is false again, which leaves the second start without a bubble.
    PlayerStaticData::BubbleUnlocked = true;
    StartLevel("Level1");
    EXPECT_TRUE(Car().BubbleActive);
    EXPECT_FALSE(PlayerStaticData::BubbleUnlocked);
    StartLevel("Level1");
    EXPECT_FALSE(Car().BubbleActive);
    EXPECT_FALSE(Shown("Bubble"));

    // The purchase is not used up by a start, so the same setting must raise the bubble in both
    // levels.
    SaveSystem::Instance().ShieldPurchased = true;
    for (const char* level : {"Level1", "Level2"}) {
        StartLevel(level);
        EXPECT_TRUE(Car().BubbleActive) << level;
        EXPECT_TRUE(Shown("Bubble")) << level;
    }
}

TEST_F(PlayerTest, ContactsPlayTheirSounds) {
    struct Case {
        std::string tag;
        bool nitro, bubble;
        const char* sound;
    };
    for (const Case& c :
         {Case{"Enemy", true, false, "Bomb"}, Case{"Police", false, true, "ShieldBreak"},
          Case{"Enemy", false, false, "Crash"}}) {
        SCOPED_TRACE(c.sound);
        StartLevel("Level1");
        Car().NitroActive = c.nitro;
        Car().BubbleActive = c.bubble;
        // Checked before the contact as well, so a sound still playing from an earlier case cannot
        // pass for the one this contact should start.
        EXPECT_FALSE(AudioManager::Instance()->SoundPlayer(c.sound)->IsPlaying());
        Touch(c.tag);
        EXPECT_TRUE(AudioManager::Instance()->SoundPlayer(c.sound)->IsPlaying());
    }
}

}  // namespace
}  // namespace vornix::testing
