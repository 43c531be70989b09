// The level editor scene driven by scripted keys and clicks: lane layouts, adding and deleting
// cars, playing forwards and backwards, and the level files it saves and loads.
#include "editor/LevelEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../records/MonoPeer.h"
#include "../records/PeerCases.h"
#include "../scenes/LevelHarness.h"
#include "editor/DebugClock.h"
#include "editor/EditorSaveSystem.h"
#include "editor/EditorScrollScript.h"
#include "editor/EditorSpawningEnemies.h"
#include "editor/EditorWorld.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "scenes/LevelScene.h"
#include "world/Player.h"

namespace vornix {
namespace {

class LevelEditorTest : public testing::LevelHarness {
protected:
    void Open() {
        Load("LevelEditor");
        Frames(1);
        ASSERT_NE(Editor(), nullptr);
    }
    // Chooses the lanes on the initial screen and creates the road.
    void CreateRoad(const std::string& lanesButton) {
        Click(lanesButton);
        Click("CreateButtonButton");
    }
    LevelEditor* Editor() const { return Find<LevelEditor>(); }
    EditorSpawningEnemies& Spawner() const { return *Editor()->Enemies.Get(); }
    std::vector<engine::Object*> Cars() { return Engine().FindAllByTag("Enemy"); }
    std::string Text(const std::string& name) const {
        const engine::Object* o = Named(name);
        return o ? o->GetComponent<engine::Label>()->text : "<" + name + " not shown>";
    }
    std::optional<LevelData> Backup() const {
        return EditorSaveSystem::Load(LevelEditor::kBackupName);
    }
    bool RunClockUntil(float seconds) {
        return FramesUntil([&] { return Editor()->TimeElapsed >= seconds; }, 1200);
    }
    // The loaded level is in the editor: lanes, road speed and every row, mapped by name.
    void ExpectLoaded(const LevelData& expected) {
        LevelEditor& editor = *Editor();
        const engine::Object* lanes = Named("Lanes");
        ASSERT_EQ(lanes->ChildCount(), expected.NoOfLanes);
        for (int i = 0; i < expected.NoOfLanes; ++i) {
            EXPECT_EQ(lanes->Child(i)->name, "Lane" + std::to_string(i + 1));
            EXPECT_FLOAT_EQ(lanes->Child(i)->transform.localPosition.x,
                            (static_cast<float>(i) - 0.5f * (expected.NoOfLanes - 1)) * kLaneWidth);
        }
        EXPECT_EQ(editor.World->ScrollSpeed, expected.WorldSpeed);
        EXPECT_EQ(editor.Scrollables->Speed, expected.WorldSpeed);
        const auto& rows = Spawner().Enemies;
        ASSERT_EQ(rows.size(), expected.Enemies.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const EnemyDataRecord& want = expected.Enemies[i];
            ASSERT_NE(rows[i].CarModel.Get(), nullptr);
            EXPECT_EQ(rows[i].CarModel->name, want.CarModelId);
            EXPECT_EQ(rows[i].SpawnTime, want.SpawnTime);
            EXPECT_EQ(rows[i].Lane, want.Lane);
            EXPECT_EQ(rows[i].Speed, want.Speed);
            EXPECT_EQ(rows[i].Color,
                      (engine::Color{want.Color[0], want.Color[1], want.Color[2], 1}));
        }
        std::vector<float> times;
        for (const auto& row : editor.ExportEnemiesObject->Enemies) times.push_back(row.SpawnTime);
        EXPECT_EQ(times.size(), rows.size());
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    }
};

TEST_F(LevelEditorTest, EachLaneLayoutBuildsItsRoad) {
    struct Case {
        const char* button;
        std::vector<float> x;  // in lane widths
        const char* tilemap;
    };
    const std::vector<Case> cases = {
        {"SetTwoLanesButton", {-0.5f, 0.5f}, "TwoLanesTilemap"},
        {"SetThreeLanesButton", {-1, 0, 1}, "ThreeLanesTilemap"},
        {"SetFourLanesButton", {-1.5f, -0.5f, 0.5f, 1.5f}, "FourLanesTilemap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open();
        CreateRoad(c.button);
        EXPECT_FALSE(Shown("InitialScreenUi"));
        const engine::Object* lanes = Named("Lanes");
        ASSERT_EQ(lanes->ChildCount(), static_cast<int>(c.x.size()));
        ASSERT_EQ(Editor()->World->Lanes.size(), c.x.size());
        for (size_t i = 0; i < c.x.size(); ++i) {
            const engine::Object* lane = lanes->Child(static_cast<int>(i));
            EXPECT_EQ(lane->name, "Lane" + std::to_string(i + 1));
            EXPECT_EQ(Editor()->World->Lanes[i].Get(), lane);
            EXPECT_FLOAT_EQ(lane->transform.localPosition.x, c.x[i] * kLaneWidth);
        }
        for (const char* map : {"TwoLanesTilemap", "ThreeLanesTilemap", "FourLanesTilemap"})
            EXPECT_EQ(Shown(map), std::string(map) == c.tilemap) << map;
        EXPECT_EQ(Find<Player>()->Owner().Parent(), lanes->Child(0));

        // A third lane's key and button exist only on a road with three lanes or more.
        const bool third = c.x.size() >= 3;
        EXPECT_EQ(Shown("AddCarOnLane3Button"), third);
        Input("tap 3");
        EXPECT_EQ(Editor()->IsCarAddModalActive, third);
        if (third) {
            EXPECT_EQ(Editor()->CarLane(), 2);
            EXPECT_EQ(Editor()->CarSpeed(), Editor()->World->ScrollSpeed);
            EXPECT_NE(Editor()->SelectedModel(), nullptr);
        }
    }
}

TEST_F(LevelEditorTest, CreatingTheRoadNeedsALaneChoice) {
    Open();
    Click("CreateButtonButton");
    EXPECT_TRUE(Shown("InitialScreenUi"));
    EXPECT_TRUE(Editor()->World->Lanes.empty());
    EXPECT_FALSE(Editor()->Status().empty());
    Input("tap 1");
    EXPECT_FALSE(Editor()->IsCarAddModalActive);
}

TEST_F(LevelEditorTest, ConfirmedCarJoinsTheLevelAtTheClockTime) {
    Open();
    CreateRoad("SetThreeLanesButton");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(1.0f));
    Input("tap 2");
    LevelEditor& editor = *Editor();
    ASSERT_TRUE(editor.IsCarAddModalActive);
    EXPECT_TRUE(Shown("AddEnemyCarUi"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    // Three small steps from the road speed; the label rounds away the float error.
    ASSERT_EQ(editor.World->ScrollSpeed, 5.0f);
    ASSERT_EQ(Text("ScrollSpeedValue"), "5");
    for (int i = 0; i < 3; ++i) Input("tap Right");
    EXPECT_EQ(Text("SpeedValue"), "5.3");
    Input("tap W");
    const engine::Object* model = editor.SelectedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name.rfind("truck", 0), 0u);

    const float clock = editor.TimeElapsed;
    Input("tap Return");
    EXPECT_FALSE(editor.IsCarAddModalActive);
    EXPECT_FALSE(Shown("AddEnemyCarUi"));
    ASSERT_EQ(Spawner().Enemies.size(), 1u);
    const SpawnEnemyRecord& row = Spawner().Enemies[0];
    EXPECT_EQ(row.SpawnTime, clock);
    EXPECT_EQ(row.Lane, 1);
    EXPECT_EQ(row.Speed, 5.0f + 0.1f + 0.1f + 0.1f);
    EXPECT_EQ(row.CarModel.Get(), model);
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->Parent()->name, "Lane2");

    const auto backup = Backup();
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(backup->LevelName, "New Level");
    EXPECT_EQ(backup->NoOfLanes, 3);
    ASSERT_EQ(backup->Enemies.size(), 1u);
    EXPECT_EQ(backup->Enemies[0].CarModelId, model->name);
    EXPECT_EQ(backup->Enemies[0].SpawnTime, clock);

    // Paused after adding, whatever it was before: not even the rewind key moves anything until
    // space is pressed.
    Frames(30);
    EXPECT_EQ(editor.TimeElapsed, clock);
    const float y = cars[0]->transform.Position().y;
    Input("press Down");
    Frames(30);
    EXPECT_EQ(editor.TimeElapsed, clock);
    EXPECT_EQ(cars[0]->transform.Position().y, y);
    Input("release Down");
}

TEST_F(LevelEditorTest, RandomColoursHaveAZeroAOneAndAnyChannel) {
    for (int i = 0; i < 200; ++i) {
        const engine::Color c = LevelEditor::RadomizeColor();
        std::vector<float> channels = {c.r, c.g, c.b};
        std::sort(channels.begin(), channels.end());
        EXPECT_EQ(channels[0], 0.0f);
        EXPECT_EQ(channels[2], 1.0f);
        EXPECT_GE(channels[1], 0.0f);
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST_F(LevelEditorTest, PlaysForwardSpawningOnceAndRewindsPastZero) {
    Load("LevelEditor");
    LevelEditor& editor = *Editor();
    // Rows of the scene, out of order: the spawner sorts them by time.
    SpawnEnemyRecord late{editor.EnemyCarModels[0], 5.0f, 0, 3.0f, {1, 0, 0, 1}};
    SpawnEnemyRecord early{editor.EnemyTruckModels[0], 2.0f, 1, 2.0f, {0, 1, 0, 1}};
    Spawner().Enemies = {late, early};
    Frames(1);
    CreateRoad("SetTwoLanesButton");
    Input("tap Space");

    ASSERT_TRUE(FramesUntil([&] { return Cars().size() == 1; }, 600));
    EXPECT_GE(editor.TimeElapsed, 2.0f);
    EXPECT_LT(editor.TimeElapsed, 2.0f + 1.5f / 60);
    EXPECT_EQ(Cars()[0]->Parent()->name, "Lane2");
    ASSERT_TRUE(FramesUntil([&] { return Cars().size() == 2; }, 600));
    EXPECT_GE(editor.TimeElapsed, 5.0f);

    // Held down: the clock, the road and every car run backwards, past 0.
    std::vector<float> heights;
    for (engine::Object* car : Cars()) heights.push_back(car->transform.Position().y);
    Input("press Down");
    ASSERT_TRUE(FramesUntil([&] { return editor.TimeElapsed < -0.5f; }, 600));
    EXPECT_TRUE(editor.Scrollables->isRewinding);
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 2u);
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_GT(cars[i]->transform.Position().y, heights[i]);
    Input("release Down");
    EXPECT_FALSE(editor.IsRewinding);

    // Forward again past both times: nothing is spawned twice.
    ASSERT_TRUE(RunClockUntil(6.0f));
    EXPECT_EQ(Cars().size(), 2u);

    // Paused with space, holding down runs backwards at full speed and stops again on release.
    Input("tap Space");
    EXPECT_EQ(engine::Time::Scale(), 0);
    Input("press Down");
    EXPECT_EQ(engine::Time::Scale(), 1);
    const float before = editor.TimeElapsed;
    Frames(10);
    EXPECT_LT(editor.TimeElapsed, before);
    Input("release Down");
    EXPECT_EQ(engine::Time::Scale(), 0);
}

TEST_F(LevelEditorTest, ClickingACarDeletesItsRowAndRewritesTheBackup) {
    Open();
    CreateRoad("SetThreeLanesButton");
    Input("tap 1");
    Click("ConfirmAddingCarButton");
    ASSERT_EQ(Spawner().Enemies.size(), 1u);
    ASSERT_EQ(Backup()->Enemies.size(), 1u);
    // Let it drive down into the view, clear of the screens' panels.
    Click("TogglePauseButton");
    Frames(150);
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    Click(cars[0]->name);
    Frames(1);
    EXPECT_TRUE(Cars().empty());
    EXPECT_TRUE(Spawner().Enemies.empty());
    EXPECT_TRUE(Backup()->Enemies.empty());
}

TEST_F(LevelEditorTest, LoadsABackupWithFourLanes) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, saved));
    Open();
    Click("LoadBackupButton");
    // Played before the road exists, its cars wait for their lanes.
    Input("tap Space");
    const float last =
        std::max_element(saved.Enemies.begin(), saved.Enemies.end(),
                         [](const auto& a, const auto& b) { return a.SpawnTime < b.SpawnTime; })
            ->SpawnTime;
    ASSERT_TRUE(RunClockUntil(last));
    EXPECT_TRUE(Cars().empty());
    Click("CreateButtonButton");
    Frames(1);
    EXPECT_EQ(Cars().size(), saved.Enemies.size());
    ExpectLoaded(saved);
    EXPECT_EQ(Text("ScrollSpeedValue"), "6.5");
}

