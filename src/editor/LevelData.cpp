#include "editor/LevelData.h"

#include "editor/EditorSaveSystem.h"
#include "records/RecordMapping.h"

namespace vornix {

// Takes live spawn rows and stores them in file form, with the template handle replaced by its
// name and the colour by three floats.
LevelData::LevelData(std::string levelName, std::span<const SpawnEnemyRecord> enemies,
                     int32_t lanes, float speed)
    : LevelName(std::move(levelName)), NoOfLanes(lanes), WorldSpeed(speed) {
    Enemies.reserve(enemies.size());
    for (const SpawnEnemyRecord& e : enemies)
        Enemies.push_back(EditorSaveSystem::MapEnemyRecord(e));
}

records::Document LevelData::ToDocument() const {
    using namespace records;
    Document doc;
    std::vector<Value> enemies;
    enemies.reserve(Enemies.size());
    for (const EnemyDataRecord& e : Enemies) {
        // Objects are added from the inside out, because the values of a parent's fields must
        // exist before the parent is added.
        enemies.push_back(AddObject(
            doc, "EnemyDataRecord",
            {{"CarModelId", StringType(), e.CarModelId},
             {"SpawnTime", SingleType(), Primitive::Single(e.SpawnTime)},
             {"Lane", Int32Type(), Primitive::Int32(e.Lane)},
             {"Speed", SingleType(), Primitive::Single(e.Speed)},
             {"Color", PrimitiveArrayType(PrimitiveType::Single), AddSingleArray(doc, e.Color)}}));
    }
    // The root comes last, when the enemy values are complete; the list is moved into it and is
    // not used afterwards.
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
            // A null entry adds no row, so an array of five with one null gives four rows, in the
            // same order.
            if (!e) continue;
            // The reference stays valid while the fields are read, as the vector does not grow
            // before the next turn.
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
