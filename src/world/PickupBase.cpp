/*
 * Moves a pickup down at its own Speed rather than one read from the world, and destroys it once
 * its collider has passed below the camera limit.
 */
#include "world/PickupBase.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "world/World.h"

namespace vornix {

void PickupBase::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _cameraSize = CameraSize();
    if (engine::Object* sprite = Owner().FindChild("PickupSprite"))
        PickupSprite = sprite->GetComponent<engine::SpriteRenderer>();
}

void PickupBase::OnFrame() {
    engine::Transform& t = GetTransform();
    const engine::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y - Speed * engine::Time::Delta(), 0});
    const engine::BoxCollider* box = _boxCollider.Get();
    // Without a collider the pickup counts as a point, so it goes as soon as its centre reaches
    // the limit.
    const float half = box ? 0.5f * box->size.y : 0.0f;
    if (t.Position().y + half <= -_cameraSize) engine::Destroy(&Owner());
}

void PickupBase::RemapRefs(const engine::RefRemap& remap) {
    remap(_boxCollider);
    remap(PickupSprite);
}

}  // namespace vornix
