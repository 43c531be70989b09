#pragma once
// The bomb: blows up every enemy and police car in the scene, holds back new enemy cars for
// Value seconds of spawner time and shakes the camera as long.
#include "traffic/PickupBase.h"

namespace vornix {

class BombPickup : public Pickup<BombPickup> {
public:
    void Trigger() override;
};

}  // namespace vornix
