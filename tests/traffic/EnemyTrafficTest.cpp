// Enemy traffic in a real level-like scene: schedule timing by scaled fixed time, placement,
// colours, pauses, leaving the view, blowing up, and the templates themselves.
#include <gtest/gtest.h>

#include "../records/TempDataDir.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "traffic/EnemyCar.h"
#include "traffic/EnemyTemplates.h"
#include "traffic/SpawningEnemies.h"
#include "world/World.h"

namespace vornix {
namespace {

using engine::Object;

// Counts the contacts its object gets.
class Probe : public engine::Behaviour<Probe> {
public:
    void OnTrigger(engine::BoxCollider&) override { ++contacts; }
    int contacts = 0;
};

struct Row {
    const char* car;
    float time;
    int lane;
    float speed;
    engine::Color color;
};

class EnemyTrafficTest : public testing::TempDataDir {
protected:
    void SetUp() override {
        TempDataDir::SetUp();
        engine.RegisterScene("Road", [this](engine::Engine& e) {
            e.CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = 10;
            e.CreateObject("World")->AddComponent<World>()->IsLevelEditor = levelEditor;
            Object* lanes = e.CreateObject("Lanes");
            for (int i = 0; i < 4; ++i) {
                Object* lane = e.CreateObject("Lane" + std::to_string(i), lanes);
                lane->transform.localPosition = {-4.5f + 3.0f * static_cast<float>(i), 0, 0};
            }
            // An inactive lane does not count: lane id 2 is the fourth child.
            lanes->Child(2)->SetActive(false);
            const EnemyTemplates cars = BuildEnemyTemplates(e, engineSound);
            auto* spawner = e.CreateObject("Enemies")->AddComponent<SpawningEnemies>();
            for (const Row& r : rows)
                spawner->Enemies.push_back({*cars.Find(r.car), r.time, r.lane, r.speed, r.color});
        });
    }

    // Loads the scene, runs its start steps frozen, then lets time run at `scale`.
    SpawningEnemies& Start(float scale = 1) {
        engine.LoadSceneNow("Road");
        engine.Frame(0.02);
        engine::Time::SetScale(scale);
        return *engine.Find<SpawningEnemies>();
    }
    // Frames of 0.02 s of real time: one fixed step each at time scale 1.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02);
    }
    std::vector<Object*> Cars() { return engine.FindAllByTag("Enemy"); }
    Object& Lane(int index) { return *engine.FindByName("Lane" + std::to_string(index)); }
    static engine::Color Tint(const Object& car) {
        return car.FindChild("Color")->GetComponent<engine::SpriteRenderer>()->color;
    }

    bool levelEditor = false;
    std::shared_ptr<const engine::AudioClip> engineSound;
    std::vector<Row> rows;
    engine::Engine engine;
};

constexpr engine::Color kRed{1, 0, 0, 0.25f};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 0};

// The spawner's clock after n fixed steps, summed as it sums them.
float StepsTime(int n) {
    float t = 0;
    for (int i = 0; i < n; ++i) t += static_cast<float>(engine::TimeState::kFixedStep);
    return t;
}

TEST_F(EnemyTrafficTest, DueCarEntersJustAboveTheViewInItsLaneAndColour) {
    rows = {{"truck2", 0.5f, 2, 3, kBlue}, {"enemy1", 0, 0, 5, kRed}};
    SpawningEnemies& spawner = Start();
    Run(1);
    ASSERT_EQ(Cars().size(), 1u);
    Object& car = *Cars()[0];
    EXPECT_EQ(car.Parent(), &Lane(0));
    // Camera size 10 plus half the collider's own height (3.0 for cars), moved on by one frame.
    EXPECT_FLOAT_EQ(car.transform.localPosition.x, 0);
    EXPECT_NEAR(car.transform.Position().y, 11.5f, 5 * 0.02f + 1e-4f);
    EXPECT_EQ(car.GetComponent<EnemyCar>()->Speed, 5);
    EXPECT_EQ(Tint(car), (engine::Color{1, 0, 0, 1}));
    // Sorted at start; the row keeps the alpha the spawn gave it.
    EXPECT_STREQ(spawner.Enemies[0].CarModel->name.c_str(), "enemy1");
    EXPECT_EQ(spawner.Enemies[0].Color.a, 1);

    Run(23);  // 24 steps: 0.48 s
    EXPECT_EQ(Cars().size(), 1u);
    Run(2);
    ASSERT_EQ(Cars().size(), 2u);
    Object& truck = *Cars()[1];
    EXPECT_EQ(truck.Parent(), &Lane(3));  // lane id 2: the third active lane
    EXPECT_NEAR(truck.transform.localPosition.y, 10 + 4.6f / 2, 2 * 3 * 0.02f + 1e-4f);
    EXPECT_EQ(Tint(truck), (engine::Color{0, 0, 1, 1}));
}

