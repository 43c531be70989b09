#pragma once
// What sets the car shop and the decal shop apart, as data: the catalogue an entry comes from,
// the entry's name, where the entries sit in the list, the profile list a purchase joins, the
// car field Apply sets and the sound it makes. Everything else the two shops share.
#include <cstdint>
#include <vector>

#include "core/ClipNames.h"
#include "core/ProfileData.h"

namespace vornix {

enum class ShopGoods { Cars, Decals };

struct ShopRules {
    const char* entryName;  // entries are "{entryName}{id}Item"
    float firstX;           // the first entry's position in the list
    float step;             // entries apart
    std::vector<int32_t> ProfileData::*owned;
    int32_t CarData::*applied;
    const char* applySound;
};

inline const ShopRules& RulesOf(ShopGoods goods) {
    static const ShopRules cars{"Car",
                                0,
                                220,
                                &ProfileData::PurchasedCars,
                                &CarData::CarModel,
                                ClipNames::SCREWDRIVER_SOUND};
    static const ShopRules decals{"Decal",
                                  200,
                                  200,
                                  &ProfileData::PurchasedDecals,
                                  &CarData::DecalModel,
                                  ClipNames::SPRAY_SOUND};
    return goods == ShopGoods::Cars ? cars : decals;
}

}  // namespace vornix
