/*
 * Fills the car and decal tables from two content files and reports what is wrong with them. The
 * field helpers each return an empty result for a bad value, so the loaders only test for presence
 * and keep an entry when it is whole. A bad entry is skipped and the loop goes on, so one load
 * gathers the problems of the whole list. Cars must be read before decals, because the decal
 * loader checks its car ids against the finished car table.
 */
#include "core/Repositories.h"

#include <string>

#include "engine/Assets.h"
#include "engine/ContentCheck.h"

namespace vornix {
namespace {

using Json = engine::ContentReader::Json;

// The named sprite; an unknown name is recorded at `field`.
SpritePtr SpriteField(const engine::ContentReader& file, const Json& entry, const std::string& path,
                      const char* key) {
    const auto name = file.String(entry, path, key);
    if (!name) return nullptr;
    // The name is looked up before the sprite is fetched, so an unknown name is reported against
    // its own field and the caller just sees null.
    if (!engine::Assets::HasSprite(*name)) {
        file.Fail(engine::ContentReader::Field(path, key), "no sprite named \"" + *name + "\"");
        return nullptr;
    }
    return engine::Assets::FindSprite(*name);
}

// An id field that must be a positive whole number not used before in the table.
template <class Table>
std::optional<int32_t> IdField(const engine::ContentReader& file, const Json& entry,
                               const std::string& path, const Table& table) {
    const auto id = file.Int(entry, path, "id");
    if (!id) return std::nullopt;
    const std::string field = engine::ContentReader::Field(path, "id");
    if (*id <= 0) {
        file.Fail(field, "must be 1 or more, not " + std::to_string(*id));
        return std::nullopt;
    }
    // The table holds only entries already kept, so the first whole entry with an id wins and a
    // later one with the same id is refused.
    if (table.Contains(*id)) {
        file.Fail(field, "repeats id " + std::to_string(*id));
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> NameField(const engine::ContentReader& file, const Json& entry,
                                     const std::string& path) {
    auto name = file.String(entry, path, "name");
    // An absent and an empty name both come back as nullopt, so callers need one test.
    if (name && name->empty()) {
        file.Fail(engine::ContentReader::Field(path, "name"), "must not be empty");
        return std::nullopt;
    }
    return name;
}

std::optional<int32_t> PriceField(const engine::ContentReader& file, const Json& entry,
                                  const std::string& path) {
    const auto price = file.Int(entry, path, "price");
    // Zero passes; only a price below zero is refused.
    if (price && *price < 0) {
        file.Fail(engine::ContentReader::Field(path, "price"), "must not be negative");
        return std::nullopt;
    }
    return price;
}

bool LoadCars(engine::ContentCheck& check, CarsRepository& cars) {
    const engine::ContentReader file(Repositories::kCarsFile, check);
    if (!file.Loaded()) return false;
    const Json* list = file.Array(file.Root(), "", "cars");
    if (!list) return false;
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = engine::ContentReader::Item("cars", i);
        const Json& entry = (*list)[i];
        // All five fields are read before any is tested, so an entry with a bad price and an
        // unknown sprite gets both messages in one load.
        const auto id = IdField(file, entry, path, cars);
        const auto name = NameField(file, entry, path);
        const auto price = PriceField(file, entry, path);
        CarRecord record;
        record.Color = SpriteField(file, entry, path, "color");
        record.NoColor = SpriteField(file, entry, path, "noColor");
        if (!id || !name || !price || !record.Color || !record.NoColor) {
            ok = false;
            continue;
        }
        record.Name = *name;
        record.Price = *price;
        cars.Add(*id, std::move(record));
    }
    // The table is asked, not the list: a car 1 that was listed but dropped above also fails the
    // load.
    if (!cars.Contains(1)) {
        // Only worth saying when the car was not merely broken.
        bool mentioned = false;
        // For example, a car with id 1 and price -5 already has its price message, so this scan
        // finds it and adds no second one.
        for (const Json& entry : *list)
            if (entry.is_object() && entry.value("id", Json()) == 1) mentioned = true;
        if (!mentioned) file.Fail("cars", "has no car with id 1 (every profile starts with it)");
        ok = false;
    }
    return ok;
}

bool LoadDecals(engine::ContentCheck& check, const CarsRepository& cars, DecalsRepository& decals) {
    const engine::ContentReader file(Repositories::kDecalsFile, check);
    if (!file.Loaded()) return false;
    const Json* list = file.Array(file.Root(), "", "decals");
    if (!list) return false;
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = engine::ContentReader::Item("decals", i);
        const Json& entry = (*list)[i];
        const auto id = IdField(file, entry, path, decals);
        const auto name = NameField(file, entry, path);
        const auto price = PriceField(file, entry, path);
        const std::string spritesPath = engine::ContentReader::Field(path, "sprites");
        // The reader is asked for the list only when the entry is an object; otherwise the pointer
        // stays null and the checks below are skipped.
        const Json* sprites = entry.is_object() ? file.Array(entry, path, "sprites") : nullptr;
        DecalRecord record;
        bool entryOk = id && name && price && sprites;
        for (size_t s = 0; sprites && s < sprites->size(); ++s) {
            const std::string spritePath = engine::ContentReader::Item(spritesPath, s);
            const Json& pair = (*sprites)[s];
            const auto car = file.Int(pair, spritePath, "car");
            const SpritePtr sprite = SpriteField(file, pair, spritePath, "sprite");
            // Add runs inside the second condition, even when the sprite is null. The car then
            // counts as present in the completeness check below, so a misspelt sprite name is not
            // reported again as a missing car.
            if (car && !cars.Contains(*car)) {
                file.Fail(
                    engine::ContentReader::Field(spritePath, "car"),
                    "no car with id " + std::to_string(*car) + " in " + Repositories::kCarsFile);
                entryOk = false;
            } else if (car && !record.Sprites.Add(*car, sprite)) {
                file.Fail(engine::ContentReader::Field(spritePath, "car"),
                          "repeats car " + std::to_string(*car));
                entryOk = false;
            }
            if (!car || !sprite) entryOk = false;
        }
        if (sprites) {
            if (sprites->empty()) file.Fail(spritesPath, "must hold at least one sprite");
            // Completeness is checked from the car table's side: with cars 1, 2 and 3 and sprites
            // for 1 and 3, the message is "no sprite for car 2".
            for (const auto& [carId, car] : cars) {
                if (record.Sprites.Contains(carId)) continue;
                // A car whose entry was broken above is already reported there.
                bool listed = false;
                for (const Json& pair : *sprites)
                    if (pair.is_object() && pair.value("car", Json()) == carId) listed = true;
                if (!listed) file.Fail(spritesPath, "no sprite for car " + std::to_string(carId));
                entryOk = false;
            }
            // Needed when the car table is empty too: the loop above then has no turns and would
            // leave an entry without sprites marked as good.
            if (sprites->empty()) entryOk = false;
        }
        if (!entryOk) {
            ok = false;
            continue;
        }
        record.Name = *name;
        record.Price = *price;
        decals.Add(*id, std::move(record));
    }
    return ok;
}

}  // namespace

bool Repositories::LoadCatalogues(engine::ContentCheck& check) {
    // Both tables are emptied first, so a second load does not see the ids of the first as
    // repeats.
    CarsRepository = {};
    DecalsRepository = {};
    // Both results are stored before they are combined; calling the loaders inside the && would
    // skip the decal checks whenever a car was bad.
    const bool cars = LoadCars(check, CarsRepository);
    // Decals are checked against the cars that could be read.
    const bool decals = LoadDecals(check, CarsRepository, DecalsRepository);
    return cars && decals;
}

}  // namespace vornix
