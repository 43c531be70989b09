// The level editor scene driven by scripted keys and clicks: lane layouts, adding and deleting
// cars, playing forwards and backwards, and the level files it saves and loads.
#include "editor/LevelEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "../records/MonoPeer.h"
#include "../records/PeerCases.h"
#include "../scenes/LevelHarness.h"
#include "editor/DebugClock.h"
#include "editor/EditorPlaytest.h"
#include "editor/EditorSaveSystem.h"
#include "editor/EditorScrollScript.h"
#include "editor/EditorSpawningEnemies.h"
#include "editor/EditorWorld.h"
#include "editor/LevelFile.h"
#include "editor/TimelineStrip.h"
#include "engine/BoxCollider.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "scenes/LevelScene.h"
#include "traffic/SpawningEnemies.h"
#include "world/Player.h"
#include "core/SettingsSystem.h"
#include "world/World.h"

namespace vornix {
namespace {

// Drives the editor through keys, clicks and frames as a user would, and reads the results from
// the scene, the spawner's rows and the files on disk. Calling Open again within a test starts a
// new editor session on the same data folder.
class LevelEditorTest : public testing::LevelHarness {
protected:
    // A failed ASSERT in here, as in the other void helpers, leaves only the helper; the calling
    // test goes on.
    void Open() {
        Load("LevelEditor");
        Frames(1);
        ASSERT_NE(Editor(), nullptr);
    }
    // Chooses the lanes on the initial screen and creates the road.
    void CreateRoad(const std::string& lanesButton) {
        // Both steps are needed: CreateButtonButton without a lane choice leaves the initial
        // screen up.
        Click(lanesButton);
        Click("CreateButtonButton");
    }
    // Looked up on each call, so it still finds the current editor after a test has opened the
    // scene again.
    LevelEditor* Editor() const { return Find<LevelEditor>(); }
    EditorSpawningEnemies& Spawner() const { return *Editor()->Enemies.Get(); }
    std::vector<engine::Object*> Cars() { return Engine().FindAllByTag("Enemy"); }
    // A missing object gives a readable placeholder instead of a null dereference, so the failing
    // comparison says what was not shown.
    std::string Text(const std::string& name) const {
        const engine::Object* o = Named(name);
        return o ? o->GetComponent<engine::Label>()->text : "<" + name + " not shown>";
    }
    // Reads the file on each call, so it shows what the last change wrote and not what the editor
    // holds. It is empty while there is no backup.
    std::optional<LevelData> Backup() const {
        return EditorSaveSystem::Load(LevelEditor::kBackupName);
    }
    // Moves the pointer onto an object and presses ("down") or lets go ("up") there.
    void PointerOn(const std::string& name, const char* action) {
        // Pressing and letting go are separate calls so that a test can run frames while the
        // button is held, which Click does not offer.
        engine::Vec2 centre;
        ASSERT_NE(Named(name), nullptr) << name;
        ASSERT_TRUE(engine::UISystem::CanvasCentre(Engine(), *Named(name), centre));
        Input("pointer " + std::to_string(centre.x) + " " + std::to_string(centre.y));
        Input(action);
    }
    // A missing file counts as no bytes, so comparing it with real contents fails instead of
    // crashing.
    engine::Bytes FileBytes(const std::string& name) const {
        return engine::Files::Read(EditorSaveSystem::FilePath(name)).value_or(engine::Bytes{});
    }
    // The keys count lanes from 1 while the rows count from 0, so "1" gives a row with Lane 0.
    // Return accepts the window's preset model and its speed, which starts at the road's.
    // Afterwards the clock is paused, so several calls in a row add cars at the same time.
    void AddCar(const char* laneKey) {
        Input(std::string("tap ") + laneKey);
        Input("tap Return");
    }
    // Gives up after 1200 frames, 20 seconds at 60 frames a second, and returns false, so a clock
    // that stands still fails the test instead of hanging it.
    bool RunClockUntil(float seconds) {
        return FramesUntil([&] { return Editor()->TimeElapsed >= seconds; }, 1200);
    }
    // The loaded level is in the editor: lanes, road speed and every row, mapped by name.
    void ExpectLoaded(const LevelData& expected) {
        LevelEditor& editor = *Editor();
        const engine::Object* lanes = Named("Lanes");
        // Asserted because the loop below indexes the lanes by the expected count.
        ASSERT_EQ(lanes->ChildCount(), expected.NoOfLanes);
        for (int i = 0; i < expected.NoOfLanes; ++i) {
            EXPECT_EQ(lanes->Child(i)->name, "Lane" + std::to_string(i + 1));
            EXPECT_FLOAT_EQ(lanes->Child(i)->transform.localPosition.x,
                            (static_cast<float>(i) - 0.5f * (expected.NoOfLanes - 1)) * kLaneWidth);
        }
        // The road speed is held by both the world and the scroller. If loading set just one, the
        // cars and the road would disagree.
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
            // The file stores three channels, and loading adds an alpha of 1.
            EXPECT_EQ(rows[i].Color,
                      (engine::Color{want.Color[0], want.Color[1], want.Color[2], 1}));
        }
        // The rows above are compared in the file's order, while the list for export has to be
        // sorted by time and still hold every row.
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
    // The positions are centred on the road: four lanes start at (0 - 1.5) widths and end at (3 -
    // 1.5), which gives -1.5, -0.5, 0.5 and 1.5.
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
            // The world's list has to point at the very lane objects of the scene, not at others
            // of the same name.
            EXPECT_EQ(Editor()->World->Lanes[i].Get(), lane);
            EXPECT_FLOAT_EQ(lane->transform.localPosition.x, c.x[i] * kLaneWidth);
        }
        for (const char* map : {"TwoLanesTilemap", "ThreeLanesTilemap", "FourLanesTilemap"})
            EXPECT_EQ(Shown(map), std::string(map) == c.tilemap) << map;
        // The player starts as a child of the first lane.
        EXPECT_EQ(Find<Player>()->Owner().Parent(), lanes->Child(0));

