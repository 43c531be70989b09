// "vornix levels import/export": a level's enemy traffic between the editor's level files and
// the game's content, and back.
#include "tools/LevelsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../CommandRun.h"
#include "../records/PeerCases.h"
#include "../scenes/LevelHarness.h"
#include "core/ProfileData.h"
#include "editor/EditorSaveSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Files.h"
#include "records/RecordFile.h"
#include "editor/LevelFile.h"
#include "scenes/LevelScene.h"
#include "traffic/SpawningEnemies.h"
#include "world/World.h"

namespace vornix {
namespace {

using Json = nlohmann::ordered_json;

using testing::CommandRun;

// Runs the levels command inside the test process and compares its exit code, its error text and
// the files it writes with the game's levels. The fixture puts a writable copy of level 1 in
// place, and ReadText fetches level text before and after a command. Import input comes from an
// earlier export, or from editor levels that EditorSaveSystem saves into the data directory. The
// tests follow a level out and back, play an imported level in the real scene, and check that
// refused input leaves the content unchanged.
CommandRun Command(const std::vector<std::string>& args) {
    return testing::RunCapturing(RunLevelsCommand, args);
}

class LevelsCommandTest : public testing::LevelHarness {
protected:
    void SetUp() override {
        // The base fixture goes first because it prepares the directories used here. ReadText(1)
        // is evaluated before OverrideContent runs, so the copy holds the text as it stood until
        // then.
        LevelHarness::SetUp();
        // A copy of the game's content to write into.
        OverrideContent(LevelFileName(1), ReadText(1));
    }
    std::string ReadText(int32_t n) const {
        std::ifstream in(engine::Files::Join(engine::Files::ContentDir(), LevelFileName(n)));
        // The empty braces make the end-of-stream iterator, so the whole file is read, whitespace
        // included. A file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string InData(const std::string& name) const { return dataDir + "/" + name; }
};

TEST_F(LevelsCommandTest, ExportThenImportGivesEveryLevelBack) {
    // One file serves all levels, so each export also has to replace what the previous one left.
    const std::string file = InData("exported.level");
    for (int32_t n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE(n);
        // Has to be read before the import below writes level n again.
        const std::string original = ReadText(n);
        const CommandRun exported = Command({"export", std::to_string(n), file});
        ASSERT_EQ(exported.code, 0) << exported.err;

        engine::ContentCheck check;
        // The game's own loader supplies the expected values, so the export is not judged by the
        // command's own reading of the level.
        const auto level = LoadLevelDefinition(n, check);
        ASSERT_TRUE(level.has_value());
        const auto doc = records::ReadRecordFile(file, "");
        ASSERT_TRUE(doc.has_value());
        const auto data = LevelData::FromDocument(*doc);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->NoOfLanes, level->LaneCount);
        EXPECT_EQ(data->WorldSpeed, level->ScrollSpeed);
        // Stops here on a mismatch, because the loop indexes both lists by the level's count.
        ASSERT_EQ(data->Enemies.size(), level->Enemies.size());
        for (size_t i = 0; i < level->Enemies.size(); ++i) {
            const auto& [car, row] = level->Enemies[i];
            const EnemyDataRecord& e = data->Enemies[i];
            // The editor's record carries only red, green and blue, so the row's alpha takes no
            // part.
            EXPECT_EQ(e, (EnemyDataRecord{car,
                                          row.SpawnTime,
                                          row.Lane,
                                          row.Speed,
                                          {row.Color.r, row.Color.g, row.Color.b}}));
        }

        const CommandRun imported = Command({"import", file, std::to_string(n)});
        ASSERT_EQ(imported.code, 0) << imported.err;
        // Compares text, not parsed JSON, so key order, indentation and number spelling must
        // survive as well.
        EXPECT_EQ(ReadText(n), original);
    }
}

TEST_F(LevelsCommandTest, ImportedEditorLevelPlaysAsALevel) {
    const LevelData built = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save("built", built));
    const Json before = Json::parse(ReadText(2));
    const CommandRun run = Command({"import", InData("built.level"), "2"});
    ASSERT_EQ(run.code, 0) << run.err;

    const Json after = Json::parse(ReadText(2));
    for (const auto& [key, value] : before.items()) {
        if (key != "enemies" && key != "lanes" && key != "scrollSpeed") {
            // Indexing with a key that the import lost yields null, which then differs from the
            // old value and fails under that key's name.
            EXPECT_EQ(after[key], value) << key;
        }
    }
    EXPECT_EQ(after["lanes"], built.NoOfLanes);
    // JSON numbers are parsed as doubles. Narrowing comes first because a decimal such as 0.1 read
    // as a double is not equal to 0.1f.
    EXPECT_EQ(after["scrollSpeed"].get<float>(), built.WorldSpeed);

