#pragma once
// Nitro: the whole game runs at time scale 2.5 for Value seconds of scaled time, and meanwhile
// the player car rams enemy cars and passes through rigid obstacles. Its end sets the game
// mode's speed back, whatever other effect still runs: speed effects do not stack. A second
// nitro while one runs adds its time to the running one.
#include "traffic/LastingPickup.h"

namespace vornix {

class NitroPickup : public Lasting<NitroPickup> {
public:
    static constexpr float kTimeScale = 2.5f;

    // The nitro's duration in scaled seconds; Trigger sets Value.
    float TeleportDuration = 3;

    void Trigger() override;

protected:
    float Duration() const override { return TeleportDuration; }
    const char* EffectName() const override { return "NITRO"; }
    void End() override;
};

}  // namespace vornix
