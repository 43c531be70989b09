#pragma once
// A level as authored in content/levels/Level<N>.json: its parameters and its four schedules.
// Template and track names stay text here; the scene builder resolves them and reports what it
// cannot find. The rows are the spawners' own records. docs/content.md describes the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "traffic/SpawnEnemyRecord.h"
#include "traffic/SpawnObstacleRecord.h"
#include "traffic/SpawnPickupRecord.h"
#include "traffic/SpawnPoliceRecord.h"

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

// A row as authored: the spawner's own record, and the template it names, which only the scene
// builder can resolve (the record's template handle is left empty here).
template <class Record>
struct AuthoredRow {
    std::string Template;
    Record Row;
};

// The one model of a level, for the game and the editor. The game's levels are JSON files in the
// content folder; the editor also keeps levels as ".level" record files (LevelData, which holds
// the lanes, the road speed and the enemy cars of this model).
struct LevelDefinition {
    std::string File;  // relative to the content folder, e.g. "levels/Level3.json"
    int32_t Number = 0;
    float ScrollSpeed = 4;
    float LevelTime = 90;
    std::string Music;
    float MusicStartPosition = 0;
    int32_t MoneyReward = 100;
    bool Darkness = false;
    std::string Scenery = "meadow";  // the roadside look, one of kSceneries
    int32_t LaneCount = 3;
    std::vector<AuthoredRow<SpawnEnemyRecord>> Enemies;
    std::vector<AuthoredRow<SpawnPoliceRecord>> Police;
    std::vector<AuthoredRow<SpawnObstacleRecord>> Obstacles;
    std::vector<SpawnPickupRecord> Pickups;
};

// The roadside looks the road art is drawn in; a level without "scenery" has the first.
constexpr const char* kSceneries[] = {"meadow", "autumn", "desert"};

// Lanes lie this many world units apart, the width the road art is drawn for.
constexpr float kLaneWidth = 2.4f;
constexpr int32_t kMinLanes = 2;
constexpr int32_t kMaxLanes = 4;
// A level lasts at most an hour; the track may start anywhere in that hour.
constexpr float kMaxLevelTime = 3600;

// "levels/Level<N>.json".
std::string LevelFileName(int32_t number);

// The largest pickup values a level may give: seconds of an effect, and money.
constexpr float kMaxPickupSeconds = 60;
constexpr float kMaxPickupMoney = 100000;

// Reads the level's file and checks what the file alone can tell: types, ranges, lanes, pickup
// kinds and values of every row. Every problem is recorded in `check`, naming the file, the row
// and the field ("levels/Level6.json: pickups[2].value: ..."). Absent when the file cannot be
// read at all.
std::optional<LevelDefinition> LoadLevelDefinition(int32_t number, engine::ContentCheck& check);
// The same for `text` as the level's file would hold it, to check a file before it is written.
std::optional<LevelDefinition> ReadLevelDefinition(int32_t number, std::string_view text,
                                                   engine::ContentCheck& check);

}  // namespace vornix
