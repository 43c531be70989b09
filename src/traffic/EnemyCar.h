#pragma once
// An enemy traffic car: drives down the view at its own speed every frame and removes itself once
// it has passed below the bottom edge; BombIt blows it up. The spawner sets Speed; the level
// editor reads Speed and switches IsScrolling.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "traffic/Explosion.h"
#include "world/RammedByPlayer.h"

namespace engine {
class BoxCollider;
}

namespace vornix {

class World;
class NearMissDetector;

class EnemyCar : public engine::Behaviour<EnemyCar>, public RammedByPlayer {
public:
    static constexpr const char* kExplosionState = vornix::kExplosionState;

    // Downward speed in world units per second of scaled time.
    float Speed = 4;
    // While false the car neither moves nor is removed.
    bool IsScrolling = true;

    // Turns the collider off, plays "Explosion" and destroys the car when that state has run.
    void BombIt() override;

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Handle<engine::BoxCollider> _boxCollider;
    float _cameraSize = 0;
    engine::Handle<World> _world;
    engine::Handle<NearMissDetector> _nearMiss;
};

}  // namespace vornix
