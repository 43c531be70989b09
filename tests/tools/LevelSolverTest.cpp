// The level checker plays fixture levels through the real scene: what a quick human can dodge
// it dodges, what nobody could see in time it cannot, and an empty road is no level.
#include "tools/LevelSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "../CommandRun.h"
#include "../scenes/LevelHarness.h"
#include "editor/LevelFile.h"
#include "tools/LevelsCommand.h"

namespace vornix::testing {
namespace {

// A short two-lane level whose road carries `enemies` (JSON rows).
std::string TwoLaneLevel(int32_t number, const std::string& enemies) {
    return R"({"number": )" + std::to_string(number) +
           R"(, "scrollSpeed": 6, "levelTime": 6, "music": "Level1",
      "musicStartPosition": 0, "moneyReward": 100, "darkness": false, "lanes": 2,
      "enemies": [)" +
           enemies + "]}";
}

std::string CarInFirstLane(float speed) {
    return R"({"time": 1, "lane": 0, "car": "enemy1", "speed": )" + std::to_string(speed) +
           R"(, "color": "#ff0000"})";
}

using testing::CommandRun;

CommandRun Command(const std::vector<std::string>& args) {
    return testing::RunCapturing(RunLevelsCommand, args);
}

using LevelSolverTest = LevelHarness;

TEST_F(LevelSolverTest, DodgesWhatAHumanCouldSeeInTimeAndNothingFaster) {
    // The car comes into view at the top and meets the player near the bottom: the faster it is,
    // the less of the reaction time is left. 10 world units a second leaves about a second;
    // 60 leaves less than a quarter of one in Normal, and 30 in True Gamer's 1.7 times.
    // A slower driver (0.6 s) misses a car that the quick one dodges.
    struct Case {
        float speed;
        GameModeId mode;
        float reaction;
        bool completes;
    };
    const float quick = LevelSolver::kQuickReaction;
    const Case cases[] = {
        {10, GameModeId::Normal, quick, true},  {10, GameModeId::TrueGamer, quick, true},
        {60, GameModeId::Normal, quick, false}, {30, GameModeId::TrueGamer, quick, false},
        {20, GameModeId::Normal, quick, true},  {20, GameModeId::Normal, 0.6f, false},
    };
    LevelSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) +
                     (c.mode == GameModeId::Normal ? " Normal " : " TG ") +
                     std::to_string(c.reaction));
        solver.ReactionSeconds = c.reaction;
        OverrideContent(LevelFileName(2), TwoLaneLevel(2, CarInFirstLane(c.speed)));
        const LevelVerdict v = solver.Solve(2, c.mode);
        ASSERT_TRUE(v.Started);
        EXPECT_EQ(v.Completed, c.completes);
        if (c.completes) {
            EXPECT_EQ(v.Moves, 1);
            EXPECT_GT(v.ShortestMargin, 0.0f);
            EXPECT_LT(v.CrashTime, 0.0f);
        } else {
            EXPECT_GT(v.CrashTime, 1.0f);  // the car, not something at the start
        }
        const LevelVerdict still = solver.StandStill(2, c.mode);
        EXPECT_FALSE(still.Completed);
        EXPECT_GT(still.CrashTime, 1.0f);
    }
}

TEST_F(LevelSolverTest, CheckFailsALevelThatCannotBeFinishedOrNeedsNoMove) {
    struct Case {
        const char* what;
        int32_t level;
        std::string enemies;
        int code;
        const char* shows;
    };
    const std::string wall = CarInFirstLane(10) + R"(, {"time": 1, "lane": 1, "car": "enemy1",
        "speed": 10, "color": "#ff0000"})";
    const Case cases[] = {
        {"a wall across the road", 2, wall, 1, "CRASH at"},
        {"an empty road from level 2 on", 2, "", 1, "SURVIVES"},
        {"an empty first level", 1, "", 0, "survives"},
        {"one car to dodge", 2, CarInFirstLane(10), 0, "crash at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverrideContent(LevelFileName(c.level), TwoLaneLevel(c.level, c.enemies));
        const CommandRun run = Command({"check", std::to_string(c.level)});
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
        // One row per mode under the header.
        EXPECT_NE(run.out.find("| Normal "), std::string::npos);
        EXPECT_NE(run.out.find("| True Gamer "), std::string::npos);
    }
}

