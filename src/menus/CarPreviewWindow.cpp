/*
 * Shows one shop entry at a time. SetPreviewProps keeps a handle to the entry and fills the window
 * from its record and the saved profile, and Buy and Apply then act on that same entry. Both do
 * nothing while the handle is empty, so SetPreviewProps has to come first. Apply also needs the
 * entry to be marked as bought.
 */
#include "menus/CarPreviewWindow.h"

#include <algorithm>
#include <string>

#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/CarListItem.h"
#include "menus/MenuSound.h"
#include "menus/ShopWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {
namespace {

// A decal has its own sprite for a car, so the lookup takes both ids. Null when the repository,
// the decal or the sprite for this car is missing; callers then keep the sprite already shown.
const SpritePtr* DecalSprite(int32_t decal, int32_t car) {
    const Repositories* repositories = engine::Find<Repositories>();
    const DecalRecord* record = repositories ? repositories->DecalsRepository.Find(decal) : nullptr;
    return record ? record->Sprites.Find(car) : nullptr;
}

}  // namespace

void CarPreviewWindow::SetPreviewProps(CarListItem& carListItem) {
    _carListItem = &carListItem;
    const ProfileData& profile = SaveSystem::Instance();
    const CarRecord& record = carListItem.CarRecord;
    shop::SetText(CostValueObject, std::to_string(record.Price) + "$");
    // Decal model 0 skips the decal layer, leaving its sprite and colour as they were.
    if (profile.Car.DecalModel != 0)
        if (engine::UIImage* decal = shop::ImageOf(PlayerDecalObject)) {
            if (const SpritePtr* sprite = DecalSprite(profile.Car.DecalModel, carListItem.CarId))
                decal->sprite = *sprite;
            decal->color = shop::Opaque(profile.Car.DecalColor);
        }
    if (engine::UIImage* color = shop::ImageOf(PlayerColorObject)) {
        color->color = shop::Opaque(profile.Car.Color);
        color->sprite = record.Color;
    }
    if (engine::UIImage* noColor = shop::ImageOf(PlayerNoColorObject))
        noColor->sprite = record.NoColor;
    // Having exactly the price is enough: 500 money against a price of 500 passes true.
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, carListItem.Bought,
                    profile.Money >= record.Price);
}

void CarPreviewWindow::Buy() {
    CarListItem* item = _carListItem.Get();
    if (!item || item->Bought) return;
    // A refused purchase leaves both the offer and the lock unchanged.
    if (!shop::Purchase(item->CarRecord.Price, &ProfileData::PurchasedCars, item->CarId)) return;
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, true, true);
    item->Unlock();
}

void CarPreviewWindow::Apply() {
    CarListItem* item = _carListItem.Get();
    if (!item || !item->Bought) return;
    ProfileData& profile = SaveSystem::Instance();
    // Only sprites change on the garage car; its paint and decal colours stay.
    if (engine::UIImage* color = GarageCarLayer("PlayerColor"))
        color->sprite = item->CarRecord.Color;
    if (engine::UIImage* noColor = GarageCarLayer("PlayerNoColor"))
        noColor->sprite = item->CarRecord.NoColor;
    if (profile.Car.DecalModel != 0)
        if (const SpritePtr* sprite = DecalSprite(profile.Car.DecalModel, item->CarId))
            if (engine::UIImage* decal = GarageCarLayer("PlayerDecal")) decal->sprite = *sprite;
    // Set before Save, so that the saved profile already names the new car.
    profile.Car.CarModel = item->CarId;
    SaveSystem::Save();
    PlayMenuSound(ClipNames::SCREWDRIVER_SOUND);
    CloseWindow();
}

void CarPreviewWindow::CloseWindow() {
    Owner().SetActive(false);
}

void CarPreviewWindow::RemapRefs(const engine::RefRemap& remap) {
    remap(PlayerColorObject);
    remap(PlayerNoColorObject);
    remap(PlayerDecalObject);
    remap(CostValueObject);
    remap(BuyButton);
    remap(ApplyButton);
    remap(CostDiv);
    remap(OwnedBadge);
    remap(_carListItem);
}

}  // namespace vornix
