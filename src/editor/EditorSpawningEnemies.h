#pragma once
// The editor's enemy spawner: the level being authored lives in Enemies; cars are spawned by the
// editor's clock (not by level time), once per frame and only forwards, each with an EnemyRewind
// so that it can run backwards and be clicked away.
#include <vector>

#include "engine/Handle.h"
#include "traffic/SpawningEnemies.h"

namespace vornix {

class LevelEditor;

class EditorSpawningEnemies : public SpawningEnemies {
public:
    engine::Handle<LevelEditor> Editor;

    // Takes a fresh time-sorted copy of Enemies to spawn from; the next row index stays.
    void ReloadEnemies();
    // Every row is to come again, from the first.
    void RestartSpawning() { _lastCarIndex = 0; }
    // SpawnEnemyCar plus the EnemyRewind every editor car carries.
    engine::Object* SpawnEditorCar(SpawnEnemyRecord& row);

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<EditorSpawningEnemies>(*this);
    }
    void OnStart() override;
    // The level-time spawning of the base class stays off: the editor clock alone spawns, so
    // every car on the road can be rewound and deleted.
    void OnFixedStep() override {}
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    size_t RowsToSpawn() const { return _enemiesToSpawn.size(); }
    int32_t NextRow() const { return _lastCarIndex; }

private:
    std::vector<SpawnEnemyRecord> _enemiesToSpawn;
};

}  // namespace vornix
