#pragma once
// A ".level" file's record: the name, lanes, road speed and enemy cars of a level model
// (LevelDefinition), in the file's own field names and byte layout.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ProfileData.h"
#include "editor/LevelFile.h"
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

    // The record of a level model: its enemy cars keep their authored order, colours lose alpha.
    static LevelData FromLevel(std::string levelName, const LevelDefinition& level);
    // The level model of the record; police, obstacles and pickups are empty, colours opaque.
    LevelDefinition ToLevel() const;
    // What the game refuses to play, each naming `path`, the row and the field.
    std::vector<std::string> Check(const std::string& path) const;

    bool operator==(const LevelData&) const = default;

    records::Document ToDocument() const;
    // Absent for a null root; throws records::RecordError for a root that is not a level.
    static std::optional<LevelData> FromDocument(const records::Document& doc);
};

}  // namespace vornix