        // A third lane's key and button exist only on a road with three lanes or more.
        const bool third = c.x.size() >= 3;
        EXPECT_EQ(Shown("AddCarOnLane3Button"), third);
        Input("tap 3");
        EXPECT_EQ(Editor()->IsCarAddModalActive, third);
        if (third) {
            // Key 3 means index 2, and a new car starts out as fast as the road.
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
    // The refused click leaves no lanes behind and gives the reason in the status. With no lane to
    // put a car in, the lane key does not open the window either.
    EXPECT_TRUE(Editor()->World->Lanes.empty());
    EXPECT_FALSE(Editor()->Status().empty());
    Input("tap 1");
    EXPECT_FALSE(Editor()->IsCarAddModalActive);
}

TEST_F(LevelEditorTest, ConfirmedCarJoinsTheLevelAtTheClockTime) {
    Open();
    CreateRoad("SetThreeLanesButton");
    // The clock stands still until space is pressed.
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(1.0f));
    Input("tap 2");
    LevelEditor& editor = *Editor();
    ASSERT_TRUE(editor.IsCarAddModalActive);
    EXPECT_TRUE(Shown("AddEnemyCarUi"));
    // Opening the window stops time, so the clock cannot run on while the car is being chosen.
    EXPECT_EQ(engine::Time::Scale(), 0);
    // Three small steps from the road speed; the label rounds away the float error.
    ASSERT_EQ(editor.World->ScrollSpeed, 5.0f);
    ASSERT_EQ(Text("ScrollSpeedValue"), "5");
    for (int i = 0; i < 3; ++i) Input("tap Right");
    EXPECT_EQ(Text("SpeedValue"), "5.3");
    Input("tap W");
    const engine::Object* model = editor.SelectedModel();
    ASSERT_NE(model, nullptr);
    // rfind with position 0 matches only at the start, so this says that the name begins with
    // "truck": W has switched from the cars to the trucks.
    EXPECT_EQ(model->name.rfind("truck", 0), 0u);

    // Taken while the window is open; the new row has to carry exactly this time.
    const float clock = editor.TimeElapsed;
    Input("tap Return");
    EXPECT_FALSE(editor.IsCarAddModalActive);
    EXPECT_FALSE(Shown("AddEnemyCarUi"));
    ASSERT_EQ(Spawner().Enemies.size(), 1u);
    const SpawnEnemyRecord& row = Spawner().Enemies[0];
    EXPECT_EQ(row.SpawnTime, clock);
    EXPECT_EQ(row.Lane, 1);
    // Written as the same three additions that the key makes. The literal 5.3f might differ in its
    // last bit, and this comparison is exact.
    EXPECT_EQ(row.Speed, 5.0f + 0.1f + 0.1f + 0.1f);
    EXPECT_EQ(row.CarModel.Get(), model);
    const auto cars = Cars();
    // The car is on the road as soon as it is confirmed, without another frame. Row lane 1 is the
    // object named "Lane2".
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->Parent()->name, "Lane2");

    const auto backup = Backup();
    ASSERT_TRUE(backup.has_value());
    // The backup is written under a file name of its own, but the level inside it is called "New
    // Level".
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
    // One draw could satisfy the rule by luck, so it is repeated 200 times. Sorting the channels
    // puts the 0 first and the 1 last whichever colours they fell on, and leaves the free one in
    // the middle.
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
    // Set before the first frame, with the later row first. If the spawner went through them in
    // this order without sorting, the row at 2 seconds would have to wait behind the one at 5.
    Spawner().Enemies = {late, early};
    Frames(1);
    CreateRoad("SetTwoLanesButton");
    Input("tap Space");

    ASSERT_TRUE(FramesUntil([&] { return Cars().size() == 1; }, 600));
    EXPECT_GE(editor.TimeElapsed, 2.0f);
    // The car has to appear in the first frame at or after its time; one and a half frames allows
    // for the rounding of the clock.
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
    // Cars drive down the screen, so running backwards moves them up. They stay in the scene even
    // when the clock is before their spawn time, which is why there are still two.
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_GT(cars[i]->transform.Position().y, heights[i]);
    Input("release Down");
    EXPECT_FALSE(editor.IsRewinding);

    // Forward again past both times: nothing is spawned twice.
    ASSERT_TRUE(RunClockUntil(6.0f));
    // Both rows came due a second time, and the two cars already there have to be used again.
    EXPECT_EQ(Cars().size(), 2u);

    // Paused with space, holding down runs backwards at full speed and stops again on release.
    Input("tap Space");
    EXPECT_EQ(engine::Time::Scale(), 0);
    Input("press Down");
    // Rewinding needs time to run, so holding the key lifts the pause, and letting it go brings
    // the pause back.
    EXPECT_EQ(engine::Time::Scale(), 1);
    const float before = editor.TimeElapsed;
    Frames(10);
    EXPECT_LT(editor.TimeElapsed, before);
    Input("release Down");
    EXPECT_EQ(engine::Time::Scale(), 0);
}

// A click only selects: nothing is lost by a click. Delete removes the row from the level and
// the backup, and undo brings it back.
TEST_F(LevelEditorTest, ClickingACarSelectsItAndDeleteRemovesItsRow) {
    Open();
    CreateRoad("SetThreeLanesButton");
    Input("tap 1");
    Click("ConfirmAddingCarButton");
    Input("tap 2");
    Click("ConfirmAddingCarButton");
    ASSERT_EQ(Spawner().Enemies.size(), 2u);
    ASSERT_EQ(Backup()->Enemies.size(), 2u);
    // A copy, because deleting row 0 moves the other row into its place and a reference would then
    // show something else.
    const SpawnEnemyRecord kept = Spawner().Enemies[1];
    // Let them drive down into the view, clear of the screens' panels.
    Click("TogglePauseButton");
    // Two seconds of driving brings the cars to where a click can reach them.
    Frames(120);
    Click("TogglePauseButton");
    engine::Object* first = Spawner().CarOf(0);
    ASSERT_NE(first, nullptr);
    Click(first->name);
    Frames(1);
    EXPECT_EQ(Cars().size(), 2u);
    // A selection is a kind and a row index, so the clicked car is found as row 0 of the car
    // schedule.
    EXPECT_EQ(Editor()->Selected(), (LevelEditor::Selection{LevelEditor::kEnemy, 0}));
    Input("tap Delete");
    Frames(1);
    EXPECT_EQ(Cars().size(), 1u);
    ASSERT_EQ(Spawner().Enemies.size(), 1u);
    // The row left at index 0 is the one that was at index 1, so the right car was removed.
    EXPECT_EQ(Spawner().Enemies[0].Lane, kept.Lane);
    EXPECT_EQ(Backup()->Enemies.size(), 1u);
    Click("UndoButton");
    Frames(1);
    EXPECT_EQ(Spawner().Enemies.size(), 2u);
    EXPECT_EQ(Cars().size(), 2u);
}

TEST_F(LevelEditorTest, LoadsABackupWithFourLanes) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    // Saved before the scene opens, so the editor finds it as the backup of an earlier session.
    ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, saved));
    Open();
    Click("LoadBackupButton");
    // Played before the road exists, its cars wait for their lanes.
    Input("tap Space");
    const float last =
        std::max_element(saved.Enemies.begin(), saved.Enemies.end(),
                         [](const auto& a, const auto& b) { return a.SpawnTime < b.SpawnTime; })
            ->SpawnTime;
    // The clock is run past the latest row. The maximum is searched for because the saved rows
    // need not be in order of time.
    ASSERT_TRUE(RunClockUntil(last));
    EXPECT_TRUE(Cars().empty());
    Click("CreateButtonButton");
    Frames(1);
    // Every row is already due when the lanes appear, so a single frame brings all the cars at
    // once.
    EXPECT_EQ(Cars().size(), saved.Enemies.size());
    ExpectLoaded(saved);
    EXPECT_EQ(Text("ScrollSpeedValue"), "6.5");
}

