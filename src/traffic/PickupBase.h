#pragma once
// Pickups: items that ride the road surface in a lane. The player car calls Trigger once per
// contact; each kind applies its effect and removes itself as it sees fit.
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "world/TriggeredByPlayer.h"

namespace vornix {

class ShakeBehaviour;

class PickupBase : public engine::Component, public TriggeredByPlayer {
public:
    // Downward speed; the spawner sets the road's scroll speed.
    float Speed = 4;
    // The kind's parameter: a money amount or a duration in seconds.
    float Value = 0;
    // The visible item, the child "PickupSprite"; set at start.
    engine::Handle<engine::SpriteRenderer> PickupSprite;

    void OnStart() override;
    // Kinds with a lasting effect stop calling this once the effect has started.
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    // The item is no longer drawn and nothing touches it: a lasting effect has begun.
    void HideItem();

    engine::Handle<engine::BoxCollider> _boxCollider;
    engine::Handle<ShakeBehaviour> _shakeBehaviour;
    float _cameraSize = 10;
};

// A concrete pickup derives through this to get its template copy.
template <class Derived>
class Pickup : public PickupBase {
public:
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned OverriddenSteps() const override { return StepsOf<Derived>(); }
};

}  // namespace vornix
