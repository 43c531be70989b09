#pragma once
// The garage catalogues: car models and decals with their prices and sprites, and the pickup
// templates by kind. One Repositories component sits in the menu scene and in every level scene;
// readers find it by type and only look entries up.
//
// The car and decal catalogues are authored in content/catalogues/cars.json and decals.json
// (entries in shop order) and read by LoadCatalogues, which checks them:
//   - car model 1 exists (the profile's default car), ids are unique and positive, every entry
//     has a name that is not empty,
//   - no decal has id 0 (0 means "no decal"), prices are not negative,
//   - every decal has a sprite for every car model, and at least one (its first is the
//     thumbnail), and every sprite name is in the art manifest.
// Each problem is recorded in the ContentCheck naming the file and the field, e.g.
//   catalogues/decals.json: decals[2].sprites: no sprite for car 4
#include <cstdint>
#include <memory>
#include <string>

#include "core/PickupType.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/KeyedTable.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

struct CarRecord {
    std::string Name;  // shown in the shop
    int32_t Price = 0;
    SpritePtr Color;    // the paintable layer, drawn with the paint tint
    SpritePtr NoColor;  // drawn with its own colours
};

// Car model id to the decal's sprite for that car.
using CarDecalSprites = engine::KeyedTable<int32_t, SpritePtr>;

struct DecalRecord {
    std::string Name;  // shown in the shop
    int32_t Price = 0;
    CarDecalSprites Sprites;  // the first entry is the shop thumbnail
};

using CarsRepository = engine::KeyedTable<int32_t, CarRecord>;
using DecalsRepository = engine::KeyedTable<int32_t, DecalRecord>;
// Pickup kind to its template object (a template of the level scene).
using PickupsRepository = engine::KeyedTable<PickupType, engine::Handle<engine::Object>>;

class Repositories : public engine::Behaviour<Repositories> {
public:
    static constexpr const char* kCarsFile = "catalogues/cars.json";
    static constexpr const char* kDecalsFile = "catalogues/decals.json";

    vornix::PickupsRepository PickupsRepository;
    vornix::DecalsRepository DecalsRepository;
    vornix::CarsRepository CarsRepository;

    // Fills the car and decal catalogues from the content files. False, with every problem
    // recorded in `check`, when the content breaks a rule above; the tables then hold what could
    // be read.
    bool LoadCatalogues(engine::ContentCheck& check);
};

}  // namespace vornix
