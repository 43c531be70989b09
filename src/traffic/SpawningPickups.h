#pragma once
// The pickup schedule of a level: counts scaled level time in the fixed step and creates every
// pickup whose row has come due, just above the top of the view in its lane, from the template of
// its kind in the scene's pickup catalogue. It has no pause.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/SpawnPickupRecord.h"

namespace vornix {

class World;
class Repositories;

class SpawningPickups : public engine::Behaviour<SpawningPickups> {
public:
    // The schedule; sorted by SpawnTime (stably) at start.
    std::vector<SpawnPickupRecord> Pickups;

    void SpawnPickup(const SpawnPickupRecord& enemy);

    void OnStart() override;
    void OnFixedStep() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    // The catalogue lives in the scene's Repositories.
    engine::Handle<Repositories> _pickupsRepository;
    float _elapsedTime = 0;
    engine::Handle<World> _world;
    int32_t _lastPickupIndex = 0;
    float _cameraSize = 0;
};

}  // namespace vornix
