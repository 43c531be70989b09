/*
 * Moves an obstacle down at the world's scroll speed, read once at start, and destroys it once it
 * is wholly past the bottom limit.
 */
#include "world/ObstacleBase.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "world/World.h"

namespace vornix {

void ObstacleBase::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    if (const World* world = engine::Find<World>()) _speed = world->ScrollSpeed;
}

void ObstacleBase::OnFrame() {
    engine::Transform& t = GetTransform();
    const engine::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y - _speed * engine::Time::Delta(), 0});
    const engine::BoxCollider* box = _boxCollider.Get();
    const float half = box ? 0.5f * box->size.y : 0.0f;
    // Tests the top edge: with a camera size of 5 and a box 2 high, it goes at y -6.
    if (t.Position().y + half <= -_cameraSize) engine::Destroy(&Owner());
}

}  // namespace vornix
