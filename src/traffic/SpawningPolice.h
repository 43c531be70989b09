#pragma once
// The police schedule of a level: counts scaled level time in the frame step and creates every
// police car whose row has come due, just inside the bottom edge of the view in its lane. It has
// no pause: the bomb holds back enemy cars only.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnPoliceRecord.h"

namespace vornix {

class World;

class SpawningPolice : public engine::Behaviour<SpawningPolice> {
public:
    // The schedule; sorted by SpawnTime (stably) at start.
    std::vector<SpawnPoliceRecord> PoliceCars;

    // Creates the row's car in its lane with the row's speed, following and fall-back. A row
    // whose lane or template is missing logs an error and makes no car.
    void SpawnEnemyCar(const SpawnPoliceRecord& enemy);

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    float _elapsedTime = 0;
    engine::Handle<World> _world;
    int32_t _lastCarIndex = 0;
    float _cameraSize = 0;
};

}  // namespace vornix
