#include "traffic/EnemyCar.h"

#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "world/SettingsSystem.h"
#include "world/World.h"

namespace vornix {

void EnemyCar::OnStart() {
    if (auto* sound = Owner().GetComponent<engine::AudioPlayer>())
        sound->SetEnabled(SettingsSystem::Instance().SoundsEnabled);
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    _world = engine::Find<World>();
}

void EnemyCar::OnFrame() {
    if (!IsScrolling) return;
    engine::Transform& t = Owner().transform;
    const engine::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y - Speed * engine::Time::Delta(), 0});
    if (const World* world = _world.Get(); world && world->IsLevelEditor) return;
    const engine::BoxCollider* box = _boxCollider.Get();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    if (t.Position().y + halfHeight <= -_cameraSize) Owner().GetEngine()->Destroy(&Owner());
}

void EnemyCar::BombIt() {
    // Also before the start step: the bomb may reach a car in the frame it was made.
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    float length = 0;
    if (auto* animator = Owner().GetComponent<engine::Animator>()) {
        animator->Play(kExplosionState);
        length = animator->CurrentStateLength(0);
    }
    Owner().GetEngine()->Destroy(&Owner(), length);
}

void EnemyCar::RemapRefs(const engine::RefRemap& remap) {
    remap(_boxCollider);
    remap(_world);
}

}  // namespace vornix
