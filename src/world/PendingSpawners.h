#pragma once
// The police, obstacle and pickup schedules of a level. The level keeps them with its scene
// already; the cars, obstacles and pickups themselves are not sent yet, so these spawners only
// hold their rows, sorted by time at start as the real ones will.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "world/PickupType.h"

namespace engine {
class Object;
}

namespace vornix {

struct SpawnPoliceRecord {
    engine::Handle<engine::Object> PoliceModel;
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Speed = 0;
    bool Follow = false;
    float Delay = 0;
    float SlowDuration = 0;
};

struct SpawnObstacleRecord {
    engine::Handle<engine::Object> ObstaclePrefab;
    float SpawnTime = 0;
    float XCoord = 0;
};

struct SpawnPickupRecord {
    vornix::PickupType PickupType = PickupType::Bomb;
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Value = 0;
};

template <class Row>
void SortBySpawnTime(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.SpawnTime < b.SpawnTime; });
}

class SpawningPolice : public engine::Behaviour<SpawningPolice> {
public:
    std::vector<SpawnPoliceRecord> PoliceCars;
    void OnStart() override { SortBySpawnTime(PoliceCars); }
    void RemapRefs(const engine::RefRemap& remap) override {
        for (auto& row : PoliceCars) remap(row.PoliceModel);
    }
};

class SpawningObstacles : public engine::Behaviour<SpawningObstacles> {
public:
    std::vector<SpawnObstacleRecord> Obstacles;
    void OnStart() override { SortBySpawnTime(Obstacles); }
    void RemapRefs(const engine::RefRemap& remap) override {
        for (auto& row : Obstacles) remap(row.ObstaclePrefab);
    }
};

class SpawningPickups : public engine::Behaviour<SpawningPickups> {
public:
    std::vector<SpawnPickupRecord> Pickups;
    void OnStart() override { SortBySpawnTime(Pickups); }
};

}  // namespace vornix