TEST_F(LevelEditorTest, LoadingReplacesTheLevelAndAsksOverUnsavedWork) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save("Level1", saved));
    Open();
    Click("LoadLevelButton");
    Click("LoadLevelButton");
    EXPECT_FALSE(Editor()->IsAsking());
    EXPECT_EQ(Spawner().Enemies.size(), saved.Enemies.size());

    // A change is unsaved work: loading asks, and cancelling keeps it.
    Click("CreateButtonButton");
    Input("tap 1");
    Input("tap Return");
    ASSERT_EQ(Spawner().Enemies.size(), saved.Enemies.size() + 1);
    Click("LoadLevelButton");
    EXPECT_TRUE(Shown("QuestionUi"));
    Click("AnswerCancelButton");
    EXPECT_FALSE(Shown("QuestionUi"));
    EXPECT_EQ(Spawner().Enemies.size(), saved.Enemies.size() + 1);
    Click("LoadLevelButton");
    Click("AnswerYesButton");
    ExpectLoaded(saved);
}

TEST_F(LevelEditorTest, LoadingWhileEditingPlaysTheWholeLevelAgainOnItsLanes) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save("Level1", saved));
    Open();
    CreateRoad("SetTwoLanesButton");
    Input("tap 1");
    Input("tap Return");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(1.0f));
    ASSERT_EQ(Cars().size(), 1u);

    Click("LoadLevelButton");
    Click("AnswerYesButton");
    // Back at the start (the clock keeps running).
    EXPECT_LT(Editor()->TimeElapsed, 0.1f);
    Frames(1);
    const engine::Object* lanes = Named("Lanes");
    ASSERT_EQ(lanes->ChildCount(), saved.NoOfLanes);
    ASSERT_EQ(Editor()->World->Lanes.size(), static_cast<size_t>(saved.NoOfLanes));
    for (int i = 0; i < saved.NoOfLanes; ++i)
        EXPECT_EQ(Editor()->World->Lanes[static_cast<size_t>(i)].Get(), lanes->Child(i));
    ASSERT_EQ(Spawner().Enemies.size(), saved.Enemies.size());
    // The car of the old lanes went with them; every row comes again.
    float last = 0;
    for (const auto& row : Spawner().Enemies) last = std::max(last, row.SpawnTime);
    ASSERT_TRUE(RunClockUntil(last));
    Frames(1);
    EXPECT_EQ(Cars().size(), Spawner().Enemies.size());
}

