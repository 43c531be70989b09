// When a passing car counts as a near miss: beside the player's car, close, going by.
#include "world/NearMissDetector.h"

#include <gtest/gtest.h>

namespace vornix::testing {
namespace {

// Builds car boxes from a centre and half sizes, 1.5 wide and 3 tall by default, and asks
// PassedClose about a car's box in two successive positions beside a player's box that stays
// still.
engine::Box At(float x, float y, float halfWidth = 0.75f, float halfHeight = 1.5f) {
    return {{x - halfWidth, y - halfHeight}, {x + halfWidth, y + halfHeight}};
}

TEST(NearMissDetectorTest, PassedCloseTellsANearMissFromTheRest) {
    const engine::Box player = At(0, -2.75f);
    // Centres 2.4 apart less two half widths of 0.75 leave 0.9 between the sides.
    const float nextLane = 2.4f, gap = nextLane - 1.5f;
    ASSERT_LE(gap, NearMissDetector::kGap);
    struct Case {
        const char* name;
        engine::Box before, now;
        bool nearMiss;
    };
    // The passing cars cross the player's centre at -2.75, from -2.6 to -2.9 or back. The car
    // already behind still overlaps the player lengthwise, so being alongside is not enough. At
    // 1.4 the boxes overlap by 0.1, and the truck leaves 0.55.
    const Case cases[] = {
        {"next lane, going by", At(nextLane, -2.6f), At(nextLane, -2.9f), true},
        {"next lane on the left", At(-nextLane, -2.6f), At(-nextLane, -2.9f), true},
        {"from behind, going up", At(nextLane, -2.9f), At(nextLane, -2.6f), true},
        {"next lane, still ahead", At(nextLane, 3), At(nextLane, 2.8f), false},
        {"next lane, already behind", At(nextLane, -4), At(nextLane, -4.2f), false},
        {"two lanes away", At(2 * nextLane, -2.6f), At(2 * nextLane, -2.9f), false},
        {"touching is a hit, not a miss", At(1.4f, -2.6f), At(1.4f, -2.9f), false},
        {"a wide truck closer still", At(nextLane, -2.6f, 1.1f), At(nextLane, -2.9f, 1.1f), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearMissDetector::PassedClose(player, c.before, c.now), c.nearMiss) << c.name;
}

}  // namespace
}  // namespace vornix::testing
