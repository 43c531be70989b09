/*
 * Finds the lane object for a scheduled row and logs the rows that have none.
 */
#include "traffic/Schedule.h"

#include <string>

#include "engine/Log.h"
#include "world/World.h"

namespace vornix {

engine::Object* ScheduledLane(const World* world, int32_t lane, const char* what, float spawnTime) {
    // The sign is tested before the cast to an unsigned index. With three lanes, 0 to 2 pass; an
    // empty handle in the list still ends as null below.
    const bool ok = world && lane >= 0 && lane < static_cast<int32_t>(world->Lanes.size());
    engine::Object* object = ok ? world->Lanes[static_cast<size_t>(lane)].Get() : nullptr;
    if (!object)
        engine::Log::Error(std::string(what) + " due at " + std::to_string(spawnTime) +
                           " s: no lane " + std::to_string(lane));
    return object;
}

}  // namespace vornix