TEST_F(LevelSolverTest, CheckRefusesWhatIsNotALevelNumberOrAReactionTime) {
    const std::vector<std::vector<std::string>> bad = {{"check", "0"},
                                                       {"check", "31"},
                                                       {"check", "x"},
                                                       {"check", "-1"},
                                                       {"check", "1.5"},
                                                       {"check", "--reaction"},
                                                       {"check", "--reaction", "0.05"},
                                                       {"check", "--reaction", "2"},
                                                       {"check", "--reaction", "nan"},
                                                       {"check", "--reaction", "0.3s", "4"}};
    for (const auto& args : bad) {
        const CommandRun run = Command(args);
        EXPECT_EQ(run.code, 2) << args.back();
        EXPECT_NE(run.err.find(args.size() > 2 ? "--reaction" : args.back()), std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// A pickup counts only when a car can take it: a free lane at the player's row for long enough,
// not a car riding on top of it.
TEST_F(LevelSolverTest, CheckFailsALevelWithAPickupNoCarCanTake) {
    struct Case {
        const char* what;
        std::string rows;
        int code;
        const char* shows;
    };
    const std::string pickup =
        R"(], "pickups": [{"time": 1, "lane": 1, "type": "Money", "value": 5})";
    const std::string rider = R"(, {"time": 1, "lane": 1, "car": "enemy1", "speed": 6,
        "color": "#ff0000"})";
    const Case cases[] = {
        {"a pickup in a free lane", CarInFirstLane(10) + pickup, 0, "| ok "},
        {"a car riding on the pickup", CarInFirstLane(10) + rider + pickup, 1, "COVERED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverrideContent(LevelFileName(2), TwoLaneLevel(2, c.rows));
        const CommandRun run = Command({"check", "2"});
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    }
}

TEST_F(LevelSolverTest, SlowestReactionIsWhereTheSearchStopsFinishing) {
    // A faster car leaves less time to see it: the slowest driver who still dodges it is quicker.
    // Each answer finishes at its reaction and no longer one step slower; a car nobody could
    // dodge has none.
    LevelSolver solver;
    float previous = LevelSolver::kSlowestReaction + 1;
    for (const float speed : {10.0f, 20.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        OverrideContent(LevelFileName(2), TwoLaneLevel(2, CarInFirstLane(speed)));
        const float slowest = solver.SlowestReaction(2, GameModeId::Normal);
        if (speed == 60.0f) {
            EXPECT_LT(slowest, 0.0f);
            break;
        }
        ASSERT_GE(slowest, LevelSolver::kQuickReaction);
        EXPECT_LT(slowest, previous);
        previous = slowest;
        LevelSolver probe;
        probe.ReactionSeconds = slowest;
        EXPECT_TRUE(probe.Solve(2, GameModeId::Normal).Completed);
        const float slower = std::round((slowest + LevelSolver::kReactionStep) * 1000) / 1000;
        if (slower <= LevelSolver::kSlowestReaction) {
            probe.ReactionSeconds = slower;
            EXPECT_FALSE(probe.Solve(2, GameModeId::Normal).Completed);
        }
    }

    OverrideContent(LevelFileName(2), TwoLaneLevel(2, CarInFirstLane(20)));
    const CommandRun run = Command({"check", "--slowest", "2"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("slowest reaction |"), std::string::npos) << run.out;
    const CommandRun plain = Command({"check", "2"});
    EXPECT_EQ(plain.out.find("slowest"), std::string::npos) << plain.out;
}

TEST_F(LevelSolverTest, AContentErrorIsALevelThatCannotStart) {
    OverrideContent(LevelFileName(3), TwoLaneLevel(3, CarInFirstLane(-4)));
    const CommandRun run = Command({"check", "3"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("cannot start"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("levels/Level3.json: enemies[0].speed"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vornix::testing
