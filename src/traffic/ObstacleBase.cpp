/*
 * Scrolls an obstacle down at the road's speed, read once at its start.
 */
#include "traffic/ObstacleBase.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/MoveDown.h"
#include "world/World.h"

namespace vornix {

void ObstacleBase::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    // A later change of ScrollSpeed does not reach this obstacle; without a world the default 4
    // stays.
    if (const World* world = engine::Find<World>()) _speed = world->ScrollSpeed;
}

void ObstacleBase::OnFrame() {
    MoveDown(Owner(), _speed, _boxCollider.Get(), _cameraSize);
}

}  // namespace vornix
