#pragma once
// Money: adds Value, truncated toward zero, to the money collected in the level.
#include "traffic/PickupBase.h"

namespace vornix {

class MoneyPickup : public Pickup<MoneyPickup> {
public:
    void Trigger() override;
};

}  // namespace vornix
