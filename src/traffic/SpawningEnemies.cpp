/*
 * Turns a time-sorted list of rows into enemy cars. OnStart resets the clock and sorts the rows;
 * each fixed step then advances the clock and passes the rows that are due to SpawnEnemyCar.
 * PauseSpawning sets the time up to which due rows are dropped. The index into the rows only moves
 * forward, so reordering them after the start could repeat or skip cars.
 */
#include "traffic/SpawningEnemies.h"

#include <algorithm>
#include <sstream>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "traffic/EnemyCar.h"
#include "traffic/Schedule.h"
#include "world/World.h"

namespace vornix {

void SpawningEnemies::OnStart() {
    _elapsedTime = 0;
    _pauseTillTime = 0;
    _lastCarIndex = 0;
    _world = engine::Find<World>();
    _cameraSize = CameraSize();
    SortBySpawnTime(Enemies);
}

void SpawningEnemies::OnFixedStep() {
    _elapsedTime += engine::Time::Delta();
    SpawnDue(Enemies, _lastCarIndex, _elapsedTime, [this](SpawnEnemyRecord& row) {
        // SpawnDue moves past the row whether or not a car is made here, so a car due during a
        // pause is lost, not postponed.
        if (_elapsedTime > _pauseTillTime) SpawnEnemyCar(row);
    });
}

void SpawningEnemies::PauseSpawning(float duration) {
    // Called at 12 s with a duration of 5, this drops rows handled up to and including 17 s. A
    // later call replaces the end time and does not add to it.
    _pauseTillTime = _elapsedTime + duration;
}

engine::Object* SpawningEnemies::SpawnEnemyCar(SpawnEnemyRecord& enemy) {
    // Level content is checked before its scene starts; a row that still has no lane or car
    // (an editor slip) costs that one car, not the run.
    const World* world = _world.Get();
    const bool laneOk =
        world && enemy.Lane >= 0 && enemy.Lane < static_cast<int32_t>(world->Lanes.size());
    engine::Object* lane = laneOk ? world->Lanes[static_cast<size_t>(enemy.Lane)].Get() : nullptr;
    const engine::Object* model = enemy.CarModel.Get();
    if (!lane || !model) {
        std::ostringstream text;
        text << "Enemy car due at " << enemy.SpawnTime
             << " s: " << (model ? "no lane " + std::to_string(enemy.Lane) : "no car template");
        engine::Log::Error(text.str());
        return nullptr;
    }
    engine::Object* car = Owner().GetEngine()->Instantiate(*model, lane);
    if (auto* enemyCar = car->GetComponent<EnemyCar>()) enemyCar->Speed = enemy.Speed;
    // A row's colour starts with alpha 0, which would tint the body fully transparent.
    enemy.Color.a = 1;
    if (engine::Object* body = car->FindChild("Color"))
        if (auto* sprite = body->GetComponent<engine::SpriteRenderer>())
            sprite->color = enemy.Color;
    const auto* box = car->GetComponent<engine::BoxCollider>();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // With a camera size of 10 and a collider 4 high, y is 12: a centred collider's lower edge
    // starts level with the top of the view.
    car->transform.localPosition = {0, _cameraSize + halfHeight, 0};
    engine::Trace::Write("spawn", {{"kind", "enemy"},
                                   {"template", car->name},
                                   {"lane", enemy.Lane},
                                   {"spawnTime", enemy.SpawnTime}});
    return car;
}

void SpawningEnemies::RemapRefs(const engine::RefRemap& remap) {
    for (SpawnEnemyRecord& row : Enemies) remap(row.CarModel);
    remap(_world);
}

}  // namespace vornix
