#pragma once
// Level 1 rebuilt as a small fixture level with the police, obstacle and pickup rows a test
// gives, played through the real level scene: the splash's start button, the real spawners,
// templates, contacts and effects.
#include <string>
#include <vector>

#include "../scenes/LevelHarness.h"
#include "engine/Object.h"
#include "scenes/LevelScene.h"

namespace vornix {
class PlayerControls;
class Player;
}  // namespace vornix

namespace vornix::testing {

struct HazardRows {
    int lanes = 3;
    float levelTime = 60;
    // JSON arrays of rows, as a level file writes them.
    std::string enemies = "[]";
    std::string police = "[]";
    std::string obstacles = "[]";
    std::string pickups = "[]";
};

class HazardLevel : public LevelHarness {
protected:
    // Writes the fixture and starts it; the player car stands in lane 0.
    void Start(const HazardRows& rows);

    // The x of a lane's centre on a road of `lanes` lanes (the obstacles' coordinate).
    static float LaneX(int lane, int lanes);
    // The lane whose object is `object`'s parent, or -1.
    int LaneOf(const engine::Object& object) const;
    // The first active object with this tag, or null.
    engine::Object* Tagged(const std::string& tag);
    std::vector<engine::Object*> AllTagged(const std::string& tag);

    PlayerControls& Controls();
    Player& Car();
    // Steps lanes through the on-screen buttons until the car is in `lane`.
    void DriveTo(int lane);
};

}  // namespace vornix::testing