TEST_F(EnemyTrafficTest, ScheduleRunsOnScaledTime) {
    rows = {{"enemy2", 1.0f, 1, 4, kGreen}};
    Start(0);
    Run(100);  // frozen: no fixed steps at all
    EXPECT_TRUE(Cars().empty());

    engine::Time::SetScale(2.5f);  // nitro
    Run(19);                       // 0.95 s of level time
    EXPECT_TRUE(Cars().empty());
    Run(2);
    ASSERT_EQ(Cars().size(), 1u);

    // Frozen again, the car stands still.
    engine::Time::SetScale(0);
    const float y = Cars()[0]->transform.Position().y;
    Run(50);
    EXPECT_EQ(Cars()[0]->transform.Position().y, y);
}

TEST_F(EnemyTrafficTest, RowsDueTogetherComeInOneStepInSceneOrder) {
    rows = {{"enemy3", 1, 0, 4, kRed},
            {"enemy4", 1, 0, 4, kGreen},
            {"enemy5", 1, 0, 4, kBlue},
            {"enemy6", -3, 1, 4, kGreen}};
    Start();
    Run(1);  // a row at or below zero time is due in the first step
    EXPECT_EQ(Cars().size(), 1u);
    Run(48);
    EXPECT_EQ(Lane(0).ChildCount(), 0);
    Run(2);
    ASSERT_EQ(Lane(0).ChildCount(), 3);
    EXPECT_EQ(Lane(0).Child(0)->name, "enemy3");
    EXPECT_EQ(Lane(0).Child(1)->name, "enemy4");
    EXPECT_EQ(Lane(0).Child(2)->name, "enemy5");
}

TEST_F(EnemyTrafficTest, RowsDueDuringAPauseAreDroppedForGood) {
    // Due exactly when the pause ends (not strictly after it), then one step later.
    rows = {{"enemy1", 0.1f, 0, 4, kRed},
            {"enemy2", StepsTime(10), 1, 4, kRed},
            {"enemy3", StepsTime(11), 2, 4, kRed}};
    SpawningEnemies& spawner = Start();
    spawner.PauseSpawning(StepsTime(10));
    Run(10);
    EXPECT_TRUE(Cars().empty());
    Run(1);
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(Cars()[0]->name, "enemy3");
    Run(100);
    EXPECT_EQ(Cars().size(), 1u);
}

TEST_F(EnemyTrafficTest, LaterShorterPauseReplacesTheLongerOne) {
    // PauseSpawning(5) at 10 s, then PauseSpawning(1) at 11 s: the pause ends at 12 s, not 15 s.
    rows = {{"enemy1", 11.5f, 0, 20, kRed}, {"enemy2", 12.5f, 1, 20, kRed}};
    SpawningEnemies& spawner = Start();
    Run(500);
    spawner.PauseSpawning(5);
    Run(50);
    spawner.PauseSpawning(1);
    Run(200);
    // The cars leave the view fast at speed 20; a spawned row shows it by its alpha set to 1.
    EXPECT_EQ(spawner.Enemies[0].Color.a, kRed.a);  // 11.5 s: inside the pause
    EXPECT_EQ(spawner.Enemies[1].Color.a, 1);       // 12.5 s: after it
}

TEST_F(EnemyTrafficTest, RowWithoutItsLaneCostsOnlyThatCar) {
    // Three active lanes: ids 0 to 2.
    rows = {{"enemy1", 0, 3, 4, kRed}, {"enemy2", 0, -1, 4, kRed}, {"enemy3", 0, 2, 4, kRed}};
    engine::Log::ClearCapture();
    Start();
    Run(1);
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(Cars()[0]->name, "enemy3");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Enemy car due at 0 s: no lane 3"), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "no lane -1"), 1);
}

TEST_F(EnemyTrafficTest, CarLeavesOnceItsTopEdgeReachesTheBottomOfTheView) {
    SpawningEnemies& spawner = Start();
    const EnemyTemplates cars = BuildEnemyTemplates(engine);
    // Placed against its collider's own size: the truck's is 4.6 high.
    SpawnEnemyRecord truckRow{*cars.Find("truck3"), 0, 0, 0, kGreen};
    const Object* truck = spawner.SpawnEnemyCar(truckRow);
    EXPECT_EQ(truck->transform.localPosition, (engine::Vec3{0, 10 + 4.6f / 2, 0}));

    const auto make = [&](float y) {
        SpawnEnemyRecord row{*cars.Find("enemy1"), 0, 1, 0, kGreen};
        Object* car = spawner.SpawnEnemyCar(row);
        car->transform.SetPosition({0, y, 0});
        return car;
    };
    // Speed 0: the cars stay where they are put. Top edge = y + 1.5.
    engine::Handle<Object> atEdge = make(-11.5f);
    engine::Handle<Object> above = make(-11.49f);
    Run(1);
    EXPECT_FALSE(atEdge);
    EXPECT_TRUE(above);

    // A moving car goes by itself.
    above->GetComponent<EnemyCar>()->Speed = 5;
    Run(1);
    EXPECT_FALSE(above);
}

