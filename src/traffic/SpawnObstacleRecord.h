#pragma once
// One row of an obstacle schedule: which obstacle template comes, when, and where across the
// road (not snapped to a lane).
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

struct SpawnObstacleRecord {
    engine::Handle<engine::Object> ObstaclePrefab;
    float SpawnTime = 0;
    // Horizontal position in the local space of the "Obstacles" container.
    float XCoord = 0;
};

}  // namespace vornix
