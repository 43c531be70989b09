/*
 * Drives an enemy car down the view and offers each frame's step to the near-miss detector.
 * OnStart gathers the handles and view size that OnFrame reads; the world, detector and collider
 * may each be absent.
 */
#include "traffic/EnemyCar.h"

#include "core/SettingsSystem.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "traffic/Explosion.h"
#include "traffic/MoveDown.h"
#include "world/NearMissDetector.h"
#include "world/World.h"

namespace vornix {

void EnemyCar::OnStart() {
    if (auto* sound = Owner().GetComponent<engine::AudioPlayer>())
        sound->SetEnabled(SettingsSystem::Instance().SoundsEnabled);
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    _world = engine::Find<World>();
    _nearMiss = engine::Find<NearMissDetector>();
}

void EnemyCar::OnFrame() {
    if (!IsScrolling) return;
    // In the level editor cars that leave the view stay: playback runs them back.
    const World* world = _world.Get();
    const engine::BoxCollider* box = _boxCollider.Get();
    // Taken before MoveDown shifts the car, so the detector gets both ends of this frame's step.
    const engine::Box before = box ? box->WorldBox() : engine::Box{};
    if (MoveDown(Owner(), Speed, box, _cameraSize, world && world->IsLevelEditor)) return;
    // BlowUp switches the collider off at once, so a wreck still rolling down the view no longer
    // counts as a near miss.
    if (box && box->IsActiveAndEnabled())
        if (NearMissDetector* detector = _nearMiss.Get())
            detector->Observe(before, box->WorldBox(), Owner().name);
}

void EnemyCar::BombIt() {
    BlowUp(Owner());
}

void EnemyCar::RemapRefs(const engine::RefRemap& remap) {
    remap(_boxCollider);
    remap(_world);
    remap(_nearMiss);
}

}  // namespace vornix
