// The achievements: levels completed over the modes, and the list file's checks.
#include "profile/Achievements.h"

#include <gtest/gtest.h>

#include "../records/TempContentDir.h"
#include "core/ProfileData.h"
#include "engine/ContentCheck.h"

namespace vornix {
namespace {

// Checks how a profile's level numbers turn into a count of completed levels, then how the
// achievements file is loaded. The count sets the limit for a row's levelsCompleted, so the two
// belong together. The loader is run once on the game's own list and then on small hand-written
// files, where a single bad field has to be reported by its path and leave the whole list empty.
TEST(AchievementsTest, CompletedLevelsCountEveryModesOpenLevelsLessTheFirst) {
    // Each expected count is the sum of the four levels less one: 30 + 1 + 0 + 0 gives 30, and 30
    // + 30 + 30 + 31 gives 120.
    const struct {
        int normal, plus, hardcore, trueGamer;
        int completed;
    } cases[] = {
        {1, 0, 0, 0, 0},        // a new profile
        {7, 0, 0, 0, 6},        // levels 1 to 6 of Normal done
        {30, 1, 0, 0, 30},      // all of Normal: New Game + opened at 1
        {30, 30, 30, 30, 119},  // the last level of the last mode still to do
        {30, 30, 30, 31, 120},  // and done: past it
    };
    for (const auto& c : cases) {
        // LevelOf is dereferenced at once, so even a new profile needs an entry for each of the
        // four modes.
        ProfileData profile;
        profile.LevelOf(GameModeId::Normal)->Level = c.normal;
        profile.LevelOf(GameModeId::NewGamePlus)->Level = c.plus;
        profile.LevelOf(GameModeId::Hardcore)->Level = c.hardcore;
        profile.LevelOf(GameModeId::TrueGamer)->Level = c.trueGamer;
        EXPECT_EQ(Achievements::CompletedLevels(profile), c.completed) << c.normal << "/" << c.plus;
    }
}

TEST(AchievementsTest, TheGamesListLoadsInOrderWithReachableThresholds) {
    engine::ContentCheck check;
    const auto list = LoadAchievements(check);
    // The message reads the first error, which exists whenever Ok is false; it is evaluated only
    // on failure.
    ASSERT_TRUE(check.Ok()) << check.Errors().front().Text();
    ASSERT_FALSE(list.empty());
    // Grouped by goal, each group rising.
    for (size_t i = 1; i < list.size(); ++i) {
        // Where the goal changes a new group starts, and its first target may be lower than the
        // last one before it. Equal targets within a group pass.
        if (list[i - 1].Goal != list[i].Goal) continue;
        EXPECT_LE(list[i - 1].Target, list[i].Target) << list[i].AchievementId;
    }
}

class AchievementsContentTest : public testing::TempContentDir {};

TEST_F(AchievementsContentTest, BadListsNameTheFieldAndLoadNothing) {
    // The id goes into the JSON unescaped, so it must not contain quotes or backslashes.
    const auto row = [](const char* id, int levels, int reward) {
        return std::string(R"({"id": ")") + id + R"(", "levelsCompleted": )" +
               std::to_string(levels) + R"(, "description": "d", "reward": )" +
               std::to_string(reward) + "}";
    };
    // The limits are tried one step outside: 121 levels is one more than the 120 a finished
    // profile reaches, and -1 is one below zero.
    const struct {
        std::string json;
        const char* field;
    } cases[] = {
        {R"({"list": []})", "achievements"},
        {"{\"achievements\": [" + row("a", 1, 10) + ", " + row("a", 2, 10) + "]}",
         "achievements[1].id"},
        {"{\"achievements\": [" + row("", 1, 10) + "]}", "achievements[0].id"},
        {"{\"achievements\": [" + row("a", -1, 10) + "]}", "achievements[0].levelsCompleted"},
        {"{\"achievements\": [" + row("a", 121, 10) + "]}", "achievements[0].levelsCompleted"},
        {"{\"achievements\": [" + row("a", 1, -10) + "]}", "achievements[0].reward"},
        {R"({"achievements": [{"id": "a", "levelsCompleted": 1, "reward": 5}]})",
         "achievements[0].description"},
        // The other goals: exactly one per milestone, each within what it can reach.
        {R"({"achievements": [{"id": "a", "description": "d", "reward": 5}]})", "achievements[0]"},
        {R"({"achievements": [{"id": "a", "stars": 3, "nearMisses": 3, "description": "d",)"
         R"( "reward": 5}]})",
         "achievements[0]"},
        {R"({"achievements": [{"id": "a", "stars": 361, "description": "d", "reward": 5}]})",
         "achievements[0].stars"},
        {R"({"achievements": [{"id": "a", "starsInOneMode": 91, "description": "d",)"
         R"( "reward": 5}]})",
         "achievements[0].starsInOneMode"},
        {R"({"achievements": [{"id": "a", "nearMisses": -1, "description": "d", "reward": 5}]})",
         "achievements[0].nearMisses"},
    };
    for (const auto& c : cases) {
        WriteFile(Achievements::kContentFile, c.json);
        engine::ContentCheck check;
        // In the duplicate id case the first row is good by itself, yet it is dropped with the
        // rest.
        EXPECT_TRUE(LoadAchievements(check).empty()) << c.json;
        EXPECT_TRUE(check.Has(Achievements::kContentFile, c.field)) << c.json;
    }
    // These values are on the accepted side: a reward of 0 and a target of 0. The targets fall
    // from 119 to 0, and the rows still come back in file order.
    WriteFile(Achievements::kContentFile,
              "{\"achievements\": [" + row("b", 119, 0) + ", " + row("a", 0, 7) + "]}");
    engine::ContentCheck check;
    const auto list = LoadAchievements(check);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].AchievementId, "a");
    EXPECT_EQ(list[1].RewardValue, 7);
    EXPECT_EQ(list[0].Target, 119);
}

}  // namespace
}  // namespace vornix
