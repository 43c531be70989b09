#pragma once
// What the four spawners share about their schedules: rows sorted by SpawnTime at start (stably,
// so rows with equal times keep their authored order) and consumed by a forward-only index.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace vornix {

class World;

// The lane object a row names. Level content is checked before its scene starts; a row that
// still names no lane (an editor slip) logs an error naming `what` and costs that one object,
// not the run: null.
engine::Object* ScheduledLane(const World* world, int32_t lane, const char* what, float spawnTime);

template <class Row>
void SortBySpawnTime(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.SpawnTime < b.SpawnTime; });
}

}  // namespace vornix
