#pragma once
// Road obstacles: they lie on the road surface, scroll down with it and go once they have left
// the view. The player car calls Trigger once per contact; each kind of obstacle decides what it
// does to the car.
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "world/TriggeredByPlayer.h"

namespace vornix {

class ObstacleBase : public engine::Component, public TriggeredByPlayer {
public:
    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(_boxCollider); }

    float Speed() const { return _speed; }

protected:
    engine::Handle<engine::BoxCollider> _boxCollider;
    // Replaced at start by the road's scroll speed.
    float _speed = 4;
    float _cameraSize = 10;
};

// A concrete obstacle derives through this to get its template copy.
template <class Derived>
class Obstacle : public ObstacleBase {
public:
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned OverriddenSteps() const override { return StepsOf<Derived>(); }
};

}  // namespace vornix
