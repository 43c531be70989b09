#pragma once
// A level file's content: lanes, road speed and the enemy cars the editor placed.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ProfileData.h"
#include "records/Document.h"
#include "traffic/SpawnEnemyRecord.h"

namespace vornix {

struct EnemyDataRecord {
    std::string CarModelId;  // the name of the car template object
    float SpawnTime = 0.0f;
    int32_t Lane = 0;
    float Speed = 0.0f;
    RgbArray Color = {0.0f, 0.0f, 0.0f};

    bool operator==(const EnemyDataRecord&) const = default;
};

struct LevelData {
    std::string LevelName;
    int32_t NoOfLanes = 0;
    float WorldSpeed = 0.0f;
    // In the editor's order; null entries of a file are dropped on reading.
    std::vector<EnemyDataRecord> Enemies;

    LevelData() = default;
    LevelData(std::string levelName, std::span<const SpawnEnemyRecord> enemies, int32_t lanes,
              float speed);

    bool operator==(const LevelData&) const = default;

    records::Document ToDocument() const;
    // Absent for a null root; throws records::RecordError for a root that is not a level.
    static std::optional<LevelData> FromDocument(const records::Document& doc);
};

}  // namespace vornix