TEST_F(LevelEditorTest, LoadingReplacesTheLevelAndAsksOverUnsavedWork) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save("Level1", saved));
    Open();
    Click("LoadLevelButton");
    // The second load must not ask: a level that was just loaded is not unsaved work. The
    // unchanged number of rows shows that loading replaces the level and does not append to it.
    Click("LoadLevelButton");
    EXPECT_FALSE(Editor()->IsAsking());
    EXPECT_EQ(Spawner().Enemies.size(), saved.Enemies.size());

    // A change is unsaved work: loading asks, and cancelling keeps it.
    Click("CreateButtonButton");
    // The added row is the difference that the next checks look for: it has to survive a cancelled
    // load and be gone after a confirmed one.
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
    // The clock has to be away from 0 and one car on the old road, so that the load has something
    // to put back to the start.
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
    // Playing to the last row shows that each row is due again after the load, whatever had been
    // spawned before it.
    ASSERT_TRUE(RunClockUntil(last));
    Frames(1);
    EXPECT_EQ(Cars().size(), Spawner().Enemies.size());
}

TEST_F(LevelEditorTest, LoadsALevelFileOfTheReferenceSerializer) {
    VORNIX_REQUIRE_MONO();
    const std::string dir = testing::FreshTempDir("vornix-editor-peer");
    std::string out;
    ASSERT_EQ(testing::RunPeer({"write", "editor", dir}, &out), 0) << out;
    // The peer's file is put in the data folder under the name of the backup, so the ordinary load
    // button reads it.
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
    // The foreign level is a well-formed file, so it is refused only when its car names are looked
    // up among the editor's models.
    ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, foreign));
    Open();
    Click("LoadBackupButton");
    EXPECT_NE(Editor()->Status().find("\"Sedan\""), std::string::npos) << Editor()->Status();
    // No lanes and no rows: the names are checked before anything is taken over, so a refused
    // level is not half loaded.
    EXPECT_EQ(Named("Lanes")->ChildCount(), 0);
    EXPECT_TRUE(Spawner().Enemies.empty());
    EXPECT_EQ(*Backup(), foreign);
}

TEST_F(LevelEditorTest, SavesAndLoadsALevelUnderItsName) {
    Open();
    // The editor opens at Level1, so one step leads to Level2. The names wrap around: one step
    // back from Level1 is Level30.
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
    // Key 4 is stored as lane 3.
    EXPECT_EQ(saved->Enemies[0].Lane, 3);

    Open();
    Click("PreviousLevelNameButton");
    EXPECT_EQ(Text("LevelNameText"), "Level30");
    Click("LoadLevelButton");
    // A missing file is reported by name, and the editor goes on working.
    EXPECT_NE(Editor()->Status().find("Level30.level not found"), std::string::npos);
    Click("NextLevelNameButton");
    // Two steps forward from Level30: the first wraps to Level1, the second reaches Level2, the
    // file saved above.
    Click("NextLevelNameButton");
    Click("LoadLevelButton");
    Click("CreateButtonButton");
    ExpectLoaded(*saved);
}

TEST_F(LevelEditorTest, DevelopmentMenusLeadIntoTheEditorAndBack) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development build" : "release build");
        // The flag outlives the scene and this test, so it is set back at the end.
        engine::Platform::SetDevelopmentBuild(dev);
        Load("MainMenu");
        Frames(1);
        EXPECT_EQ(Shown("LevelEditorButton"), dev);
        // A release build shows no button into the editor, so the rest of the round applies only
        // to the development build.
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

TEST_F(LevelEditorTest, RewindButtonRewindsWhileHeldWithMouseOrTouch) {
    Open();
    CreateRoad("SetThreeLanesButton");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(2.0f));
    LevelEditor& editor = *Editor();
    // The first round rewinds a running clock. The second presses space first, so it starts from a
    // pause.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        if (paused) Input("tap Space");
        const float before = editor.TimeElapsed;
        PointerOn("RewindButton", "down");
        EXPECT_TRUE(editor.IsRewinding);
        Frames(20);
        EXPECT_LT(editor.TimeElapsed, before);
        Input("up");
        EXPECT_FALSE(editor.IsRewinding);
        // Letting go restores what was there before the press: the clock runs on if it was playing
        // and stands still if it was paused.
        EXPECT_EQ(engine::Time::Scale(), paused ? 0 : 1);
    }
}

TEST_F(LevelEditorTest, KeyLetGoOfWhileTheAddCarWindowIsOpenStopsRewinding) {
    Open();
    CreateRoad("SetThreeLanesButton");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(2.0f));
    Input("press Down");
    ASSERT_TRUE(Editor()->IsRewinding);
    // The window opens while the key is still held, so the release below reaches the editor in a
    // different state from the press. If it were ignored there, the rewinding would never end.
    Input("tap 1");
    ASSERT_TRUE(Editor()->IsCarAddModalActive);
    Input("release Down");
    // Escape closes the window without adding a car, and space then starts the clock again.
    Input("tap Escape");
    Input("tap Space");
    const float before = Editor()->TimeElapsed;
    Frames(10);
    EXPECT_FALSE(Editor()->IsRewinding);
    // The scroller has its own flag, and it has to be cleared together with the editor's, or the
    // road would go on running backwards under a clock that runs forwards.
    EXPECT_FALSE(Editor()->Scrollables->isRewinding);
    EXPECT_GT(Editor()->TimeElapsed, before);
}

