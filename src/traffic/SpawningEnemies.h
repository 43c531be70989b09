#pragma once
// The enemy schedule of a level: counts scaled level time in the fixed step and creates every
// car whose row has come due, just above the top of the view in its lane. PauseSpawning holds new
// cars back for a while (the bomb pickup). The level editor derives its own spawner from this one
// (calling OnStart first in its own start step, and overriding Clone, which engine::Behaviour
// supplies for this class only) and calls SpawnEnemyCar directly.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnEnemyRecord.h"

namespace engine {
class Object;
}

namespace vornix {

class World;

class SpawningEnemies : public engine::Behaviour<SpawningEnemies> {
public:
    // The schedule; sorted by SpawnTime (stably) at start.
    std::vector<SpawnEnemyRecord> Enemies;

    // Creates the row's car in its lane, tinted with its colour (whose alpha becomes 1 in the
    // row), and returns it. Needs the start step to have run. A row whose lane or template is
    // missing logs an error and makes no car (null).
    engine::Object* SpawnEnemyCar(SpawnEnemyRecord& enemy);
    // Rows that come due until the spawner's time passes now + duration are never spawned.
    void PauseSpawning(float duration);

    void OnStart() override;
    void OnFixedStep() override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    engine::Handle<World> _world;
    // The first row not handled yet.
    int32_t _lastCarIndex = 0;
    float _cameraSize = 0;

private:
    float _elapsedTime = 0;
    float _pauseTillTime = 0;
};

}  // namespace vornix
