#pragma once
// The obstacle schedule of a level: counts scaled level time in the fixed step and creates every
// obstacle whose row has come due, just above the top of the view, under the "Obstacles"
// container at the row's x. It has no pause.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnObstacleRecord.h"

namespace engine {
class Object;
}

namespace vornix {

class SpawningObstacles : public engine::Behaviour<SpawningObstacles> {
public:
    // The schedule; sorted by SpawnTime (stably) at start.
    std::vector<SpawnObstacleRecord> Obstacles;

    void SpawnObstacle(const SpawnObstacleRecord& enemy);

    void OnStart() override;
    void OnFixedStep() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    float _elapsedTime = 0;
    engine::Handle<engine::Object> _obstaclesContainer;
    int32_t _lastObstacleIndex = 0;
    float _cameraSize = 0;
};

}  // namespace vornix
