// The run's score, stars and best runs through the real level scene: the trace adds up, each
// star's target, a best kept across restarts, first stars paid once, an unreadable file kept.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HazardLevel.h"
#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "core/UnreadableFiles.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/Notice.h"
#include "world/LevelOutcome.h"
#include "world/LevelStars.h"
#include "world/PauseMenu.h"
#include "world/RunScore.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

using Json = nlohmann::json;

// The row lies in lane 0, where the car starts, so a test that never steers still picks it up.
std::string Money(float time, float value) {
    return R"({"time": )" + std::to_string(time) + R"(, "lane": 0, "type": "Money", "value": )" +
           std::to_string(value) + "}";
}

class ScoreTest : public HazardLevel {
protected:
    // Runs a level to its completed panel without steering. The limit is 600 frames, so levelTime
    // has to stay well below ten seconds; the tests here use two to four.
    void Play(const HazardRows& rows) {
        Start(rows);
        ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 60 * 10));
    }
    // Dereferences the current scene's PauseMenu outcome, so it is meant for after Play. It is
    // looked up on each call because every Play starts the level anew.
    const LevelOutcome& Outcome() { return *Find<PauseMenu>()->Outcome(); }
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ScoreTest, TheTracedScoreAddsUpToWhatTheRunCollected) {
    const std::string file = dataDir + ".score.jsonl";
    std::string error;
    // The trace is opened before the run so that it catches every award, and closed before the
    // file is read back.
    ASSERT_TRUE(engine::Trace::Open(file, &error)) << error;
    Play({.levelTime = 4,
          .pickups = "[" + Money(0.3f, 12.7f) + "," + Money(0.9f, 8) +
                     R"(, {"time": 1.5, "lane": 0, "type": "Timeshift", "value": 0.5}])"});
    engine::Trace::Close();

    std::vector<Json> scores;
    std::ifstream in(file);
    // Each line is parsed as a JSON document of its own; only the score events are kept, in the
    // order they were written.
    for (std::string line; std::getline(in, line);)
        if (const Json j = Json::parse(line); j["event"] == "score") scores.push_back(j);
    std::filesystem::remove(file);
    ASSERT_FALSE(scores.empty());
    const Json& last = scores.back();
    EXPECT_EQ(last["reason"], "final");
    EXPECT_EQ(last["result"], "completed");
    // Every award's points, then the seconds survived, make the total.
    int points = 0;
    // The loop stops one short of the end because the last record is the final summary, not an
    // award.
    for (size_t i = 0; i + 1 < scores.size(); ++i) points += scores[i]["points"].get<int>();
    // Money counts in whole units: 12.7 gives 12, and with the 8 that makes 20.
    EXPECT_EQ(last["coins"], 12 + 8);
    EXPECT_EQ(last["effects"], 1);
    EXPECT_EQ(last["survival"], 4 * RunScore::kPointsPerSecond);
    EXPECT_EQ(last["score"], points + 4 * RunScore::kPointsPerSecond);
    EXPECT_EQ(last["score"], Outcome().Score());
    EXPECT_EQ(Named("RunScoreText")->GetComponent<engine::Label>()->text,
              "SCORE " + std::to_string(Outcome().Score()));
}