TEST_F(LevelEditorTest, LoadsALevelFileOfTheReferenceSerializer) {
    VORNIX_REQUIRE_MONO();
    const std::string dir = testing::FreshTempDir("vornix-editor-peer");
    std::string out;
    ASSERT_EQ(testing::RunPeer({"write", "editor", dir}, &out), 0) << out;
    std::filesystem::copy_file(dir + "/mono-editor-backup.bin",
                               dataDir + "/" + LevelEditor::kBackupName + ".level");
    std::filesystem::remove_all(dir);
    Open();
    Click("LoadBackupButton");
    Click("CreateButtonButton");
    ExpectLoaded(testing::EditorLevelCases()[0].second);
}

TEST_F(LevelEditorTest, LevelNamingAnUnknownCarIsRefusedAndChangesNothing) {
    // Its cars are not the game's templates.
    const LevelData foreign = testing::LevelCases()[1].second;
    ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, foreign));
    Open();
    Click("LoadBackupButton");
    EXPECT_NE(Editor()->Status().find("\"Sedan\""), std::string::npos) << Editor()->Status();
    EXPECT_EQ(Named("Lanes")->ChildCount(), 0);
    EXPECT_TRUE(Spawner().Enemies.empty());
    EXPECT_EQ(*Backup(), foreign);
}

