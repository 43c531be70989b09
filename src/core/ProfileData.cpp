#include "core/ProfileData.h"

#include "records/RecordError.h"
#include "records/RecordMapping.h"

namespace vornix {

namespace {

// `where` names the member in the message, as in "UnlockedGameModes 7 is not a game mode". The
// throw abandons the whole profile, so no out-of-range mode gets as far as GameModes::Get, which
// uses it as an index.
GameModeId ModeFrom(int32_t value, const char* where) {
    if (!IsGameModeId(value))
        throw records::RecordError(std::string(where) + " " + std::to_string(value) +
                                   " is not a game mode");
    return static_cast<GameModeId>(value);
}

}  // namespace

// Points into the UnlockedLevels vector, so the result is no longer valid once entries are added
// or removed.
UnlockedLevel* ProfileData::LevelOf(GameModeId mode) {
    for (auto& entry : UnlockedLevels)
        if (entry && entry->GameMode == mode) return &*entry;
    return nullptr;
}

records::Document ProfileData::ToDocument() const {
    using namespace records;
    Document doc;
    const Value car = AddObject(
        doc, "CarData",
        {{"CarModel", Int32Type(), Primitive::Int32(Car.CarModel)},
         {"DecalModel", Int32Type(), Primitive::Int32(Car.DecalModel)},
         {"Color", PrimitiveArrayType(PrimitiveType::Single), AddSingleArray(doc, Car.Color)},
         {"DecalColor", PrimitiveArrayType(PrimitiveType::Single),
          AddSingleArray(doc, Car.DecalColor)}});
    std::vector<Value> modes;
    for (GameModeId m : UnlockedGameModes)
        modes.push_back(AddEnum(doc, "GameModeId", static_cast<int32_t>(m)));
    std::vector<Value> levels;
    for (const auto& entry : UnlockedLevels) {
        if (!entry) {
            // A null entry is written as null, not dropped, so the number and positions of the
            // entries survive a save and load.
            levels.emplace_back(Null{});
            continue;
        }
        levels.push_back(
            AddObject(doc, "UnlockedLevel",
                      {{"GameMode", ClassType(doc, "GameModeId"),
                        AddEnum(doc, "GameModeId", static_cast<int32_t>(entry->GameMode))},
                       {"Level", Int32Type(), Primitive::Int32(entry->Level)}}));
    }
    doc.root = AddObject(doc, "ProfileData",
                         {{"Money", Int32Type(), Primitive::Int32(Money)},
                          {"Car", ClassType(doc, "CarData"), car},
                          {"PurchasedCars", PrimitiveArrayType(PrimitiveType::Int32),
                           AddInt32Array(doc, PurchasedCars)},
                          {"PurchasedDecals", PrimitiveArrayType(PrimitiveType::Int32),
                           AddInt32Array(doc, PurchasedDecals)},
                          {"UnlockedGameModes", ClassType(doc, "GameModeId[]"),
                           AddObjectArray(doc, "GameModeId", std::move(modes))},
                          {"UnlockedLevels", ClassType(doc, "UnlockedLevel[]"),
                           AddObjectArray(doc, "UnlockedLevel", std::move(levels))},
                          {"ClaimedAchievements",
                           {BinaryType::StringArray, PrimitiveType::Int32, {}, -1},
                           AddStringArray(doc, ClaimedAchievements)},
                          {"ShieldPurchased", BoolType(), Primitive::Bool(ShieldPurchased)}});
    return doc;
}

std::optional<ProfileData> ProfileData::FromDocument(const records::Document& doc) {
    records::MappingReader reader(doc);
    const auto root = reader.Root("ProfileData");
    if (!root) return std::nullopt;
    ProfileData p;
    root->Get("Money", p.Money);
    if (const auto car = root->GetObject("Car", "CarData")) {
        car->Get("CarModel", p.Car.CarModel);
        car->Get("DecalModel", p.Car.DecalModel);
        car->Get("Color", p.Car.Color);
        car->Get("DecalColor", p.Car.DecalColor);
    }
    root->Get("PurchasedCars", p.PurchasedCars);
    root->Get("PurchasedDecals", p.PurchasedDecals);
    std::vector<int32_t> modes;
    // The enum array is read as plain numbers, seeded with the default modes; if the read leaves
    // them alone, the same defaults are put back below.
    for (GameModeId m : p.UnlockedGameModes) modes.push_back(static_cast<int32_t>(m));
    root->GetEnumArray("UnlockedGameModes", "GameModeId", modes);
    // Without this the default Normal would stay in front of the modes from the file and appear
    // twice.
    p.UnlockedGameModes.clear();
    for (int32_t v : modes) p.UnlockedGameModes.push_back(ModeFrom(v, "UnlockedGameModes"));
    // The four default levels are replaced only when there is an array to read. An empty array
    // leaves no entries, and LevelOf then returns null for every mode.
    if (const auto levels = root->GetObjectArray("UnlockedLevels", "UnlockedLevel")) {
        p.UnlockedLevels.clear();
        for (const auto& level : *levels) {
            if (!level) {
                p.UnlockedLevels.emplace_back(std::nullopt);
                continue;
            }
            // Starts at 0, which is GameModeId::Normal, the same default as UnlockedLevel has.
            int32_t mode = 0;
            UnlockedLevel entry;
            level->GetEnum("GameMode", "GameModeId", mode);
            entry.GameMode = ModeFrom(mode, "UnlockedLevel.GameMode");
            level->Get("Level", entry.Level);
            p.UnlockedLevels.emplace_back(entry);
        }
    }
    root->Get("ClaimedAchievements", p.ClaimedAchievements);
    root->Get("ShieldPurchased", p.ShieldPurchased);
    return p;
}

}  // namespace vornix
