// The event trace of a level run with all four schedules: every spawn, contact, effect,
// time-scale change, money, the outcome and the reward, each line stamped with frame and time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HazardLevel.h"
#include "core/SaveSystem.h"
#include "engine/Trace.h"

namespace vornix::testing {
namespace {

using Json = nlohmann::json;

// Plays one level with the trace switched on, then reads the file back as one JSON object per line
// and checks both the single events and their order. The trace lies beside the fixture's data
// folder and is parsed only after the test has closed it. Tracing is global state, so the teardown
// closes it again, even for a test that stopped early, before it removes the file. A second test
// covers a path that cannot be opened.
class TraceTest : public HazardLevel {
protected:
    void SetUp() override {
        HazardLevel::SetUp();
        file = dataDir + ".trace.jsonl";
    }
    void TearDown() override {
        engine::Trace::Close();
        std::filesystem::remove(file);
        HazardLevel::TearDown();
    }
    std::vector<Json> Lines() {
        std::vector<Json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
        return out;
    }
    std::string file;
};

TEST_F(TraceTest, ALevelRunWritesWhatHappenedLineByLine) {
    std::string error;
    ASSERT_TRUE(engine::Trace::Open(file, &error)) << error;
    // The car stays in lane 0 and collects; the police car in lane 2 meets the block there.
    Start({.levelTime = 5,
           .enemies =
               R"([{"time": 0.5, "lane": 1, "car": "enemy3", "speed": 7, "color": "#ff0000"}])",
           .police = R"([{"time": 0.2, "lane": 2, "car": "police", "speed": 1, "follow": false,
                         "delay": 0, "slowDuration": 0.5}])",
           .obstacles = R"([{"time": 1.5, "x": 2.4, "obstacle": "barrier"}])",
           .pickups = R"([{"time": 0.3, "lane": 0, "type": "Money", "value": 12.7},
                          {"time": 0.6, "lane": 0, "type": "Nitro", "value": 1}])"});
    // The limit is 480 frames, eight seconds at 60 a second, for a level of five; a run that does
    // not complete fails here instead of looping on.
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 60 * 8));
    engine::Trace::Close();

    const std::vector<Json> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "scene");
    EXPECT_EQ(lines.front()["scene"], "Level1");
    int64_t frame = 0;
    std::set<std::string> spawned;
    std::vector<std::string> effects;
    std::vector<double> scales;
    // Both point into lines, which must not change while they are in use. Each ends on the last
    // event of its kind, and null means none was written.
    const Json* money = nullptr;
    const Json* reward = nullptr;
    bool policeHit = false;
    for (const Json& line : lines) {
        // Indexing a const Json with a missing key is undefined, so both stamps are checked before
        // either is read.
        ASSERT_TRUE(line.contains("frame") && line.contains("time")) << line;
        EXPECT_GE(line["frame"].get<int64_t>(), frame) << "in order";
        frame = line["frame"].get<int64_t>();
        const std::string event = line["event"];
        if (event == "level") {
            EXPECT_EQ(line["mode"], "Normal");
            EXPECT_EQ(line["lanes"], 3);
        }
        if (event == "spawn") spawned.insert(line["kind"].get<std::string>());
        // An effect without a phase would give its name and a trailing space, which the exact list
        // below would not match.
        if (event == "effect")
            effects.push_back(line["effect"].get<std::string>() + " " +
                              line.value("phase", std::string()));
        if (event == "timeScale") scales.push_back(line["value"]);
        if (event == "money") money = &line;
        if (event == "reward") reward = &line;
        if (event == "police") {
            EXPECT_EQ(line["hit"], "Obstacle");
            policeHit = true;
        }
        // Every traced contact must be a pickup, so one with traffic or the barrier fails the run.
        if (event == "contact") {
            EXPECT_EQ(line["tag"], "Pickup");
            EXPECT_EQ(line["result"], "trigger");
        }
    }
    EXPECT_EQ(spawned, (std::set<std::string>{"enemy", "police", "obstacle", "pickup"}));
    EXPECT_EQ(effects, (std::vector<std::string>{"nitro begin", "nitro end"}));
    // Frozen behind the splash, normal once started, faster during the nitro, then normal again.
    EXPECT_EQ(scales, (std::vector<double>{0, 1, 2.5, 1}));
    ASSERT_NE(money, nullptr);
    // The pickup was worth 12.7; the fraction is dropped, not rounded to 13.
    EXPECT_EQ((*money)["amount"], 12);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ((*reward)["collected"], 12);
    EXPECT_EQ((*reward)["balance"], SaveSystem::Instance().Money);
    EXPECT_TRUE(policeHit) << "the police car met the block before the level's end";
    // The size is unsigned, so with fewer than two lines the index below would wrap round.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back()["event"], "reward");
    EXPECT_EQ(lines[lines.size() - 2]["event"], "outcome");
    EXPECT_EQ(lines[lines.size() - 2]["result"], "completed");
}

TEST_F(TraceTest, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(engine::Trace::Open(dataDir + "/no/such/folder/t.jsonl", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    EXPECT_FALSE(engine::Trace::Enabled());
}

}  // namespace
}  // namespace vornix::testing
