/*
 * Works with two lists: the authored rows in their own order, and a time-sorted copy that the
 * frame step walks with _lastCarIndex as the editor's clock reaches each row. Changes to the
 * authored list reach the copy only through ReloadEnemies.
 */
#include "editor/EditorSpawningEnemies.h"

#include <algorithm>

#include "editor/EnemyRewind.h"
#include "editor/LevelEditor.h"
#include "engine/Engine.h"
#include "traffic/EnemyCar.h"
#include "world/World.h"

namespace vornix {

void EditorSpawningEnemies::OnStart() {
    SpawningEnemies::OnStart();
    if (!Editor) Editor = engine::Find<LevelEditor>();
    ReloadEnemies();
}

void EditorSpawningEnemies::ReloadEnemies() {
    _enemiesToSpawn = Enemies;
    // Stable, so rows with equal times spawn in authored order.
    std::stable_sort(_enemiesToSpawn.begin(), _enemiesToSpawn.end(),
                     [](const SpawnEnemyRecord& a, const SpawnEnemyRecord& b) {
                         return a.SpawnTime < b.SpawnTime;
                     });
}

engine::Object* EditorSpawningEnemies::SpawnEditorCar(SpawnEnemyRecord& row) {
    engine::Object* car = SpawnEnemyCar(row);
    if (!car) return nullptr;
    auto* rewind = car->AddComponent<EnemyRewind>();
    rewind->EnemyCar = car->GetComponent<vornix::EnemyCar>();
    // Copied after spawning, so the record includes any change spawning made to the row; deletion
    // later searches by these values.
    rewind->EnemyRecord = row;
    return car;
}

void EditorSpawningEnemies::OnFrame() {
    const LevelEditor* editor = Editor.Get();
    // A level loaded on the initial screen waits for its road: its cars need lanes to drive on.
    const World* world = _world.Get();
    if (!editor || !world || world->Lanes.empty()) return;
    // One frame can bring several cars: with the clock at 2.0, rows at 1.9 and 2.0 both come now.
    while (_lastCarIndex < static_cast<int32_t>(_enemiesToSpawn.size()) &&
           editor->TimeElapsed >= _enemiesToSpawn[static_cast<size_t>(_lastCarIndex)].SpawnTime) {
        SpawnEditorCar(_enemiesToSpawn[static_cast<size_t>(_lastCarIndex)]);
        ++_lastCarIndex;
    }
}

void EditorSpawningEnemies::RemapRefs(const engine::RefRemap& remap) {
    SpawningEnemies::RemapRefs(remap);
    for (SpawnEnemyRecord& row : _enemiesToSpawn) remap(row.CarModel);
    remap(Editor);
}

}  // namespace vornix
