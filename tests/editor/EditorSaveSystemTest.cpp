/*
 * Saves levels into a temporary data directory and loads them back, then tries a missing file, a
 * file holding another kind of record, and names that must be refused. Load has three outcomes
 * that callers must tell apart: a level, an empty optional with a logged warning when the file is
 * missing, and a thrown RecordError for content or names it does not accept. Save reports a
 * refused name through its result and the error string instead of throwing.
 */
#include "editor/EditorSaveSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "../records/TempDataDir.h"
#include "engine/Object.h"
#include "records/RecordError.h"
#include "records/Writer.h"

namespace vornix {
namespace {

using engine::LogLevel;

class EditorSaveSystemTest : public testing::TempDataDir {};

TEST_F(EditorSaveSystemTest, LevelBuiltFromRowsReadsBackInOrder) {
    // The shared pointers own the two car objects; the rows are built from plain pointers, so the
    // owners stay in scope while the level is made.
    auto sedan = std::make_shared<engine::Object>("Sedan");
    auto truck = std::make_shared<engine::Object>("Truck");
    std::vector<SpawnEnemyRecord> rows(3);
    rows[0] = {sedan.get(), 2.0f, 1, 3.0f, engine::Color{1.0f, 0.0f, 0.0f, 0.5f}};
    rows[1] = {truck.get(), 2.0f, 0, 1.5f, engine::Color{0.2f, 0.4f, 0.6f, 1.0f}};
    // The last row has the earliest time. Sorting by time would move it to the front and put a
    // Sedan at index 1, so the Truck expected there shows that the given order is kept.
    rows[2] = {sedan.get(), 0.5f, 2, 2.0f, engine::Color{0.0f, 0.0f, 1.0f, 0.0f}};
    const LevelData level("Custom", rows, 3, 5.5f);
    ASSERT_TRUE(EditorSaveSystem::Save("custom", level));
    ASSERT_TRUE(engine::Files::Exists(Path("custom.level")));

    const auto read = EditorSaveSystem::Load("custom");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, level);
    ASSERT_EQ(read->Enemies.size(), 3u);
    // Same spawn times keep the list order; the colour keeps red, green and blue only.
    EXPECT_EQ(read->Enemies[0].CarModelId, "Sedan");
    EXPECT_EQ(read->Enemies[1].CarModelId, "Truck");
    EXPECT_EQ(read->Enemies[0].Color, (RgbArray{1.0f, 0.0f, 0.0f}));
}

TEST_F(EditorSaveSystemTest, LevelWithoutEnemiesKeepsAnEmptyArray) {
    LevelData level;
    level.LevelName = "Quiet";
    level.NoOfLanes = 2;
    ASSERT_TRUE(EditorSaveSystem::Save("backupLevel", level));
    const auto read = EditorSaveSystem::Load("backupLevel");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, level);
}

TEST_F(EditorSaveSystemTest, MissingFileWarnsAndGivesNothing) {
    EXPECT_FALSE(EditorSaveSystem::Load("nothing").has_value());
    EXPECT_TRUE(
        engine::Log::Contains(LogLevel::Warning, "Save file not found " + Path("nothing.level")));
}

TEST_F(EditorSaveSystemTest, ForeignFileIsAnErrorAndIsLeftAlone) {
    // A well-formed document of another type, so the error comes from what the file holds and not
    // from damaged bytes.
    const engine::Bytes profile = records::WriteDocument(ProfileData{}.ToDocument());
    testing::WriteBytes(Path("other.level"), profile);
    EXPECT_THROW(EditorSaveSystem::Load("other"), records::RecordError);
    EXPECT_EQ(testing::ReadBytes(Path("other.level")), profile);
}

TEST_F(EditorSaveSystemTest, NamesThatReachOutsideTheDataDirectoryAreRefused) {
    // The last name is built with an explicit length of 5, because a plain literal would end at
    // the nul and arrive as the harmless "nul".
    const std::vector<std::string> names = {
        "",          "..",       ".",           "../escape",
        "sub/level", "/tmp/abs", "back\\slash", std::string("nul\0l", 5)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(EditorSaveSystem::Save(name, LevelData{}, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_THROW(EditorSaveSystem::Load(name), records::RecordError);
    }
    EXPECT_FALSE(engine::Files::Exists(dir + "/../escape.level"));
}

}  // namespace
}  // namespace vornix
