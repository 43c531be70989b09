/*
 * Helpers shared by the shop windows, their entries and the garage. The small ones reach through a
 * handle to the widget and do nothing when the object or component is absent, so a window may
 * leave a part unset. DrawModels turns car and decal ids into sprites, Purchase changes money and
 * ownership together, and ShowOffer switches a window between on sale and owned.
 */
#include "menus/ShopWindow.h"

#include <utility>

#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "menus/MenuSound.h"

namespace vornix::shop {

engine::UIImage* ImageOf(const engine::Handle<engine::Object>& o) {
    engine::Object* object = o.Get();
    return object ? object->GetComponent<engine::UIImage>() : nullptr;
}

void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (engine::Object* object = o.Get()) object->SetActive(active);
}

void SetPressable(const engine::Handle<engine::Object>& o, bool pressable) {
    engine::Object* object = o.Get();
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->interactable = pressable;
}

void SetText(const engine::Handle<engine::Object>& o, std::string text) {
    engine::Object* object = o.Get();
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr)
        label->text = std::move(text);
}

engine::Color Opaque(const RgbArray& rgb) {
    return {rgb[0], rgb[1], rgb[2], 1};
}

bool DrawModels(engine::UIImage* color, engine::UIImage* noColor, engine::UIImage* decal,
                int32_t car, int32_t decalId) {
    const Repositories* repositories = engine::Find<Repositories>();
    if (!repositories) return false;
    // An id that is not in the catalogue leaves both body layers with the sprites they had.
    if (const CarRecord* record = repositories->CarsRepository.Find(car)) {
        if (color) color->sprite = record->Color;
        if (noColor) noColor->sprite = record->NoColor;
    }
    const DecalRecord* record =
        decalId != 0 ? repositories->DecalsRepository.Find(decalId) : nullptr;
    // Looked up by car model within the decal's record. A decal with no sprite for this car ends
    // up null, just like decal 0, and is hidden the same way.
    const SpritePtr* sprite = record ? record->Sprites.Find(car) : nullptr;
    // Tested only after the body layers are set, so a picture without a decal layer still gets its
    // car.
    if (!decal) return false;
    if (!sprite) {
        decal->sprite = nullptr;
        // Nothing here raises the alpha again, so a caller that gets true has to set the tint to
        // make the decal visible.
        decal->color.a = 0;
        return false;
    }
    decal->sprite = *sprite;
    return true;
}

bool Purchase(int32_t price, std::vector<int32_t> ProfileData::*owned, int32_t id) {
    ProfileData& profile = SaveSystem::Instance();
    if (!SpendMoney(profile.Money, price)) return false;
    std::vector<int32_t> items = profile.*owned;
    items.push_back(id);
    profile.*owned = std::move(items);
    // A single save follows both changes, so the money and the item are stored together.
    SaveSystem::Save();
    PlayMenuSound(ClipNames::CASH_SOUND);
    return true;
}

void ShowOffer(const engine::Handle<engine::Object>& buy,
               const engine::Handle<engine::Object>& apply,
               const engine::Handle<engine::Object>& costDiv,
               const engine::Handle<engine::Object>& owned, bool bought, bool affordable) {
    // `affordable` counts only for an item on sale. Buy is hidden once owned, while Apply stays in
    // view and merely cannot be pressed before that.
    SetActive(owned, bought);
    if (bought) {
        SetActive(buy, false);
        SetPressable(apply, true);
        SetActive(costDiv, false);
        return;
    }
    SetActive(buy, true);
    SetPressable(buy, affordable);
    SetPressable(apply, false);
    SetActive(costDiv, true);
}

}  // namespace vornix::shop
