#pragma once
// The editor's enemy spawner: the level being authored lives in Enemies. The editor clock, not
// level time, decides what is on the road: every row whose time the clock has reached has its car,
// placed where playing to that time puts it, so a scrub either way at any speed shows the same
// road as playing there. Each car carries an EnemyRewind so that it can be clicked away.
#include <vector>

#include "engine/Handle.h"
#include "traffic/SpawningEnemies.h"

namespace vornix {

class LevelEditor;

class EditorSpawningEnemies : public SpawningEnemies {
public:
    engine::Handle<LevelEditor> Editor;

    // Takes a fresh time-sorted copy of Enemies; the next row index stays.
    void ReloadEnemies();
    // Every row is to come again, from the first: the cars on the road go.
    void RestartSpawning();
    // SpawnEnemyCar plus the EnemyRewind every editor car carries.
    engine::Object* SpawnEditorCar(SpawnEnemyRecord& row);
    // Brings the road's cars to `clock`: cars for rows that are due and not yet on the road, each
    // car where its row puts it at that time (above the view before its time), no car for a row
    // that has gone or changed. Rows are matched to cars by position and content.
    void ShowAt(float clock);
    // The car of row `index` of Enemies, if it is on the road.
    engine::Object* CarOf(size_t index) const;
    // Where a row's car is, in its lane, at `clock`.
    float HeightAt(const SpawnEnemyRecord& row, float clock) const;

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<EditorSpawningEnemies>(*this);
    }
    void OnStart() override;
    // The level-time spawning of the base class stays off: the editor clock alone spawns, so
    // every car on the road can be rewound and deleted.
    void OnFixedStep() override {}
    void RemapRefs(const engine::RefRemap& remap) override;

    size_t RowsToSpawn() const { return _enemiesToSpawn.size(); }
    int32_t NextRow() const { return _lastCarIndex; }

private:
    struct Shown {
        SpawnEnemyRecord row;  // the row as it was when its car was made
        engine::Handle<engine::Object> car;
        bool failed = false;  // the row has no lane or template: said once, not every frame
    };
    void Drop(Shown& shown);

    std::vector<SpawnEnemyRecord> _enemiesToSpawn;
    std::vector<Shown> _shown;
};

}  // namespace vornix
