/*
 * Places obstacles from a time-sorted list at free horizontal positions. OnStart resets the clock,
 * looks up the shared container and sorts the rows; each fixed step adds the scaled time and lets
 * SpawnDue pass the due rows to SpawnObstacle. Rows are handled once, in order of time.
 */
#include "traffic/SpawningObstacles.h"

#include <string>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "traffic/Schedule.h"
#include "world/World.h"

namespace vornix {

void SpawningObstacles::OnStart() {
    _elapsedTime = 0;
    _lastObstacleIndex = 0;
    // Looked up once and kept as a handle, so every obstacle of the level goes under this same
    // object.
    _obstaclesContainer = engine::FindByName("Obstacles");
    _cameraSize = CameraSize();
    SortBySpawnTime(Obstacles);
}

void SpawningObstacles::OnFixedStep() {
    _elapsedTime += engine::Time::Delta();
    SpawnDue(Obstacles, _lastObstacleIndex, _elapsedTime,
             [this](const SpawnObstacleRecord& row) { SpawnObstacle(row); });
}

void SpawningObstacles::SpawnObstacle(const SpawnObstacleRecord& enemy) {
    engine::Object* container = _obstaclesContainer.Get();
    const engine::Object* model = enemy.ObstaclePrefab.Get();
    // A row that fails here is not tried again, because SpawnDue moves on after the call.
    if (!container || !model) {
        engine::Log::Error("Obstacle due at " + std::to_string(enemy.SpawnTime) + " s: " +
                           (model ? "no active object \"Obstacles\"" : "no obstacle template"));
        return;
    }
    engine::Object* obstacle = engine::Instantiate(*model, container);
    const auto* box = obstacle->GetComponent<engine::BoxCollider>();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // The x is used as authored, while y depends on the collider: a camera size of 10 and a height
    // of 3 give 11.5. Without a collider the centre sits right on the top edge.
    obstacle->transform.localPosition = {enemy.XCoord, _cameraSize + halfHeight, 0};
    engine::Trace::Write("spawn", {{"kind", "obstacle"},
                                   {"template", obstacle->name},
                                   {"x", enemy.XCoord},
                                   {"spawnTime", enemy.SpawnTime}});
}

void SpawningObstacles::RemapRefs(const engine::RefRemap& remap) {
    for (auto& row : Obstacles) remap(row.ObstaclePrefab);
    remap(_obstaclesContainer);
}

}  // namespace vornix
