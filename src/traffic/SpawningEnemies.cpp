#include "traffic/SpawningEnemies.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "traffic/EnemyCar.h"
#include "world/World.h"

namespace vornix {

void SpawningEnemies::OnStart() {
    _elapsedTime = 0;
    _pauseTillTime = 0;
    _lastCarIndex = 0;
    _world = engine::Find<World>();
    _cameraSize = CameraSize();
    std::stable_sort(Enemies.begin(), Enemies.end(),
                     [](const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
                         return a.SpawnTime < b.SpawnTime;
                     });
}

void SpawningEnemies::OnFixedStep() {
    _elapsedTime += engine::Time::Delta();
    while (_lastCarIndex < static_cast<int32_t>(Enemies.size())) {
        SpawnEnemyRecord& row = Enemies[static_cast<size_t>(_lastCarIndex)];
        if (row.SpawnTime > _elapsedTime) break;
        if (_elapsedTime > _pauseTillTime) SpawnEnemyCar(row);
        ++_lastCarIndex;
    }
}

void SpawningEnemies::PauseSpawning(float duration) {
    _pauseTillTime = _elapsedTime + duration;
}

engine::Object* SpawningEnemies::SpawnEnemyCar(SpawnEnemyRecord& enemy) {
    engine::Object* lane = _world->Lanes.at(static_cast<size_t>(enemy.Lane)).Get();
    engine::Object* car = Owner().GetEngine()->Instantiate(*enemy.CarModel, lane);
    if (auto* enemyCar = car->GetComponent<EnemyCar>()) enemyCar->Speed = enemy.Speed;
    enemy.Color.a = 1;
    if (engine::Object* body = car->FindChild("Color"))
        if (auto* sprite = body->GetComponent<engine::SpriteRenderer>())
            sprite->color = enemy.Color;
    const auto* box = car->GetComponent<engine::BoxCollider>();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    car->transform.localPosition = {0, _cameraSize + halfHeight, 0};
    return car;
}

void SpawningEnemies::RemapRefs(const engine::RefRemap& remap) {
    for (SpawnEnemyRecord& row : Enemies) remap(row.CarModel);
    remap(_world);
}

}  // namespace vornix