TEST_F(LevelEditorTest, ScrubsAtEverySpeedShowWhatPlayingThereShows) {
    Load("LevelEditor");
    LevelEditor& editor = *Editor();
    Spawner().Enemies = {{editor.EnemyCarModels[0], 0.5f, 0, 3.0f, {1, 0, 0, 1}},
                         {editor.EnemyTruckModels[0], 1.0f, 1, 5.0f, {0, 1, 0, 1}}};
    Frames(1);
    CreateRoad("SetTwoLanesButton");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(2.0f));
    Input("tap Space");
    // Where playing put the road and the cars.
    const float played = editor.TimeElapsed;
    // The positions are noted after ordinary playing, and the scrubbing has to reproduce them.
    const float road = Named("Road")->transform.Position().y;
    std::vector<float> heights;
    for (size_t i = 0; i < 2; ++i) heights.push_back(Spawner().CarOf(i)->transform.localPosition.y);
    // Each car is where its row puts it: spawned above the view, then down at its speed.
    for (size_t i = 0; i < 2; ++i) {
        const SpawnEnemyRecord& row = Spawner().Enemies[i];
        // A car starts with its lower edge at the top of the view, so its centre is half its own
        // length above that. From there it covers its speed times the time since its row: at 2
        // seconds, the car of 0.5 seconds and speed 3 is 4.5 units below its start.
        const float top =
            kCameraSize + 0.5f * row.CarModel->GetComponent<engine::BoxCollider>()->size.y;
        EXPECT_NEAR(heights[i], top - row.Speed * (played - row.SpawnTime), 1e-4f);
    }

    // Ten scrubs back and forth while paused, at each speed: one frame's clock step is the speed.
    for (const float speed : {1.0f, 2.0f, 4.0f, 8.0f}) {
        SCOPED_TRACE(speed);
        // Relies on the click at the end of each round, which moves on from 1 to 2, 4 and 8, and
        // after the fourth round back to 1.
        ASSERT_EQ(editor.ScrubSpeed, speed);
        for (int scrub = 0; scrub < 10; ++scrub) {
            Input("press Down");
            const float start = editor.TimeElapsed;
            Frames(1);
            // At 60 frames a second, one frame at speed 8 takes 8 / 60, about 0.133 seconds, off
            // the clock.
            EXPECT_NEAR(start - editor.TimeElapsed, speed / 60.0f, 1e-4f);
            Frames(2);
            Input("release Down");
            // Plays two frames forward between the scrubs, so the direction changes again and
            // again. An error made at each turn would add up over the forty scrubs.
            Input("tap Space");
            Frames(2);
            Input("tap Space");
        }
        Click("CycleScrubSpeedButton");
    }
    EXPECT_EQ(editor.ScrubSpeed, 1.0f);
    EXPECT_EQ(Text("ScrubSpeedValue"), "1X");
    // Back at the played time, the road and the cars stand exactly where playing put them.
    editor.TimeElapsed = played;
    // The clock is set by hand, and a single frame has to bring everything into place. That works
    // only if positions follow from the clock; if they were summed up frame by frame, they would
    // still show where the scrubs ended.
    Frames(1);
    EXPECT_FLOAT_EQ(Named("Road")->transform.Position().y, road);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(Spawner().CarOf(i)->transform.localPosition.y, heights[i]);
    EXPECT_EQ(Cars().size(), 2u);
}

TEST_F(LevelEditorTest, BackupOfAnEarlierSessionIsKeptBesideTheNewOne) {
    const LevelData earlier = testing::EditorLevelCases()[0].second;
    struct Case {
        const char* name;
        engine::Bytes bytes;
    };
    ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, earlier));
    // The second case is no level file at all. It still has to be kept byte for byte, since it may
    // be all that is left of someone's work.
    const std::vector<Case> cases = {{"readable", FileBytes(LevelEditor::kBackupName)},
                                     {"unreadable", engine::Bytes{'n', 'o', 't', ' ', 'a'}}};
    const std::string kept = LevelEditor::kEarlierBackupName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copy kept in the round before, so the one found below was made in this round.
        std::filesystem::remove(EditorSaveSystem::FilePath(kept));
        ASSERT_TRUE(engine::Files::WriteAtomic(EditorSaveSystem::FilePath(LevelEditor::kBackupName),
                                               c.bytes));
        Open();
        CreateRoad("SetThreeLanesButton");
        // Opening the editor does not touch the backup; the first change does, and it has to move
        // the earlier file aside before writing its own.
        AddCar("1");
        EXPECT_EQ(FileBytes(kept), c.bytes);
        EXPECT_NE(Editor()->Status().find(kept + ".level"), std::string::npos);
        ASSERT_TRUE(Backup().has_value());
        EXPECT_EQ(Backup()->Enemies.size(), 1u);
        // Only the session's first write keeps the one before; later writes are its own.
        AddCar("2");
        EXPECT_EQ(Backup()->Enemies.size(), 2u);
        EXPECT_FALSE(engine::Files::Exists(EditorSaveSystem::FilePath(kept + "2")));
    }
}

TEST_F(LevelEditorTest, EveryChangeIsBackedUpRoadSpeedIncluded) {
    Open();
    CreateRoad("SetTwoLanesButton");
    Click("ScrollSpeedUpButton");
    ASSERT_TRUE(Backup().has_value());
    // One press adds 0.5 to the road speed, and that alone is enough to write the backup.
    EXPECT_EQ(Backup()->WorldSpeed, LevelEditor::kStartRoadSpeed + 0.5f);
    // The road never stops or runs backwards: the game would refuse the level.
    for (int i = 0; i < 20; ++i) Click("ScrollSpeedDownButton");
    // Twenty presses go well past the limit: if each took off the 0.5 that the other button adds,
    // 5.5 would end at -4.5.
    EXPECT_GT(Editor()->World->ScrollSpeed, 0.0f);
    EXPECT_EQ(Backup()->WorldSpeed, Editor()->World->ScrollSpeed);
    // The level as backed up has to pass the check with no complaint, even at the lowest speed.
    EXPECT_TRUE(Backup()->Check("backupLevel.level").empty());
}

TEST_F(LevelEditorTest, SavingOverAFileAsksAndAnEmptyRoadIsNotSaved) {
    ASSERT_TRUE(EditorSaveSystem::Save("Level1", testing::EditorLevelCases()[0].second));
    const engine::Bytes before = FileBytes("Level1");
    Open();
    // No road yet: refused with the game's own words, the file untouched.
    Click("SaveLevelButton");
    // The level is checked before the question is asked, so nobody has to confirm a save that
    // cannot happen.
    EXPECT_FALSE(Editor()->IsAsking());
    EXPECT_NE(Editor()->Status().find("Level1.level: NoOfLanes: 0 lanes: a road has 2 to 4"),
              std::string::npos)
        << Editor()->Status();
    EXPECT_EQ(FileBytes("Level1"), before);

    CreateRoad("SetThreeLanesButton");
    AddCar("3");
    Click("SaveLevelButton");
    EXPECT_TRUE(Shown("QuestionUi"));
    Click("AnswerCancelButton");
    // Cancelling leaves the file byte for byte as it was. Only the second attempt, answered with
    // yes, replaces it.
    EXPECT_EQ(FileBytes("Level1"), before);
    Click("SaveLevelButton");
    Click("AnswerYesButton");
    ASSERT_EQ(EditorSaveSystem::Load("Level1")->Enemies.size(), 1u);
    // Saving under the level's name is what clears the unsaved state. The backups written along
    // the way do not.
    EXPECT_FALSE(Editor()->HasUnsavedWork());
    // The session's own file is saved over without a question.
    AddCar("1");
    Click("SaveLevelButton");
    EXPECT_FALSE(Editor()->IsAsking());
    EXPECT_EQ(EditorSaveSystem::Load("Level1")->Enemies.size(), 2u);
}

