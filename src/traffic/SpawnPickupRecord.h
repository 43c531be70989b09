#pragma once
// One row of a pickup schedule: which kind comes, when, in which lane, and the kind's parameter
// (a money amount or a duration in seconds).
#include <cstdint>

#include "core/PickupType.h"

namespace vornix {

struct SpawnPickupRecord {
    vornix::PickupType PickupType = PickupType::Bomb;
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Value = 0;
};

}  // namespace vornix
