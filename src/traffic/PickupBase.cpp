/*
 * Carries an item down the road until it leaves the view, using the collider and view size that
 * OnStart looks up. Derived kinds supply Trigger and may replace OnFrame.
 */
#include "traffic/PickupBase.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/MoveDown.h"
#include "world/ShakeBehaviour.h"
#include "world/World.h"

namespace vornix {

void PickupBase::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider>();
    _shakeBehaviour = engine::Find<ShakeBehaviour>();
    _cameraSize = CameraSize();
    if (engine::Object* sprite = Owner().FindChild("PickupSprite"))
        PickupSprite = sprite->GetComponent<engine::SpriteRenderer>();
}

void PickupBase::OnFrame() {
    MoveDown(Owner(), Speed, _boxCollider.Get(), _cameraSize);
}

// Only the two components are disabled; the object stays alive, so a lasting effect can go on
// counting its time in OnFrame.
void PickupBase::HideItem() {
    if (auto* sprite = PickupSprite.Get()) sprite->SetEnabled(false);
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void PickupBase::RemapRefs(const engine::RefRemap& remap) {
    remap(_boxCollider);
    remap(_shakeBehaviour);
    remap(PickupSprite);
}

}  // namespace vornix
