// Near misses in a real run: a car that goes by in the next lane just after the player swerved
// out of its way is counted, traced as "nearMiss" and flashed; one that was never in the way is
// not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HazardLevel.h"
#include "core/BestRuns.h"
#include "engine/Trace.h"
#include "world/NearMissDetector.h"

namespace vornix::testing {
namespace {

class NearMissTest : public HazardLevel {};

TEST_F(NearMissTest, ASwerveJustInTimeIsANearMiss) {
    struct Case {
        const char* name;
        int enemyLane;
        bool swerve;
        int count;
    };
    for (const Case c : {Case{"swerved out of its way", 0, true, 1},
                         Case{"it was never in the way", 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        const std::string file = dataDir + ".trace.jsonl";
        std::string error;
        ASSERT_TRUE(engine::Trace::Open(file, &error)) << error;
        Start({.levelTime = 6,
               .enemies = R"([{"time": 0.2, "lane": )" + std::to_string(c.enemyLane) +
                          R"(, "car": "enemy3", "speed": 8, "color": "#ff0000"}])"});
        engine::Object* car = Named("Player");
        ASSERT_TRUE(FramesUntil(
            [&] {
                engine::Object* enemy = Tagged("Enemy");
                return enemy && enemy->transform.Position().y - car->transform.Position().y < 5;
            },
            240));
        if (c.swerve) Click("RightButton");
        ASSERT_TRUE(FramesUntil(
            [&] { return Tagged("Enemy")->transform.Position().y < car->transform.Position().y; },
            120));
        const NearMissDetector& detector = *car->GetComponent<NearMissDetector>();
        EXPECT_EQ(detector.Count(), c.count);
        EXPECT_EQ(Shown("NearMissFlash"), c.count > 0);
        EXPECT_FALSE(Shown("GameOver"));
        engine::Trace::Close();
        std::ifstream in(file);
        int traced = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(R"("event":"nearMiss")") != std::string::npos) ++traced;
        EXPECT_EQ(traced, c.count);
        std::filesystem::remove(file);
        if (c.count > 0) {
            Frames(static_cast<int>(NearMissDetector::kFlashTime * 60) + 2);
            EXPECT_FALSE(Shown("NearMissFlash"));
        }
        // The run's near misses are added to the best runs' total at the finish.
        const int32_t before = BestRuns::Instance().NearMisses();
        ASSERT_TRUE(FramesUntil([&] { return Shown("LevelCompleted"); }, 60 * 10));
        BestRuns::ResetForTests();
        EXPECT_EQ(BestRuns::Instance().NearMisses(), before + c.count);
    }
}

}  // namespace
}  // namespace vornix::testing
