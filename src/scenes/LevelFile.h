#pragma once
// A level as authored in content/levels/Level<N>.json: its parameters and its four schedules.
// Names (car templates, the track, pickup kinds) stay text here; the scene builder resolves them
// and reports what it cannot find.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace vornix {

class ContentCheck;

struct EnemyRow {
    std::string Car;  // enemy car template name
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Speed = 0;
    engine::Color Color;
};

struct PoliceRow {
    std::string Car;  // police car template name
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Speed = 0;
    bool Follow = false;
    float Delay = 0;
    float SlowDuration = 0;
};

struct ObstacleRow {
    std::string Obstacle;  // obstacle template name
    float SpawnTime = 0;
    float XCoord = 0;
};

struct PickupRow {
    std::string Type;  // a PickupType name
    float SpawnTime = 0;
    int32_t Lane = 0;
    float Value = 0;
};

struct LevelDefinition {
    std::string File;  // relative to the content folder, e.g. "levels/Level3.json"
    int32_t Number = 0;
    float ScrollSpeed = 4;
    float LevelTime = 90;
    std::string Music;
    float MusicStartPosition = 0;
    int32_t MoneyReward = 100;
    bool Darkness = false;
    int32_t LaneCount = 3;
    std::vector<EnemyRow> Enemies;
    std::vector<PoliceRow> Police;
    std::vector<ObstacleRow> Obstacles;
    std::vector<PickupRow> Pickups;
};

constexpr int32_t kMinLanes = 2;
constexpr int32_t kMaxLanes = 4;

// "levels/Level<N>.json".
std::string LevelFileName(int32_t number);

// Reads the level's file and checks what the file alone can tell: types, ranges, lanes of every
// row. Every problem is recorded in `check`, naming the file and the field. Absent when the file
// cannot be read at all.
std::optional<LevelDefinition> LoadLevelDefinition(int32_t number, ContentCheck& check);

}  // namespace vornix
