#pragma once
// A pickup whose effect lasts (nitro, teleport, time-shift). Until it is touched it rides the
// road like any pickup; its Trigger hides the item and starts the effect, which then stands still
// counting scaled time, and once its duration has passed End undoes the change and the pickup
// object goes. A paused game (time scale 0) counts nothing.
#include <memory>

#include "traffic/PickupBase.h"

namespace vornix {

class LastingPickup : public PickupBase {
public:
    bool Active() const { return _active; }

    void OnFrame() override;

protected:
    // Scaled seconds the effect lasts.
    virtual float Duration() const = 0;
    // What the HUD calls it while it runs.
    virtual const char* EffectName() const = 0;
    virtual void End() = 0;
    void Begin();

    float _timeElapsed = 0;
    bool _active = false;
};

// A concrete lasting pickup derives through this to get its template copy.
template <class Derived>
class Lasting : public LastingPickup {
public:
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned OverriddenSteps() const override { return StepsOf<Derived>(); }
};

}  // namespace vornix
