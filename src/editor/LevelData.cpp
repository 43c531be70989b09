#include "editor/LevelData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "editor/EditorSaveSystem.h"
#include "records/RecordMapping.h"
#include "traffic/EnemyTemplates.h"

namespace vornix {
namespace {

// The float's shortest decimal form: 4.61f is 4.61, not 4.610000133.
std::string Decimal(float value) {
    // The shortest form of a float fits easily in 32 characters, so "?" is only a fallback.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

LevelData::LevelData(std::string levelName, std::span<const SpawnEnemyRecord> enemies,
                     int32_t lanes, float speed)
    : LevelName(std::move(levelName)), NoOfLanes(lanes), WorldSpeed(speed) {
    Enemies.reserve(enemies.size());
    for (const SpawnEnemyRecord& e : enemies)
        Enemies.push_back(EditorSaveSystem::MapEnemyRecord(e));
}

// Copies lanes, speed and cars alone; the level's police, obstacles, pickups and length have no
// field here and are lost unless the caller keeps them elsewhere.
LevelData LevelData::FromLevel(std::string levelName, const LevelDefinition& level) {
    LevelData data;
    data.LevelName = std::move(levelName);
    data.NoOfLanes = level.LaneCount;
    data.WorldSpeed = level.ScrollSpeed;
    data.Enemies.reserve(level.Enemies.size());
    for (const auto& [car, row] : level.Enemies)
        data.Enemies.push_back(
            {car, row.SpawnTime, row.Lane, row.Speed, {row.Color.r, row.Color.g, row.Color.b}});
    return data;
}

// The model pointer is left null because only the name is known here; the name travels beside the
// row in each entry. Alpha is filled in as 1.
LevelDefinition LevelData::ToLevel() const {
    LevelDefinition level;
    level.LaneCount = NoOfLanes;
    level.ScrollSpeed = WorldSpeed;
    level.Enemies.reserve(Enemies.size());
    for (const EnemyDataRecord& e : Enemies)
        level.Enemies.push_back(
            {e.CarModelId,
             {nullptr, e.SpawnTime, e.Lane, e.Speed, {e.Color[0], e.Color[1], e.Color[2], 1}}});
    return level;
}

// Collects every problem instead of stopping at the first, so a caller can show one and count the
// rest. An empty result means the record passed.
std::vector<std::string> LevelData::Check(const std::string& path) const {
    std::vector<std::string> errors;
    if (NoOfLanes < kMinLanes || NoOfLanes > kMaxLanes)
        errors.push_back(path + ": NoOfLanes: " + std::to_string(NoOfLanes) +
                         " lanes: a road has " + std::to_string(kMinLanes) + " to " +
                         std::to_string(kMaxLanes));
    // Written as !(x > 0) so that NaN, which fails every comparison, is refused too; infinity
    // passes that test and needs isfinite.
    if (!(WorldSpeed > 0) || !std::isfinite(WorldSpeed))
        errors.push_back(path + ": WorldSpeed: the road speed must be greater than 0, not " +
                         Decimal(WorldSpeed));
    // Cars and trucks form one list, since a row does not say which of the two its name belongs
    // to.
    std::vector<std::string> names = EnemyCarNames();
    for (std::string& truck : EnemyTruckNames()) names.push_back(std::move(truck));
    for (size_t i = 0; i < Enemies.size(); ++i) {
        const EnemyDataRecord& e = Enemies[i];
        const std::string row = path + ": Enemies[" + std::to_string(i) + "].";
        if (std::find(names.begin(), names.end(), e.CarModelId) == names.end())
            errors.push_back(row + "CarModelId: no car or truck named \"" + e.CarModelId + "\"");
        // Lanes count from 0 and are measured against this record's own NoOfLanes: with 3 lanes, 0
        // to 2 pass and 3 is refused.
        if (e.Lane < 0 || e.Lane >= NoOfLanes)
            errors.push_back(row + "Lane: " + std::to_string(e.Lane) + " is outside the " +
                             std::to_string(NoOfLanes) + " lanes");
        if (!(e.Speed > 0) || !std::isfinite(e.Speed))
            errors.push_back(row + "Speed: must be greater than 0, not " + Decimal(e.Speed));
        if (!std::isfinite(e.SpawnTime))
            errors.push_back(row + "SpawnTime: not a number");
        else if (e.SpawnTime < 0)
            errors.push_back(row + "SpawnTime: " + Decimal(e.SpawnTime) +
                             " s is before the level starts (added while rewound past 0)");
        for (float c : e.Color)
            if (!std::isfinite(c)) errors.push_back(row + "Color: not a colour");
    }
    return errors;
}

// Builds from the inside out: the row objects are added to the document first, then the array that
// holds them, then the root that refers to the array.
records::Document LevelData::ToDocument() const {
    using namespace records;
    Document doc;
    std::vector<Value> enemies;
    enemies.reserve(Enemies.size());
    for (const EnemyDataRecord& e : Enemies) {
        enemies.push_back(AddObject(
            doc, "EnemyDataRecord",
            {{"CarModelId", StringType(), e.CarModelId},
             {"SpawnTime", SingleType(), Primitive::Single(e.SpawnTime)},
             {"Lane", Int32Type(), Primitive::Int32(e.Lane)},
             {"Speed", SingleType(), Primitive::Single(e.Speed)},
             {"Color", PrimitiveArrayType(PrimitiveType::Single), AddSingleArray(doc, e.Color)}}));
    }
    doc.root = AddObject(doc, "LevelData",
                         {{"LevelName", StringType(), LevelName},
                          {"NoOfLanes", Int32Type(), Primitive::Int32(NoOfLanes)},
                          {"WorldSpeed", SingleType(), Primitive::Single(WorldSpeed)},
                          {"Enemies", ClassType(doc, "EnemyDataRecord[]"),
                           AddObjectArray(doc, "EnemyDataRecord", std::move(enemies))}});
    return doc;
}

std::optional<LevelData> LevelData::FromDocument(const records::Document& doc) {
    records::MappingReader reader(doc);
    const auto root = reader.Root("LevelData");
    if (!root) return std::nullopt;
    LevelData level;
    root->Get("LevelName", level.LevelName);
    root->Get("NoOfLanes", level.NoOfLanes);
    root->Get("WorldSpeed", level.WorldSpeed);
    if (const auto enemies = root->GetObjects("Enemies", "EnemyDataRecord")) {
        level.Enemies.reserve(enemies->Size());
        for (size_t i = 0; i < enemies->Size(); ++i) {
            const auto e = enemies->At(i);
            // A null entry adds no row, so later rows move up and Enemies can be shorter than the
            // file's array.
            if (!e) continue;
            EnemyDataRecord& r = level.Enemies.emplace_back();
            e->Get("CarModelId", r.CarModelId);
            e->Get("SpawnTime", r.SpawnTime);
            e->Get("Lane", r.Lane);
            e->Get("Speed", r.Speed);
            e->Get("Color", r.Color);
        }
    }
    return level;
}

}  // namespace vornix
