/*
 * Swaps level 1's content for a JSON text built from a test's rows, starts that level through the
 * harness, and gives tests lookups and steering in the running scene. Start has to come first:
 * LaneOf, Controls and Car dereference what they find in the scene it builds.
 */
#include "HazardLevel.h"

#include "editor/LevelFile.h"
#include "scenes/LevelScene.h"
#include "world/Player.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix::testing {

void HazardLevel::Start(const HazardRows& rows) {
    // The row strings go in verbatim, so each must already be a valid JSON array; "[]" leaves that
    // kind out.
    const std::string text = R"({"number": 1, "scrollSpeed": 6.0, "levelTime": )" +
                             std::to_string(rows.levelTime) +
                             R"(, "music": "Level1", "musicStartPosition": 0, "moneyReward": 100,
        "darkness": false, "lanes": )" +
                             std::to_string(rows.lanes) + R"(, "enemies": )" + rows.enemies +
                             R"(, "police": )" + rows.police + R"(, "obstacles": )" +
                             rows.obstacles + R"(, "pickups": )" + rows.pickups + "}";
    OverrideContent(LevelFileName(1), text);
    StartLevel("Level1");
    ASSERT_NE(Find<World>(), nullptr) << "the fixture level did not build";
}

float HazardLevel::LaneX(int lane, int lanes) {
    // Lanes are centred on x = 0: of three, lane 0 lies at -kLaneWidth, lane 1 at 0 and lane 2 at
    // +kLaneWidth.
    return (static_cast<float>(lane) - 0.5f * static_cast<float>(lanes - 1)) * kLaneWidth;
}

int HazardLevel::LaneOf(const engine::Object& object) const {
    const World* world = Find<World>();
    for (size_t i = 0; i < world->Lanes.size(); ++i)
        if (world->Lanes[i].Get() == object.Parent()) return static_cast<int>(i);
    return -1;
}

engine::Object* HazardLevel::Tagged(const std::string& tag) {
    const auto all = AllTagged(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<engine::Object*> HazardLevel::AllTagged(const std::string& tag) {
    return Engine().FindAllByTag(tag);
}

PlayerControls& HazardLevel::Controls() {
    return *Find<PlayerControls>();
}

Player& HazardLevel::Car() {
    return *Find<Player>();
}

void HazardLevel::DriveTo(int lane) {
    // At most eight clicks, so a button that has no effect ends in the failed assertion below
    // rather than an endless loop.
    for (int guard = 0; guard < 8 && Controls().CurrentLaneId != lane; ++guard)
        Click(Controls().CurrentLaneId < lane ? "RightButton" : "LeftButton");
    ASSERT_EQ(Controls().CurrentLaneId, lane);
}

}  // namespace vornix::testing
