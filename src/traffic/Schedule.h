#pragma once
// What the four spawners share about their schedules: rows sorted by SpawnTime at start (stably,
// so rows with equal times keep their authored order) and consumed by a forward-only index.
//
//     SortBySpawnTime(rows);                                    // in the start step
//     SpawnDue(rows, next, elapsed, [&](Row& row) { ... });     // every step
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

// Hands every row from `next` on that has come due by `elapsed` to `spawn`, in order, and moves
// `next` past them. A row due exactly now is due.
template <class Row, class Spawn>
void SpawnDue(std::vector<Row>& rows, int32_t& next, float elapsed, Spawn&& spawn) {
    while (next >= 0 && next < static_cast<int32_t>(rows.size())) {
        Row& row = rows[static_cast<size_t>(next)];
        if (row.SpawnTime > elapsed) break;
        spawn(row);
        ++next;
    }
}

}  // namespace vornix