TEST_F(ScoreTest, EachStarAsksForItsOwnTarget) {
    // Money on the road: the third star asks for a share of it; the score star for more.
    struct Case {
        const char* name;
        std::string pickups;
        uint8_t stars;
    };
    const std::string rich = "[" + Money(0.3f, 40) + "," + Money(0.6f, 40) + "]";
    // The car stays in lane 0, so the 100 in lane 1 goes by and only 40 of the 140 on the road is
    // collected.
    const std::string missed = "[" + Money(0.3f, 40) + R"(, {"time": 0.6, "lane": 1, "type":
        "Money", "value": 100}])";
    const Case cases[] = {
        {"everything picked up", rich, LevelStars::kAllStars},
        {"too little of the money", missed, LevelStars::kFinishStar},
        {"no money: an unused shield", "[]", LevelStars::kFinishStar | LevelStars::kThirdStar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stars pay their bonus only the first time, so without a fresh profile the finish star
        // earned in the first case would lower the bonus expected in the later ones.
        ForgetProfile();
        Play({.levelTime = 3, .pickups = c.pickups});
        const World& world = *Find<World>();
        const LevelStars stars = world.Stars();
        EXPECT_EQ(Outcome().Stars(), c.stars);
        // Checked in both directions: the star is expected exactly when the run's total reaches
        // the target that the world itself reports.
        EXPECT_EQ((c.stars & LevelStars::kScoreStar) != 0,
                  world.Score.Total() >= stars.ScoreTarget());
        // Count turns the star bits into a number, so finish plus third star pays two bonuses.
        EXPECT_EQ(Outcome().StarBonus(), LevelStars::Count(c.stars) * LevelOutcome::kStarBonus);
        // The bonus on its own line of the panel.
        ASSERT_TRUE(Shown("StarBonus"));
        EXPECT_EQ(Named("StarBonus")->GetComponent<engine::Label>()->text,
                  PauseMenu::StarBonusText(Outcome().StarBonus()));
    }
}

TEST_F(ScoreTest, BestAndStarsOutliveARestartAndPayOnce) {
    const HazardRows rows{.levelTime = 3, .pickups = "[" + Money(0.3f, 50) + "]"};
    Play(rows);
    const int32_t best = Outcome().Score();
    const uint8_t stars = Outcome().Stars();
    EXPECT_TRUE(Outcome().NewBest());
    EXPECT_TRUE(Shown("NewBest"));
    EXPECT_GT(Outcome().StarBonus(), 0);

    // As a later start of the game: the records come back from the file.
    BestRuns::ResetForTests();
    SaveSystem::ResetForTests();
    EXPECT_EQ(BestRuns::Instance().Of(GameModeId::Normal, 1).Best, best);
    EXPECT_EQ(BestRuns::Instance().Of(GameModeId::Normal, 1).Stars, stars);
    // Read after the first run was paid, so the difference checked at the end is the second run's
    // pay alone.
    const int32_t money = SaveSystem::Instance().Money;
    Play(rows);
    EXPECT_EQ(Outcome().StarBonus(), 0);
    EXPECT_FALSE(Shown("StarBonus"));
    EXPECT_FALSE(Outcome().NewBest());
    EXPECT_FALSE(Shown("NewBest"));
    // A replay of a finished level pays only what was picked up.
    EXPECT_EQ(SaveSystem::Instance().Money, money + 50);
    // Another mode keeps its own.
    EXPECT_EQ(BestRuns::Instance().Of(GameModeId::Hardcore, 1).Stars, 0);
}

// The first text is not JSON at all; the second parses but names a mode, "sideways", that has to
// be refused. Both must be treated alike.
TEST_F(ScoreTest, AnUnreadableFileIsKeptToldAndPaysNoBonus) {
    const std::string path = BestRuns::FilePath();
    for (const std::string& text : {std::string("{not json"), std::string(R"({"version": 1,
            "runs": [{"mode": "sideways", "level": 1, "best": 5, "stars": [true, false, false]}]})")}) {
        SCOPED_TRACE(text);
        // Forgetting comes before the write, so that the records are next loaded from the bad text
        // rather than kept from the previous round.
        ForgetProfile();
        { std::ofstream(path) << text; }
        EXPECT_TRUE(ReportUnreadableFiles(Engine()));
        EXPECT_NE(BestRuns::Instance().LoadError().find(BestRuns::kFileName), std::string::npos);
        Click("NoticeOkButton");
        Play({.levelTime = 2});
        // The run does finish, which would earn a first star's bonus on a fresh profile; with the
        // old records unreadable nothing is paid.
        EXPECT_EQ(Outcome().StarBonus(), 0);
        // Compared after a completed run, so this also shows that finishing a level did not write
        // new records over the file.
        EXPECT_EQ(ReadFile(path), text);
    }
}

}  // namespace
}  // namespace vornix::testing
