#pragma once
// What the shops share: their layer images, price label and buttons are objects set in the scene;
// these reach the widget on them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ProfileData.h"
#include "engine/Color.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class UIImage;
}  // namespace engine

namespace vornix::shop {

engine::UIImage* ImageOf(const engine::Handle<engine::Object>& o);
void SetActive(const engine::Handle<engine::Object>& o, bool active);
void SetPressable(const engine::Handle<engine::Object>& o, bool pressable);
void SetText(const engine::Handle<engine::Object>& o, std::string text);
// Buys item `id` at `price` into the profile's list `owned` (a new array with it appended), saves
// and plays the cash sound. The button is held back when the money does not reach the price; this
// checks again rather than leave the player in debt, and changes nothing then (false).
bool Purchase(int32_t price, std::vector<int32_t> ProfileData::*owned, int32_t id);
// A stored colour array as a tint with alpha 1.
engine::Color Opaque(const RgbArray& rgb);
// A car picture's sprites: car model `car`'s two layers and decal `decal`'s sprite for that model.
// Decal 0 (none) empties and hides the decal layer; true when a decal is drawn. Tints other
// than the hidden layer's are left to the caller. Null layers are skipped.
bool DrawModels(engine::UIImage* color, engine::UIImage* noColor, engine::UIImage* decal,
                int32_t car, int32_t decalId);

// The Buy / Apply / price state of a window: an owned item offers Apply only; one on sale shows
// its price and Buy (an owned one its badge instead of the price), both held back while the money
// does not reach the price.
void ShowOffer(const engine::Handle<engine::Object>& buy,
               const engine::Handle<engine::Object>& apply,
               const engine::Handle<engine::Object>& costDiv,
               const engine::Handle<engine::Object>& owned, bool bought, bool affordable);

}  // namespace vornix::shop
