/*
 * Keeps the cars on the editor's road in step with the authored rows and the editor clock.
 * LevelEditor calls ShowAt with its clock, and ShowAt matches slot i of _shown to row i of
 * Enemies: it drops cars whose row went or changed, makes cars for rows that are due and sets each
 * height from HeightAt. The height comes from the clock, not from the last frame, so no error
 * builds up while scrubbing. ShowAt does not read _enemiesToSpawn, which is a separate sorted
 * copy.
 */
#include "editor/EditorSpawningEnemies.h"

#include <algorithm>

#include "editor/EnemyRewind.h"
#include "editor/LevelEditor.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "traffic/EnemyCar.h"
#include "world/World.h"

namespace vornix {
namespace {

bool SameRow(const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
    // Alpha is left out: spawning sets it to 1.
    return a.CarModel == b.CarModel && a.SpawnTime == b.SpawnTime && a.Lane == b.Lane &&
           a.Speed == b.Speed && a.Color.r == b.Color.r && a.Color.g == b.Color.g &&
           a.Color.b == b.Color.b;
}

}  // namespace

void EditorSpawningEnemies::OnStart() {
    SpawningEnemies::OnStart();
    if (!Editor) Editor = engine::Find<LevelEditor>();
    ReloadEnemies();
}

void EditorSpawningEnemies::ReloadEnemies() {
    _enemiesToSpawn = Enemies;
    // The sort is stable, so rows with equal SpawnTime keep their authored order in the copy.
    std::stable_sort(_enemiesToSpawn.begin(), _enemiesToSpawn.end(),
                     [](const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
                         return a.SpawnTime < b.SpawnTime;
                     });
}

void EditorSpawningEnemies::RestartSpawning() {
    _lastCarIndex = 0;
    for (Shown& shown : _shown) Drop(shown);
    _shown.clear();
}

engine::Object* EditorSpawningEnemies::SpawnEditorCar(SpawnEnemyRecord& row) {
    engine::Object* car = SpawnEnemyCar(row);
    if (!car) return nullptr;
    auto* enemy = car->GetComponent<vornix::EnemyCar>();
    // The spawner places the car from the clock; it never drives itself.
    if (enemy) enemy->IsScrolling = false;
    auto* rewind = car->AddComponent<EnemyRewind>();
    rewind->EnemyCar = enemy;
    rewind->EnemyRecord = row;
    return car;
}

// With _cameraSize 5, a box 2 high and speed 3, the car starts at 6; 1.5 s after its time it is at
// 1.5, and 1 s before its time at 9, above its start.
float EditorSpawningEnemies::HeightAt(const SpawnEnemyRecord& row, float clock) const {
    // Where SpawnEnemyCar puts a new car, then down at its speed for the time since.
    const engine::Object* model = row.CarModel.Get();
    const auto* box = model ? model->GetComponent<engine::BoxCollider>() : nullptr;
    const float start = _cameraSize + (box ? 0.5f * box->size.y : 0.0f);
    return start - row.Speed * (clock - row.SpawnTime);
}

void EditorSpawningEnemies::Drop(Shown& shown) {
    if (engine::Object* car = shown.car.Get(); car && !car->IsDestroyed()) engine::Destroy(car);
    shown.car.Reset();
    shown.failed = false;
}

void EditorSpawningEnemies::ShowAt(float clock) {
    // A level loaded on the initial screen waits for its road: its cars need lanes to drive on.
    const World* world = _world.Get();
    if (!world || world->Lanes.empty()) return;
    // Shrinking the vector alone would leave these cars on the road with no slot to find them by.
    for (size_t i = Enemies.size(); i < _shown.size(); ++i) Drop(_shown[i]);
    _shown.resize(Enemies.size());
    for (size_t i = 0; i < Enemies.size(); ++i) {
        SpawnEnemyRecord& row = Enemies[i];
        Shown& shown = _shown[i];
        const engine::Object* car = shown.car.Get();
        // Deleting a row from the middle shifts the later ones up, so their slots no longer match
        // and their cars are made again. An edited row also clears failed, which gives it a new
        // try.
        const bool stale = (shown.car || shown.failed) && !SameRow(shown.row, row);
        if (stale || (car && car->IsDestroyed()) || (shown.car && !car)) Drop(shown);
        // The clock gates only the making of a car; one already made stays when the clock goes
        // back.
        if (!shown.car && !shown.failed && clock >= row.SpawnTime) {
            shown.row = row;
            engine::Object* made = SpawnEditorCar(row);
            shown.car = made;
            shown.failed = made == nullptr;
        }
        if (engine::Object* c = shown.car.Get()) {
            engine::Vec3 p = c->transform.localPosition;
            p.y = HeightAt(row, clock);
            c->transform.localPosition = p;
        }
    }
}

engine::Object* EditorSpawningEnemies::CarOf(size_t index) const {
    if (index >= _shown.size()) return nullptr;
    engine::Object* car = _shown[index].car.Get();
    return car && !car->IsDestroyed() ? car : nullptr;
}

void EditorSpawningEnemies::RemapRefs(const engine::RefRemap& remap) {
    SpawningEnemies::RemapRefs(remap);
    for (SpawnEnemyRecord& row : _enemiesToSpawn) remap(row.CarModel);
    for (Shown& shown : _shown) {
        // SameRow compares CarModel, so the remembered row has to be remapped too, or ShowAt would
        // take it for a changed one.
        remap(shown.row.CarModel);
        remap(shown.car);
    }
    remap(Editor);
}

}  // namespace vornix