TEST_F(LevelEditorTest, LeavingWithUnsavedWorkAsks) {
    Open();
    CreateRoad("SetTwoLanesButton");
    AddCar("1");
    Click("LeaveEditorButton");
    // A change of scene would show after this frame, so the editor still being there means that
    // leaving waits for the answer.
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "LevelEditor");
    ASSERT_TRUE(Shown("QuestionUi"));
    // Nothing behind the window reacts while it asks.
    Input("tap 2");
    EXPECT_FALSE(Editor()->IsCarAddModalActive);
    Click("AnswerCancelButton");
    Click("SaveLevelButton");
    // The work was saved just before, so this second attempt leaves without asking.
    Click("LeaveEditorButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
}

TEST_F(LevelEditorTest, LevelsTheGameRefusesAreRefusedWithItsMessages) {
    const LevelData good = testing::EditorLevelCases()[0].second;
    struct Case {
        const char* name;
        // Changes one thing in a copy of the good level, so the message can come from that change
        // alone.
        std::function<void(LevelData&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"NaN time", [](LevelData& l) { l.Enemies[1].SpawnTime = std::nanf(""); },
         "Enemies[1].SpawnTime: not a number"},
        {"seven lanes", [](LevelData& l) { l.NoOfLanes = 7; },
         "NoOfLanes: 7 lanes: a road has 2 to 4"},
        {"negative speed", [](LevelData& l) { l.Enemies[0].Speed = -2; },
         "Enemies[0].Speed: must be greater than 0, not -2"},
        {"lane off the road", [](LevelData& l) { l.NoOfLanes = 3; },
         "Enemies[0].Lane: 3 is outside the 3 lanes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData bad = good;
        c.spoil(bad);
        // Saving through EditorSaveSystem accepts the spoiled level; the refusal tested here
        // happens when the editor loads it.
        ASSERT_TRUE(EditorSaveSystem::Save("Level1", bad));
        Open();
        Click("LoadLevelButton");
        // Position 0 means that the status begins with this text. In the last case the road
        // shrinks to three lanes, 0 to 2, and the first car's lane 3 falls off it.
        EXPECT_EQ(Editor()->Status().find("Not loaded: Level1.level: " + std::string(c.message)),
                  0u)
            << Editor()->Status();
        EXPECT_TRUE(Spawner().Enemies.empty());
        EXPECT_EQ(Named("Lanes")->ChildCount(), 0);
    }

    // What the designer could make that the game refuses cannot be made: no car before the
    // level starts, none that stands still.
    Open();
    CreateRoad("SetTwoLanesButton");
    Input("tap Space");
    Input("press Down");
    ASSERT_TRUE(FramesUntil([&] { return Editor()->TimeElapsed < 0; }, 60));
    Input("release Down");
    Input("tap 1");
    // A row placed now would have a negative spawn time, so the window stays closed and the status
    // says why.
    EXPECT_FALSE(Editor()->IsCarAddModalActive);
    EXPECT_NE(Editor()->Status().find("before the level"), std::string::npos);
    Editor()->TimeElapsed = 1;
    Input("tap 1");
    for (int i = 0; i < 20; ++i) Click("SpeedDownButton");
    for (int i = 0; i < 5; ++i) Click("SpeedDownSmallButton");
    // The large and the small steps both have to stop above 0, because a car with speed 0 or less
    // would be refused on loading.
    EXPECT_GT(Editor()->CarSpeed(), 0.0f);
}

TEST_F(LevelEditorTest, FewerLanesAskToMoveOrDropTheCarsOfRemovedLanes) {
    const LevelData saved = testing::EditorLevelCases()[0].second;
    ASSERT_EQ(saved.NoOfLanes, 4);
    size_t stranded = 0;
    // Two lanes leave the indexes 0 and 1, so each row with lane 2 or higher loses its lane. The
    // test needs at least one, or there would be nothing to ask.
    for (const EnemyDataRecord& e : saved.Enemies) stranded += e.Lane >= 2 ? 1 : 0;
    ASSERT_GT(stranded, 0u);
    struct Case {
        const char* answer;
        int lanes;    // on the road afterwards
        size_t rows;  // left in the level
    };
    // Yes moves the stranded cars onto the lanes that remain and keeps every row, No drops them,
    // and Cancel keeps the four lanes as they were.
    const Case cases[] = {{"AnswerYesButton", 2, saved.Enemies.size()},
                          {"AnswerNoButton", 2, saved.Enemies.size() - stranded},
                          {"AnswerCancelButton", 4, saved.Enemies.size()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Written again each round, because the changes of the round before went into the backup
        // too.
        ASSERT_TRUE(EditorSaveSystem::Save(LevelEditor::kBackupName, saved));
        // The round before saved Level1. If that file were still there, saving would ask and the
        // status below would not appear.
        std::filesystem::remove(EditorSaveSystem::FilePath("Level1"));
        Open();
        Click("LoadBackupButton");
        Click("SetTwoLanesButton");
        ASSERT_TRUE(Shown("QuestionUi"));
        Click(c.answer);
        Frames(1);
        EXPECT_EQ(Named("Lanes")->ChildCount(), c.lanes);
        ASSERT_EQ(Spawner().Enemies.size(), c.rows);
        // Whatever the answer, no row may point past the last lane. That is also what lets the
        // save below succeed.
        for (const SpawnEnemyRecord& row : Spawner().Enemies) EXPECT_LT(row.Lane, c.lanes);
        Click("CreateButtonButton");
        Click("SaveLevelButton");
        EXPECT_EQ(Editor()->Status(), "Saved Level1.level");
    }
}

TEST_F(LevelEditorTest, OpensAGameLevelAndSavesItBackWithEverySchedule) {
    // The content is a copy: the game's own files stay as they are.
    OverrideContent("levels/unused.json", "{}");
    // Picks a level that has police, obstacles and pickups, so that losing any one schedule on the
    // way through the editor would show.
    const std::string name = FirstLevelWhere([](const LevelDefinition& l) {
        return !l.Police.empty() && !l.Obstacles.empty() && !l.Pickups.empty();
    });
    ASSERT_FALSE(name.empty());
    // Skips the five letters of "Level" to get the number: "Level12" gives 12.
    const int32_t n = std::stoi(name.substr(5));
    engine::ContentCheck check;
    const LevelDefinition before = *LoadLevelDefinition(n, check);
    Open();
    // The editor starts at Level1, so n - 1 steps reach level n.
    for (int i = 1; i < n; ++i) Click("NextLevelNameButton");
    Click("OpenGameLevelButton");
    Click("CreateButtonButton");
    ASSERT_EQ(Spawner().Enemies.size(), before.Enemies.size()) << Editor()->Status();
    EXPECT_EQ(Editor()->LaneCount(), before.LaneCount);
    EXPECT_EQ(Editor()->World->ScrollSpeed, before.ScrollSpeed);
    for (size_t i = 0; i < before.Enemies.size(); ++i) {
        EXPECT_EQ(Spawner().Enemies[i].CarModel->name, before.Enemies[i].Template);
        EXPECT_EQ(Spawner().Enemies[i].SpawnTime, before.Enemies[i].Row.SpawnTime);
    }

    Input("tap Space");
    // Moves the clock off the start, so that the new car is placed within the level.
    ASSERT_TRUE(RunClockUntil(1.0f));
    AddCar("1");
    Click("SaveGameLevelButton");
    // The level was opened from this very file, so saving it back needs no question.
    EXPECT_FALSE(Editor()->IsAsking());
    EXPECT_EQ(Editor()->Status(), "Saved " + LevelFileName(n));
    // A fresh check, so that Ok() speaks only for the file as it was saved.
    engine::ContentCheck again;
    const auto after = LoadLevelDefinition(n, again);
    ASSERT_TRUE(after && again.Ok());
    // One more car and nothing else: the schedules that were not edited have to come back with the
    // same length, music and rows.
    EXPECT_EQ(after->Enemies.size(), before.Enemies.size() + 1);
    EXPECT_EQ(after->LevelTime, before.LevelTime);
    EXPECT_EQ(after->Music, before.Music);
    ASSERT_EQ(after->Police.size(), before.Police.size());
    ASSERT_EQ(after->Obstacles.size(), before.Obstacles.size());
    ASSERT_EQ(after->Pickups.size(), before.Pickups.size());
    for (size_t i = 0; i < before.Obstacles.size(); ++i) {
        EXPECT_EQ(after->Obstacles[i].Template, before.Obstacles[i].Template);
        EXPECT_EQ(after->Obstacles[i].Row.XCoord, before.Obstacles[i].Row.XCoord);
    }
    for (size_t i = 0; i < before.Pickups.size(); ++i)
        EXPECT_EQ(after->Pickups[i].PickupType, before.Pickups[i].PickupType);

    // Another level of the game is only saved over after a question.
    Click("NextLevelNameButton");
    Click("SaveGameLevelButton");
    // The editor now names a level that this session did not open, so its file is protected.
    EXPECT_TRUE(Editor()->IsAsking());
    Click("AnswerCancelButton");
}

TEST_F(LevelEditorTest, UndoAndRedoEveryChangeWithButtonsAndKeys) {
    Open();
    CreateRoad("SetThreeLanesButton");
    AddCar("1");
    AddCar("2");
    Click("ScrollSpeedUpButton");
    const float fast = Editor()->World->ScrollSpeed;
    // Undo takes back the latest change first: the road speed now, then the second car and the
    // first.
    Click("UndoButton");
    EXPECT_EQ(Editor()->World->ScrollSpeed, LevelEditor::kStartRoadSpeed);
    EXPECT_EQ(Spawner().Enemies.size(), 2u);
    Input("press Ctrl");
    Input("tap Z");
    EXPECT_EQ(Spawner().Enemies.size(), 1u);
    // Undo is a change like any other and is backed up, so a session that ended here would come
    // back in this state.
    EXPECT_EQ(Backup()->Enemies.size(), 1u);
    Input("tap Z");
    EXPECT_TRUE(Spawner().Enemies.empty());
    Input("tap Z");  // nothing before the first change
    EXPECT_TRUE(Spawner().Enemies.empty());
    // Shift turns the same key into redo. Two presses bring back both cars and leave the speed
    // change still waiting to be redone.
    Input("press Shift");
    Input("tap Z");
    Input("tap Z");
    Input("release Shift");
    Input("release Ctrl");
    EXPECT_EQ(Spawner().Enemies.size(), 2u);
    EXPECT_EQ(Backup()->Enemies.size(), 2u);
    Frames(1);
    EXPECT_EQ(Cars().size(), 2u);
    // A new change drops what could have been redone.
    AddCar("3");
    // The speed change was still waiting before the third car was added. Redo must now do nothing:
    // the three cars stay, and the faster road does not come back.
    Click("RedoButton");
    EXPECT_EQ(Spawner().Enemies.size(), 3u);
    EXPECT_NE(Editor()->World->ScrollSpeed, fast);
}

TEST_F(LevelEditorTest, TimelineShowsEveryScheduleAndJumpsWhereItIsPressed) {
    const std::string name = FirstLevelWhere([](const LevelDefinition& l) {
        return !l.Police.empty() && !l.Obstacles.empty() && !l.Pickups.empty();
    });
    const int32_t n = std::stoi(name.substr(5));
    engine::ContentCheck check;
    const LevelDefinition level = *LoadLevelDefinition(n, check);
    Open();
    for (int i = 1; i < n; ++i) Click("NextLevelNameButton");
    Click("OpenGameLevelButton");
    Click("CreateButtonButton");
    Frames(1);
    const TimelineStrip& strip = *Find<TimelineStrip>();
    // One mark for each row of all four schedules. A schedule missing from the strip would make
    // the sum too small.
    EXPECT_EQ(strip.MarkCount(),
              static_cast<int32_t>(level.Enemies.size() + level.Police.size() +
                                   level.Obstacles.size() + level.Pickups.size()));
    EXPECT_EQ(Text("LevelTimeValue"), std::to_string(static_cast<int>(level.LevelTime)) + " S");

    // Pressed three quarters along, the paused clock jumps there and the road shows that moment.
    const engine::Rect r = Named("Timeline")->GetComponent<engine::UIRect>()->CanvasRect();
    // The press lands at three quarters of the strip's width and half its height, in canvas
    // coordinates.
    Input("pointer " + std::to_string(r.x + 0.75f * r.w) + " " + std::to_string(r.y + r.h / 2));
    Input("down");
    Input("up");
    // One percent of the level's length is allowed for the rounding of the pointer's position.
    EXPECT_NEAR(Editor()->TimeElapsed, 0.75f * level.LevelTime, 0.01f * level.LevelTime);
    size_t due = 0;
    // Adds 1 for each row that is due by now. The clock jumped without playing, and all of those
    // cars have to be there after it.
    for (const auto& row : level.Enemies) due += row.Row.SpawnTime <= Editor()->TimeElapsed;
    EXPECT_EQ(Cars().size(), due);

    // The length is the level's to edit, and saved with it.
    Click("LevelTimeUpButton");
    // One press lengthens the level by 5 seconds.
    EXPECT_EQ(Editor()->LevelLength(), level.LevelTime + 5);
    EXPECT_EQ(Text("LevelTimeValue"), std::to_string(static_cast<int>(level.LevelTime) + 5) + " S");
}

TEST_F(LevelEditorTest, CarsTooCloseInALaneAreFlagged) {
    Load("LevelEditor");
    LevelEditor& editor = *Editor();
    engine::Object* car = editor.EnemyCarModels[0].Get();
    const float length = car->GetComponent<engine::BoxCollider>()->size.y;
    const float speed = 4;
    // The editor runs one frame with its own rows before they are replaced by the ones below.
    Frames(1);
    // Cars spaced by exactly the time one takes to pass its length in a lane touch, not overlap.
    Spawner().Enemies = {{car, 1.0f, 0, speed, {1, 0, 0, 1}},
                         {car, 1.0f + 0.5f * length / speed, 0, speed, {1, 0, 0, 1}},
                         {car, 1.0f, 1, speed, {1, 0, 0, 1}},
                         {car, 5.0f, 0, speed, {1, 0, 0, 1}},
                         {car, 5.0f + length / speed, 0, speed, {1, 0, 0, 1}}};
    // Cars of one speed keep their distance, so a gap of length / speed seconds puts them exactly
    // end to end. The first two rows are half of that apart and overlap by half a car. The third
    // row shares their time but not their lane, and the last two just touch.
    std::vector<bool> flagged;
    for (const LevelEditor::Mark& mark : editor.Marks()) flagged.push_back(mark.Flagged);
    EXPECT_EQ(flagged, (std::vector<bool>{true, true, false, false, false}));
    // Counts the cars, not the pairs: one overlapping pair gives 2.
    EXPECT_EQ(editor.Overlaps(), 2);
}

TEST_F(LevelEditorTest, PlayFromHereRunsTheLevelSceneFromTheClockAndComesBack) {
    Open();
    // Three steps from Level1 lead to Level4, the scene expected below.
    for (int i = 1; i < 4; ++i) Click("NextLevelNameButton");
    CreateRoad("SetThreeLanesButton");
    Input("tap Space");
    ASSERT_TRUE(RunClockUntil(1.0f));
    AddCar("1");
    const float early = Spawner().Enemies[0].SpawnTime;
    // Sets the clock directly, so the second car is added at 8 seconds and the first lies well
    // before the moment from which the level is played.
    Editor()->TimeElapsed = 8;
    Input("tap 3");
    Input("tap Return");
    ASSERT_EQ(Spawner().Enemies.size(), 2u);
    Click("PlayFromHereButton");
    Frames(1);
    ASSERT_EQ(Engine().ActiveSceneName(), "Level4");
    // The car due before the clock's time is left out, the later one comes that much sooner.
    const auto& rows = Find<SpawningEnemies>()->Enemies;
    ASSERT_EQ(rows.size(), 1u);
    // The time left for the second row is 8 - 8 = 0, so it is due as the run starts.
    EXPECT_FLOAT_EQ(rows[0].SpawnTime, 0.0f);
    EXPECT_EQ(rows[0].Lane, 2);
    // The run is shortened by the part that was skipped: 90 - 8 leaves 82 seconds.
    EXPECT_FLOAT_EQ(Find<World>()->LevelTime, 90.0f - 8.0f);
    Click("StartButton");
    Frames(30);
    Click("BackToEditorButton");
    Frames(2);
    ASSERT_EQ(Engine().ActiveSceneName(), "LevelEditor");
    // The editor comes back with its road built, so the initial screen stays away. The name,
    // clock, lanes and rows are those from before the run.
    EXPECT_FALSE(Shown("InitialScreenUi"));
    EXPECT_EQ(Text("LevelNameText"), "Level4");
    EXPECT_FLOAT_EQ(Editor()->TimeElapsed, 8.0f);
    ASSERT_EQ(Spawner().Enemies.size(), 2u);
    // The shift applied to the rows for the run must not reach the editor's own rows.
    EXPECT_EQ(Spawner().Enemies[0].SpawnTime, early);
    EXPECT_EQ(Editor()->LaneCount(), 3);
    // Playing the level is not saving it, so leaving would still have to ask.
    EXPECT_TRUE(Editor()->HasUnsavedWork());
    // The backup is still this work's: the next change keeps no earlier copy.
    AddCar("2");
    EXPECT_FALSE(
        engine::Files::Exists(EditorSaveSystem::FilePath(LevelEditor::kEarlierBackupName)));
}

TEST_F(LevelEditorTest, CheckSolvesTheLevelAsItStandsAndLeavesThePlayersDataAlone) {
    Open();
    CreateRoad("SetThreeLanesButton");
    // A short level: the solver plays it many times over.
    while (Editor()->LevelLength() > 10) Click("LevelTimeDownButton");
    // Noted before the check, because the solver runs the real game code and must not leave its
    // own settings behind.
    const bool music = SettingsSystem::Instance().MusicEnabled;
    // Lists the names in the data folder, sorted because directory order is unspecified. It
    // notices files that were added or removed, not changed contents.
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(dataDir))
            names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = files();
    Click("CheckLevelButton");
    // Only the start is compared, since the reaction time that follows depends on the solver.
    EXPECT_EQ(Editor()->Status().rfind("Check: beatable; slowest winning reaction ", 0), 0u)
        << Editor()->Status();
    EXPECT_EQ(SettingsSystem::Instance().MusicEnabled, music);
    EXPECT_EQ(files(), before);
    // The solver's runs must not count as a level being played from the editor.
    EXPECT_FALSE(EditorPlaytest::Active());

    // A wall of cars across every lane cannot be passed.
    Editor()->TimeElapsed = 3;
    // Adding a car leaves the clock paused, so all three get the same spawn time. They start at
    // the same road speed too, and cross the view side by side.
    for (const char* lane : {"1", "2", "3"}) AddCar(lane);
    Click("CheckLevelButton");
    EXPECT_EQ(Editor()->Status().rfind("Check: not beatable", 0), 0u) << Editor()->Status();
    EXPECT_EQ(Engine().ActiveSceneName(), "LevelEditor");
    // The solver's runs leave no trace in the next level scene: it starts with its splash.
    Click("PlayFromHereButton");
    Frames(1);
    EXPECT_TRUE(Shown("StartButton"));
}

TEST_F(LevelEditorTest, EveryScheduleIsPlacedMovedCopiedAndDeletedOnTheGrid) {
    struct Case {
        const char* kindButton;  // empty: a car
        int32_t kind;
    };
    const Case cases[] = {{"", LevelEditor::kEnemy},
                          {"SelectPoliceButton", LevelEditor::kPolice},
                          {"SelectObstacleButton", LevelEditor::kObstacle},
                          {"SelectPickupButton", LevelEditor::kPickup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Open();
        CreateRoad("SetThreeLanesButton");
        // Turns the grid on, so that new and pasted rows get times rounded to SnapStep.
        Click("ToggleSnapButton");
        const float step = Editor()->SnapStep;
        LevelEditor& editor = *Editor();
        // Filters the marks of one kind and builds the list anew on each call, so no result goes
        // stale after an edit.
        const auto rows = [&] {
            std::vector<LevelEditor::Mark> out;
            for (const LevelEditor::Mark& m : editor.Marks())
                if (m.Kind == c.kind) out.push_back(m);
            return out;
        };
        // Where a row lies across the road: its lane, or an obstacle's lane centre.
        const auto across = [&](size_t i) {
            // Police, obstacles and pickups live apart from the cars, which the spawner holds.
            const LevelDefinition& other = editor.OtherSchedules();
            switch (c.kind) {
                case LevelEditor::kEnemy:
                    return static_cast<float>(Spawner().Enemies[i].Lane);
                case LevelEditor::kPolice:
                    return static_cast<float>(other.Police[i].Row.Lane);
                case LevelEditor::kObstacle:
                    // An obstacle stores a position instead of a lane. On three lanes the centre
                    // lies at 0, so dividing by the lane width and adding 1 turns -1, 0 and 1
                    // widths into lanes 0, 1 and 2.
                    return other.Obstacles[i].Row.XCoord / kLaneWidth + 1;
                default:
                    return static_cast<float>(other.Pickups[i].Lane);
            }
        };
        editor.TimeElapsed = 2.1f;
        Input("tap 2");
        // The window opens set to a car, so the first case has no button to press.
        if (*c.kindButton) Click(c.kindButton);
        Click("ConfirmAddingCarButton");
        ASSERT_EQ(rows().size(), 1u);
        // The clock is off the grid on purpose. With a step of 0.5, for example, 2.1 / 0.5 is 4.2,
        // which rounds to 4 and gives 2.0.
        EXPECT_FLOAT_EQ(rows()[0].Time, std::round(2.1f / step) * step);
        EXPECT_FLOAT_EQ(across(0), 1);
        // A new row is selected at once, and the move buttons below rely on that.
        EXPECT_TRUE(rows()[0].Selected);

        Click("MoveSelectedRightButton");
        Click("MoveSelectedRightButton");  // no fourth lane
        Click("MoveSelectedLaterButton");
        // It started in lane 1, so the first press reached lane 2 and the second had to be
        // ignored.
        EXPECT_FLOAT_EQ(across(0), 2);
        EXPECT_FLOAT_EQ(rows()[0].Time, std::round(2.1f / step) * step + step);
        Input("press Ctrl");
        Input("tap C");
        // A paste takes its time from the clock and its lane from the copied row.
        editor.TimeElapsed = 5.1f;
        Input("tap V");
        Input("release Ctrl");
        ASSERT_EQ(rows().size(), 2u);
        EXPECT_FLOAT_EQ(rows()[1].Time, std::round(5.1f / step) * step);
        EXPECT_FLOAT_EQ(across(1), 2);
        Input("tap Delete");
        // The pasted row is the one selected, so Delete removes it and leaves the original.
        EXPECT_EQ(rows().size(), 1u);
        Frames(1);
        // The strip is read after a frame, and it has to agree with the rows that are left.
        EXPECT_EQ(Find<TimelineStrip>()->MarkCount(), 1);
        // Every step was a change: undo walks back through them.
        Click("UndoButton");
        EXPECT_EQ(rows().size(), 2u);
    }
}

TEST_F(LevelEditorTest, BackupKeepsPoliceObstaclesAndPickupsBesideTheLevelFile) {
    const std::string name = FirstLevelWhere([](const LevelDefinition& l) {
        return !l.Police.empty() && !l.Obstacles.empty() && !l.Pickups.empty();
    });
    const int32_t n = std::stoi(name.substr(5));
    Open();
    for (int i = 1; i < n; ++i) Click("NextLevelNameButton");
    Click("OpenGameLevelButton");
    Click("CreateButtonButton");
    // A change is needed for a backup to be written. It also moves the length away from the game's
    // own value, so finding it after the reload proves that it came from the backup.
    Click("LevelTimeUpButton");
    // A copy, since opening the scene again below replaces the editor that holds these schedules.
    const LevelDefinition before = Editor()->OtherSchedules();
    // The level file keeps its layout: cars only.
    ASSERT_EQ(Backup()->Enemies.size(), Spawner().Enemies.size());

    Open();
    Click("LoadBackupButton");
    const LevelDefinition& after = Editor()->OtherSchedules();
    // If loading was refused, the status says why, and this adds it to each failure that follows.
    SCOPED_TRACE(Editor()->Status());
    EXPECT_EQ(after.LevelTime, before.LevelTime);
    ASSERT_EQ(after.Police.size(), before.Police.size());
    ASSERT_EQ(after.Obstacles.size(), before.Obstacles.size());
    ASSERT_EQ(after.Pickups.size(), before.Pickups.size());
    for (size_t i = 0; i < before.Obstacles.size(); ++i) {
        EXPECT_EQ(after.Obstacles[i].Template, before.Obstacles[i].Template);
        EXPECT_EQ(after.Obstacles[i].Row.SpawnTime, before.Obstacles[i].Row.SpawnTime);
    }
    for (size_t i = 0; i < before.Pickups.size(); ++i)
        EXPECT_EQ(after.Pickups[i].Value, before.Pickups[i].Value);
}

// The browser downloads and uploads level files (tests/web/editor-test.mjs); the desktop's lie in
// the data folder, and the editor says where.
TEST_F(LevelEditorTest, DownloadAndUploadOnTheDesktopPointToTheDataFolder) {
    Open();
    Click("DownloadLevelButton");
    // Nothing has been saved under this name yet, so there is no file to point to.
    EXPECT_EQ(Editor()->Status(), "Save Level1.level first, then download it");
    CreateRoad("SetTwoLanesButton");
    // A road without cars can be saved; only a missing road is refused.
    Click("SaveLevelButton");
    Click("DownloadLevelButton");
    EXPECT_EQ(Editor()->Status(), "Level1.level is in " + dataDir);
    Click("UploadLevelButton");
    EXPECT_EQ(Editor()->Status(), "Put level files into " + dataDir + " and LOAD them");
}

TEST(DebugClock, ShowsMinutesSecondsAndHundredths) {
    // Minutes do not roll over into hours, so 3600 seconds stay 60 minutes and 6000.5 seconds need
    // three digits. 75.25 splits into 1 minute, 15 seconds and 25 hundredths. These fractions are
    // exact in a float, so the hundredths do not hang on rounding.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "00:00:00"}, {75.25f, "01:15:25"}, {3600.0f, "60:00:00"}, {6000.5f, "100:00:50"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(DebugClock::Format(t), text) << t;
}

}  // namespace
}  // namespace vornix
