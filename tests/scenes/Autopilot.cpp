#include "Autopilot.h"

#include <limits>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/EnemyCar.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

constexpr float kCarHalfHeight = 1.5f;
constexpr float kSafeSeconds = 0.35f;  // what a lane must give before the car crosses into it

// Seconds until traffic reaches the car in each lane (infinity for an empty lane, 0 while a car
// is alongside).
std::vector<float> TimeToTraffic(engine::Engine& engine, const World& world, float carY) {
    std::vector<float> lanes(world.Lanes.size(), std::numeric_limits<float>::infinity());
    for (engine::Object* enemy : engine.FindAllByTag("Enemy")) {
        const auto* box = enemy->GetComponent<engine::BoxCollider>();
        const auto* car = enemy->GetComponent<EnemyCar>();
        if (!box || !box->IsEnabled() || !car) continue;
        for (size_t i = 0; i < world.Lanes.size(); ++i) {
            if (world.Lanes[i].Get() != enemy->Parent()) continue;
            const float half = box->size.y * 0.5f;
            const float y = enemy->transform.Position().y;
            const float gap = (y - half) - (carY + kCarHalfHeight);
            if (y + half < carY - kCarHalfHeight - 0.2f) break;  // already past
            const float t = gap <= 0.2f ? 0 : gap / car->Speed;
            if (t < lanes[i]) lanes[i] = t;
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
            if (ttc[static_cast<size_t>(i)] < kSafeSeconds) break;
            const float here = ttc[static_cast<size_t>(best)];
            const float there = ttc[static_cast<size_t>(i)];
            if (there > here + 0.05f && here < 3.0f) best = i;
        }
    }
    if (best < lane) return "LeftButton";
    if (best > lane) return "RightButton";
    return "";
}

}  // namespace vornix::testing