TEST_F(EnemyTrafficTest, StoppedCarsAndEditorCarsStayBelowTheView) {
    for (const bool editor : {false, true}) {
        levelEditor = editor;
        rows = {{"enemy1", 0, 0, 30, kRed}, {"enemy2", 0, 1, 30, kRed}};
        Start();
        Run(2);
        ASSERT_EQ(Cars().size(), 2u);
        EnemyCar& stopped = *Cars()[0]->GetComponent<EnemyCar>();
        stopped.IsScrolling = false;
        stopped.Owner().transform.SetPosition({0, -40, 0});
        Run(100);  // the other one has driven 60 units down
        EXPECT_EQ(stopped.Owner().transform.Position().y, -40);
        EXPECT_EQ(Cars().size(), editor ? 2u : 1u) << "editor " << editor;
    }
}

TEST_F(EnemyTrafficTest, BlownUpCarTouchesNothingAndGoesWhenTheExplosionEnds) {
    rows = {{"enemy1", 0, 0, 5, kRed}, {"enemy2", 0, 1, 5, kRed}};
    Start();
    // A probe on each of the two lanes, in the cars' way.
    for (int lane : {0, 1}) {
        Object* probe = engine.CreateObject("Probe", &Lane(lane));
        probe->AddComponent<engine::BoxCollider>()->size = {1, 1};
        probe->AddComponent<Probe>();
        // The cars' lower edge (10 at the start, 5 units a second) reaches it after 0.5 s.
        probe->transform.localPosition = {0, 7, 0};
    }
    Run(1);
    ASSERT_EQ(Cars().size(), 2u);
    engine::Handle<Object> bombed = Cars()[0];
    bombed->GetComponent<EnemyCar>()->BombIt();
    EXPECT_FALSE(bombed->GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_EQ(bombed->GetComponent<engine::Animator>()->CurrentState(), "Explosion");

    Run(29);  // 0.58 s of the 0.6 s explosion: still there, still driving, over the probe
    ASSERT_TRUE(bombed);
    EXPECT_LT(bombed->transform.Position().y, 9.0f);
    Run(2);
    EXPECT_FALSE(bombed);
    EXPECT_EQ(Lane(0).FindChild("Probe")->GetComponent<Probe>()->contacts, 0);
    EXPECT_EQ(Lane(1).FindChild("Probe")->GetComponent<Probe>()->contacts, 1);
}

TEST_F(EnemyTrafficTest, CarEngineSoundFollowsTheSoundSwitch) {
    engineSound = std::make_shared<engine::SampleClip>("EnemyEngine", 44100, 1,
                                                       std::vector<float>(4410, 0.1f));
    for (const bool sounds : {true, false}) {
        SettingsSystem::Instance().SoundsEnabled = sounds;
        rows = {{"truck1", 0, 0, 4, kRed}};
        Start();
        Run(1);
        ASSERT_EQ(Cars().size(), 1u);
        // Silent from the moment it appears until its start step has read the switch.
        const auto* sound = Cars()[0]->GetComponent<engine::AudioPlayer>();
        EXPECT_FALSE(sound->IsPlaying());
        Run(1);
        EXPECT_EQ(sound->IsEnabled(), sounds);
        EXPECT_EQ(sound->IsPlaying(), sounds);
        EXPECT_TRUE(sound->loop);
    }
}

TEST_F(EnemyTrafficTest, EveryTemplateHasThePartsTheSpawnerNeeds) {
    engine.RegisterScene("Templates", [](engine::Engine& e) {
        const EnemyTemplates cars = BuildEnemyTemplates(e);
        ASSERT_EQ(cars.Count(), 9);
        for (const auto& [name, handle] : cars) {
            const Object& car = *handle;
            EXPECT_EQ(car.name, name);
            EXPECT_EQ(car.tag, "Enemy");
            EXPECT_NE(car.GetComponent<EnemyCar>(), nullptr);
            EXPECT_NE(car.GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_NE(car.GetComponent<engine::AudioPlayer>(), nullptr);
            const auto* animator = car.GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_TRUE(animator->HasState("Explosion"));
            EXPECT_EQ(animator->layers[0].defaultState, "Drive") << name;
            for (const char* layer : {"Color", "NoColor"}) {
                const Object* part = car.FindChild(layer);
                ASSERT_NE(part, nullptr) << name << " " << layer;
                const auto* sprite = part->GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(sprite, nullptr);
                EXPECT_NE(sprite->sprite, nullptr) << name << " " << layer;
            }
        }
        EXPECT_FALSE(cars.Contains("police"));
    });
    engine.LoadSceneNow("Templates");
}

}  // namespace
}  // namespace vornix