    // The level scene takes the cars in time order (equal times keep the editor's order).
    std::vector<EnemyDataRecord> expected = built.Enemies;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.SpawnTime < b.SpawnTime; });
    StartLevel("Level2");
    ASSERT_NE(Find<World>(), nullptr);
    EXPECT_EQ(Named("Lanes")->ChildCount(), built.NoOfLanes);
    const auto& rows = Find<SpawningEnemies>()->Enemies;
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].CarModel->name, expected[i].CarModelId);
        EXPECT_EQ(rows[i].SpawnTime, expected[i].SpawnTime);
        EXPECT_EQ(rows[i].Lane, expected[i].Lane);
        EXPECT_EQ(rows[i].Speed, expected[i].Speed);
    }
}

TEST_F(LevelsCommandTest, BadInputIsRefusedAndWritesNothing) {
    const LevelData good = testing::EditorLevelCases()[0].second;
    ASSERT_TRUE(EditorSaveSystem::Save("good", good));
    // Each bad level is a copy of the good one with a single change, so the expected message has
    // just one possible cause.
    LevelData unknownCar = good;
    unknownCar.Enemies[1].CarModelId = "Sedan";
    ASSERT_TRUE(EditorSaveSystem::Save("unknown", unknownCar));
    LevelData offRoad = good;
    // Lanes count from 0, so three lanes allow 0 to 2 and the row on lane 3 falls just outside.
    offRoad.NoOfLanes = 3;  // a row drives on lane 3
    ASSERT_TRUE(EditorSaveSystem::Save("offroad", offRoad));
    LevelData stopped = good;
    stopped.Enemies[0].Speed = 0;
    ASSERT_TRUE(EditorSaveSystem::Save("stopped", stopped));
    LevelData early = good;
    early.Enemies[2].SpawnTime = -0.5f;
    ASSERT_TRUE(EditorSaveSystem::Save("early", early));
    // A well-formed record file of another class: it gets past the reader and has to be refused
    // for what it holds.
    ASSERT_TRUE(
        records::WriteRecordFile(InData("profile.level"), ProfileData{}.ToDocument(), nullptr));
    // A two-lane level cannot take over a level whose pickups use a third lane.
    Json withPickup = Json::parse(ReadText(3));
    // Lane 2 is the third lane. Once an import cuts the level to two lanes, only 0 and 1 remain.
    withPickup["pickups"] =
        Json::parse(R"([{"type": "Money", "time": 5, "lane": 2, "value": 10}])");
    OverrideContent(LevelFileName(3), withPickup.dump(2));
    LevelData twoLanes = testing::EditorLevelCases()[0].second;
    twoLanes.NoOfLanes = 2;
    // The only car uses lane 1, which two lanes allow, so the pickup alone can cause the refusal.
    twoLanes.Enemies = {{"enemy1", 1, 1, 5, {1, 0, 0}}};
    ASSERT_TRUE(EditorSaveSystem::Save("twolanes", twoLanes));

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"import", InData("good.level"), "0"}, "\"0\" is not a level number"},
        {{"import", InData("good.level"), "31"}, "\"31\" is not a level number"},
        {{"import", InData("good.level"), "2x"}, "\"2x\" is not a level number"},
        {{"import", InData("missing.level"), "1"}, "missing.level"},
        {{"import", InData("profile.level"), "1"}, "is not a level file"},
        {{"import", InData("unknown.level"), "1"}, "Enemies[1].CarModelId: no car or truck named"},
        {{"import", InData("offroad.level"), "1"}, "Enemies[0].Lane: 3 is outside the 3 lanes"},
        {{"import", InData("stopped.level"), "1"}, "Enemies[0].Speed: must be greater than 0"},
        {{"import", InData("early.level"), "1"},
         "Enemies[2].SpawnTime: -0.5 s is before the level starts"},
        {{"import", InData("twolanes.level"), "3"},
         "levels/Level3.json: pickups[0].lane: 2 is outside the 2 lanes"},
        {{"export", "0", InData("out.level")}, "\"0\" is not a level number"},
        {{"import", InData("good.level")}, "usage: vornix levels import FILE.level N"},
        {{"frobnicate"}, "usage:"},
    };
    // Taken after the pickup went into level 3, so the snapshot matches what the cases start from.
    // It covers levels 1 and 3, the targets of the imports with a valid number.
    std::vector<std::string> levels;
    for (int32_t n = 1; n <= 3; ++n) levels.push_back(ReadText(n));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const CommandRun run = Command(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Checked after each case, so the trace names the command that wrote something.
        for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(ReadText(n), levels[n - 1]) << n;
    }
    // Only the export of level 0 names this file, and it must fail before creating it.
    EXPECT_FALSE(engine::Files::Exists(InData("out.level")));
}

}  // namespace
}  // namespace vornix
