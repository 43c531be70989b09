#pragma once
// One row of an enemy schedule: which car template comes, when, in which lane, how fast and in
// which colour.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

struct SpawnEnemyRecord {
    engine::Handle<engine::Object> CarModel;
    float SpawnTime = 0.0f;
    int32_t Lane = 0;
    float Speed = 0.0f;
    engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace vornix
