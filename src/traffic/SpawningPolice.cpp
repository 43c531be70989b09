/*
 * Sends police cars in from below the player, following a time-sorted list. OnStart resets the
 * clock and sorts the rows; each frame adds the scaled time and hands the due rows to
 * SpawnEnemyCar. The row's settings are copied into the new car's PoliceCar component, which
 * drives it from then on.
 */
#include "traffic/SpawningPolice.h"

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "traffic/PoliceCar.h"
#include "traffic/Schedule.h"
#include "world/World.h"

namespace vornix {

// The top edge of a new police car's collider sits this far above the bottom of the view.
constexpr float kPoliceEntry = 0.05f;

void SpawningPolice::OnStart() {
    _elapsedTime = 0;
    _lastCarIndex = 0;
    _world = engine::Find<World>();
    _cameraSize = CameraSize();
    SortBySpawnTime(PoliceCars);
}

void SpawningPolice::OnFrame() {
    _elapsedTime += engine::Time::Delta();
    SpawnDue(PoliceCars, _lastCarIndex, _elapsedTime,
             [this](const SpawnPoliceRecord& row) { SpawnEnemyCar(row); });
}

void SpawningPolice::SpawnEnemyCar(const SpawnPoliceRecord& enemy) {
    engine::Object* lane = ScheduledLane(_world.Get(), enemy.Lane, "Police car", enemy.SpawnTime);
    const engine::Object* model = enemy.PoliceModel.Get();
    // The lane is checked before the template, so a row that lacks both logs only the lane error.
    if (!lane) return;
    if (!model) {
        engine::Log::Error("Police car due at " + std::to_string(enemy.SpawnTime) +
                           " s: no police car template");
        return;
    }
    engine::Object* car = engine::Instantiate(*model, lane);
    // A template without a PoliceCar component still appears, but the row's speed and following
    // settings are not applied.
    if (auto* police = car->GetComponent<PoliceCar>()) {
        police->Speed = enemy.Speed;
        police->Follow = enemy.Follow;
        police->Delay = enemy.Delay;
        police->SlowDuration = enemy.SlowDuration;
    }
    const auto* box = car->GetComponent<engine::BoxCollider>();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // With a camera size of 10 and a collider 4 high, y is -2 - 10 + 0.05 = -11.95, which puts a
    // centred collider's top edge at -9.95. The car thus overlaps the view from its first moment,
    // instead of starting wholly below it.
    car->transform.localPosition = {0, -halfHeight - _cameraSize + kPoliceEntry, 0};
    engine::Trace::Write("spawn", {{"kind", "police"},
                                   {"template", car->name},
                                   {"lane", enemy.Lane},
                                   {"spawnTime", enemy.SpawnTime}});
}

void SpawningPolice::RemapRefs(const engine::RefRemap& remap) {
    for (auto& row : PoliceCars) remap(row.PoliceModel);
    remap(_world);
}

}  // namespace vornix
