#pragma once
// One row of a police schedule: which police car template comes from behind, when, in which
// lane, how fast, whether and how soon it follows the player, and how long it falls back after
// ramming an enemy car.
#include <cstdint>

#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

struct SpawnPoliceRecord {
    engine::Handle<engine::Object> PoliceModel;
    float SpawnTime = 0;
    int32_t Lane = 0;
    // Upward, world units per second of scaled time.
    float Speed = 0;
    bool Follow = false;
    // Scaled seconds the player must spend in another lane before the car follows.
    float Delay = 0;
    // Scaled seconds of falling back after hitting an enemy car.
    float SlowDuration = 0;
};

}  // namespace vornix
