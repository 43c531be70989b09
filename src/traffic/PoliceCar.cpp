/*
 * Runs a police car that climbs the view, copies the player's lane changes after a delay and falls
 * back for a while after ramming an enemy car. OnFrame moves the car, removes it if it is below
 * the view, ends a finished fall-back, then follows the player and pans the siren. OnTrigger
 * starts the fall-back through _stop, which the next OnFrame acts on.
 */
#include "traffic/PoliceCar.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/SettingsSystem.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/UIRect.h"
#include "traffic/EnemyCar.h"
#include "traffic/Explosion.h"
#include "traffic/RigidObstacle.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix {
namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

}  // namespace

void PoliceCar::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    _world = engine::Find<World>();
    _playerControls = engine::Find<PlayerControls>();
    // Starting from the player's present lane means the car keeps its own lane until the player
    // first changes.
    if (const PlayerControls* controls = _playerControls.Get())
        _previousLane = controls->CurrentLaneId;
    _siren = Owner().GetComponent<engine::AudioPlayer>();
    // The siren stays enabled; with sounds off it is only silent.
    if (!SettingsSystem::Instance().SoundsEnabled)
        if (auto* siren = _siren.Get()) siren->volume = 0;
    PanSiren();
}

void PoliceCar::PanSiren() {
    engine::AudioPlayer* siren = _siren.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!siren || !camera) return;
    const engine::Vec3 p = Owner().transform.Position();
    const float x = camera->WorldToCanvas({p.x, p.y}).x;
    // Maps canvas x from 0..width to -1..1: a quarter of the way across gives 2 * 0.25 - 1 = -0.5.
    // The clamp holds cars beyond the sides at full left or right.
    siren->pan = std::clamp(2 * x / engine::UIRect::kReferenceSize.x - 1, -1.0f, 1.0f);
}

void PoliceCar::OnFrame() {
    const float dt = engine::Time::Delta();
    engine::Transform& t = Owner().transform;
    const engine::Vec3 p = t.Position();
    if (_stop) {
        t.SetPosition({p.x, p.y - kFallBackSpeed * dt, 0});
        _stopElapsed += dt;
    } else {
        t.SetPosition({p.x, p.y + Speed * dt, 0});
    }
    const engine::BoxCollider* box = _boxCollider.Get();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // Only the bottom edge is tested, against the car's top edge, so a car that has driven off the
    // top lives on.
    if (t.Position().y + halfHeight < -_cameraSize) {
        engine::Destroy(&Owner());
        return;
    }
    if (_stopElapsed >= SlowDuration) {
        _stopElapsed = 0;
        _stop = false;
    }
    if (Follow) MoveCar();
    PanSiren();
}

void PoliceCar::MoveCar() {
    const PlayerControls* controls = _playerControls.Get();
    const World* world = _world.Get();
    if (!controls || !world) return;
    const int32_t lane = controls->CurrentLaneId;
    // Time counts only while the lanes differ. If the player returns before Delay is reached, the
    // count is kept, not cleared.
    if (_previousLane != lane) _moveDelayTimer += engine::Time::Delta();
    if (_moveDelayTimer < Delay) return;
    if (lane >= 0 && lane < static_cast<int32_t>(world->Lanes.size()))
        if (engine::Object* target = world->Lanes[static_cast<size_t>(lane)].Get()) {
            // Sideways into the player's lane at the car's current height.
            Owner().SetParent(target, true);
            Owner().transform.localPosition.x = 0;
        }
    // Recorded even when the lane index was out of range or its object gone, so the car then waits
    // for the next change.
    _previousLane = lane;
    _moveDelayTimer = 0;
}

void PoliceCar::OnTrigger(engine::BoxCollider& other) {
    engine::Object& object = other.Owner();
    if (object.tag == "Enemy") {
        if (auto* enemy = object.GetComponent<EnemyCar>()) enemy->BombIt();
        PlaySound("Bomb");
        // Not reset: a second car hit while falling back does not lengthen the fall-back.
        _stop = true;
        engine::Trace::Write("police", {{"hit", "Enemy"}, {"template", object.name}});
    }
    // Puddles carry the same tag but no RigidObstacle, so the police car drives through them
    // unharmed.
    if (object.tag == "Obstacle" && object.GetComponent<RigidObstacle>()) {
        PlaySound("Bomb");
        engine::Trace::Write("police", {{"hit", "Obstacle"}, {"template", object.name}});
        BombIt();
    }
}

void PoliceCar::BombIt() {
    BlowUp(Owner());
}

void PoliceCar::RemapRefs(const engine::RefRemap& remap) {
    remap(_boxCollider);
    remap(_siren);
    remap(_world);
    remap(_playerControls);
}

}  // namespace vornix
