/*
 * Creates pickups from a time-sorted list, choosing the template by the row's kind. OnStart finds
 * the catalogue and the World and sorts the rows; each fixed step then sends the due ones to
 * SpawnPickup. That method resolves template and lane first and creates nothing unless both are
 * there.
 */
#include "traffic/SpawningPickups.h"

#include <string>

#include "core/Repositories.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "traffic/PickupBase.h"
#include "traffic/Schedule.h"
#include "world/World.h"

namespace vornix {

void SpawningPickups::OnStart() {
    _elapsedTime = 0;
    _lastPickupIndex = 0;
    _pickupsRepository = engine::Find<Repositories>();
    _world = engine::Find<World>();
    _cameraSize = CameraSize();
    SortBySpawnTime(Pickups);
}

void SpawningPickups::OnFixedStep() {
    _elapsedTime += engine::Time::Delta();
    SpawnDue(Pickups, _lastPickupIndex, _elapsedTime,
             [this](const SpawnPickupRecord& row) { SpawnPickup(row); });
}

void SpawningPickups::SpawnPickup(const SpawnPickupRecord& enemy) {
    const Repositories* repositories = _pickupsRepository.Get();
    // Null when there is no catalogue; the handle it points to may also be empty, hence the double
    // check further down.
    const auto* model =
        repositories ? repositories->PickupsRepository.Find(enemy.PickupType) : nullptr;
    const World* world = _world.Get();
    // ScheduledLane logs its own error, so a null lane needs no second message here.
    engine::Object* lane = ScheduledLane(world, enemy.Lane, "Pickup", enemy.SpawnTime);
    if (!lane) return;
    if (!model || !model->Get()) {
        engine::Log::Error("Pickup due at " + std::to_string(enemy.SpawnTime) +
                           " s: no template for " + std::string(PickupTypeName(enemy.PickupType)));
        return;
    }
    engine::Object* pickup = engine::Instantiate(*model->Get(), lane);
    if (auto* base = pickup->GetComponent<PickupBase>()) {
        // The scroll speed is copied at the moment of spawning, so a later change in the World
        // does not reach this field by itself.
        base->Speed = world->ScrollSpeed;
        base->Value = enemy.Value;
    }
    const auto* box = pickup->GetComponent<engine::BoxCollider>();
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // x is 0 because the pickup is a child of its lane and so sits on the lane's own origin.
    pickup->transform.localPosition = {0, _cameraSize + halfHeight, 0};
    engine::Trace::Write("spawn", {{"kind", "pickup"},
                                   {"template", std::string(PickupTypeName(enemy.PickupType))},
                                   {"lane", enemy.Lane},
                                   {"value", enemy.Value},
                                   {"spawnTime", enemy.SpawnTime}});
}

void SpawningPickups::RemapRefs(const engine::RefRemap& remap) {
    remap(_pickupsRepository);
    remap(_world);
}

}  // namespace vornix