TEST_F(LevelEditorTest, SavesAndLoadsALevelUnderItsName) {
    Open();
    Click("NextLevelNameButton");
    EXPECT_EQ(Text("LevelNameText"), "Level2");
    CreateRoad("SetFourLanesButton");
    Input("tap 4");
    Input("tap Return");
    Click("SaveLevelButton");
    const auto saved = EditorSaveSystem::Load("Level2");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->LevelName, "Level2");
    EXPECT_EQ(saved->NoOfLanes, 4);
    ASSERT_EQ(saved->Enemies.size(), 1u);
    EXPECT_EQ(saved->Enemies[0].Lane, 3);

    Open();
    Click("PreviousLevelNameButton");
    EXPECT_EQ(Text("LevelNameText"), "Level30");
    Click("LoadLevelButton");
    EXPECT_NE(Editor()->Status().find("Level30.level not found"), std::string::npos);
    Click("NextLevelNameButton");
    Click("NextLevelNameButton");
    Click("LoadLevelButton");
    Click("CreateButtonButton");
    ExpectLoaded(*saved);
}

TEST_F(LevelEditorTest, DevelopmentMenusLeadIntoTheEditorAndBack) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development build" : "release build");
        engine::Platform::SetDevelopmentBuild(dev);
        Load("MainMenu");
        Frames(1);
        EXPECT_EQ(Shown("LevelEditorButton"), dev);
        if (!dev) continue;
        Click("LevelEditorButton");
        Frames(1);
        EXPECT_EQ(Engine().ActiveSceneName(), "LevelEditor");
        EXPECT_NE(Editor(), nullptr);
        Click("LeaveEditorButton");
        Frames(1);
        EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
    }
    engine::Platform::SetDevelopmentBuild(false);
}

TEST(DebugClock, ShowsMinutesSecondsAndHundredths) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "00:00:00"}, {75.25f, "01:15:25"}, {3600.0f, "60:00:00"}, {6000.5f, "100:00:50"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(DebugClock::Format(t), text) << t;
}

}  // namespace
}  // namespace vornix
