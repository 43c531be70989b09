/*
 * Turns the traffic now on the road into the name of one button, or an empty string to stay.
 * TimeToTraffic boils enemy cars, police cars and obstacles down to one number for each lane, the
 * seconds until something arrives there. AutopilotChoice then walks outward from the car's lane
 * over those numbers and picks a target. Nothing is kept between calls, so each call decides
 * afresh from the scene as it stands.
 */
#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/EnemyCar.h"
#include "traffic/ObstacleBase.h"
#include "traffic/PoliceCar.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

constexpr float kCarHalfHeight = 1.5f;
constexpr float kCarHalfWidth = 0.75f;
constexpr float kSafeSeconds = 0.35f;  // what a lane must give before the car crosses into it

// Seconds until something reaches the car in each lane (infinity for a clear lane, 0 while it
// is alongside): enemy cars and obstacles from above, police cars from behind.
std::vector<float> TimeToTraffic(engine::Engine& engine, const World& world, float carY) {
    std::vector<float> lanes(world.Lanes.size(), std::numeric_limits<float>::infinity());
    const float carTop = carY + kCarHalfHeight;
    const float carBottom = carY - kCarHalfHeight;
    // Keeps the shortest time noted for a lane. A gap of 0.2 or less, negative ones included,
    // counts as alongside and gives 0, so a time is never negative.
    auto note = [&](size_t lane, float gap, float speed) {
        const float t = gap <= 0.2f ? 0 : gap / speed;
        if (t < lanes[lane]) lanes[lane] = t;
    };
    for (engine::Object* enemy : engine.FindAllByTag("Enemy")) {
        const auto* box = enemy->GetComponent<engine::BoxCollider>();
        const auto* car = enemy->GetComponent<EnemyCar>();
        if (!box || !box->IsEnabled() || !car) continue;
        for (size_t i = 0; i < world.Lanes.size(); ++i) {
            // An enemy car belongs to the lane object it is a child of, so lanes are matched by
            // identity and not by x.
            if (world.Lanes[i].Get() != enemy->Parent()) continue;
            const float half = box->size.y * 0.5f;
            const float y = enemy->transform.Position().y;
            if (y + half < carBottom - 0.2f) break;  // already past
            // The gap runs from the enemy's lower edge to the car's top. With the car at y -3 its
            // top is -1.5; an enemy 3 tall at y 4 ends at 2.5, so the gap is 4 and at speed 8 it
            // arrives in 0.5 seconds.
            note(i, (y - half) - carTop, car->Speed);
        }
    }
    for (engine::Object* police : engine.FindAllByTag("Police")) {
        const auto* box = police->GetComponent<engine::BoxCollider>();
        const auto* car = police->GetComponent<PoliceCar>();
        if (!box || !box->IsEnabled() || !car) continue;
        for (size_t i = 0; i < world.Lanes.size(); ++i) {
            if (world.Lanes[i].Get() != police->Parent()) continue;
            const float half = box->size.y * 0.5f;
            const float y = police->transform.Position().y;
            if (y - half > carTop + 0.2f) break;  // already ahead
            // The floor of 0.1 keeps a standing police car from dividing by zero: a gap of 2 then
            // gives 20 seconds.
            note(i, carBottom - (y + half), std::max(car->Speed, 0.1f));
        }
    }
    // Obstacles lie across lanes by their x; a puddle would spin the car off its course.
    for (engine::Object* block : engine.FindAllByTag("Obstacle")) {
        const auto* box = block->GetComponent<engine::BoxCollider>();
        const auto* obstacle = block->GetComponent<ObstacleBase>();
        if (!box || !box->IsEnabled() || !obstacle) continue;
        const engine::Vec3 p = block->transform.Position();
        if (p.y + box->size.y * 0.5f < carBottom - 0.2f) continue;
        for (size_t i = 0; i < world.Lanes.size(); ++i) {
            const engine::Object* lane = world.Lanes[i].Get();
            if (!lane) continue;
            const float dx = std::abs(lane->transform.Position().x - p.x);
            // An obstacle 2 wide blocks lanes whose centre is less than 1 + 0.75 = 1.75 away. It
            // may touch several lanes, so the loop goes on after a hit.
            if (dx >= box->size.x * 0.5f + kCarHalfWidth) continue;
            note(i, (p.y - box->size.y * 0.5f) - carTop, std::max(obstacle->Speed(), 0.1f));
        }
    }
    return lanes;
}

}  // namespace

std::string AutopilotChoice(engine::Engine& engine) {
    const World* world = engine.Find<World>();
    const PlayerControls* controls = engine.Find<PlayerControls>();
    engine::Object* car = engine.FindByName("Player");
    if (!world || !controls || !car || world->Lanes.empty()) return "";
    const std::vector<float> ttc = TimeToTraffic(engine, *world, car->transform.Position().y);
    const int lane = controls->CurrentLaneId;
    // The best lane reachable through lanes that are safe to cross now.
    int best = lane;
    for (int dir : {-1, 1}) {
        for (int i = lane + dir; i >= 0 && i < static_cast<int>(ttc.size()); i += dir) {
            // A lane that is unsafe to cross ends the walk, so lanes beyond it are not considered
            // even when they are clear.
            if (ttc[static_cast<size_t>(i)] < kSafeSeconds) break;
            const float here = ttc[static_cast<size_t>(best)];
            const float there = ttc[static_cast<size_t>(i)];
            // The comparison is with the best lane so far, and a lane with 3 seconds or more is
            // good enough to keep. From lane 1 with times 4, 1 and 6, the left walk picks lane 0,
            // and the right walk then leaves it because 4 is not below 3.
            if (there > here + 0.05f && here < 3.0f) best = i;
        }
    }
    // Only the direction is returned, so a target two lanes away gives the same button as the next
    // lane.
    if (best < lane) return "LeftButton";
    if (best > lane) return "RightButton";
    return "";
}

}  // namespace vornix::testing
