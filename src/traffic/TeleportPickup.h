#pragma once
// Teleport: the player car vanishes for Value seconds of scaled time; meanwhile nothing touches
// it and it cannot change lanes. It comes back with its engine sound as the settings say.
#include "traffic/LastingPickup.h"

namespace vornix {

class TeleportPickup : public Lasting<TeleportPickup> {
public:
    // The teleport's duration in scaled seconds; Trigger sets Value.
    float TeleportDuration = 3;

    void Trigger() override;

protected:
    float Duration() const override { return TeleportDuration; }
    const char* EffectName() const override { return "TELEPORT"; }
    void End() override;
};

}  // namespace vornix
