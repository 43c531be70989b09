/*
 * Takes a decal from offer to purchase to the car. SetPreviewProps draws the decal over the
 * player's car and, when given a list entry, remembers it in `_decalListItem`; Buy and Apply act
 * on that entry and do nothing when the handle yields none. Buy pays through shop::Purchase, while
 * Apply writes the decal to the profile and repaints the garage car to match. The clean prompt
 * needs no entry: confirming it resets the profile's decal and hides the garage layer.
 */
#include "menus/DecalPreviewWindow.h"

#include <string>
#include <vector>

#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/DecalListItem.h"
#include "menus/MenuSound.h"
#include "menus/ShopWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {

// Records the entry for Buy and Apply before drawing it. The overload taking a record just draws
// and leaves the remembered entry alone.
void DecalPreviewWindow::SetPreviewProps(DecalListItem& decalListItem) {
    _decalListItem = &decalListItem;
    SetPreviewProps(decalListItem.DecalRecord, decalListItem.Bought);
}

void DecalPreviewWindow::SetPreviewProps(const DecalRecord& decalRecord, bool bought) {
    const ProfileData& profile = SaveSystem::Instance();
    if (engine::UIImage* decal = shop::ImageOf(PlayerDecalObject))
        if (const SpritePtr* sprite = decalRecord.Sprites.Find(profile.Car.CarModel))
            decal->sprite = *sprite;
    shop::SetText(CostValueObject, std::to_string(decalRecord.Price) + "$");
    const Repositories* repositories = engine::Find<Repositories>();
    // Stays null without repositories or without a record for the current car; the paint is then
    // still tinted, but the car's sprites are left as they are.
    const CarRecord* car =
        repositories ? repositories->CarsRepository.Find(profile.Car.CarModel) : nullptr;
    if (engine::UIImage* color = shop::ImageOf(PlayerColorObject)) {
        color->color = shop::Opaque(profile.Car.Color);
        if (car) color->sprite = car->Color;
    }
    if (engine::UIImage* noColor = shop::ImageOf(PlayerNoColorObject); noColor && car)
        noColor->sprite = car->NoColor;
    // The last argument tells whether the player can pay; money equal to the price is enough.
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, bought,
                    profile.Money >= decalRecord.Price);
}

void DecalPreviewWindow::Buy() {
    DecalListItem* item = _decalListItem.Get();
    // An entry already bought stops here, so a second press cannot charge for it again.
    if (!item || item->Bought) return;
    // When the purchase is refused, the offer and the entry's lock stay as they were.
    if (!shop::Purchase(item->DecalRecord.Price, &ProfileData::PurchasedDecals, item->DecalId))
        return;
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, true, true);
    item->Unlock();
}

void DecalPreviewWindow::Apply() {
    DecalListItem* item = _decalListItem.Get();
    if (!item || !item->Bought) return;
    const engine::UIImage* preview = shop::ImageOf(PlayerDecalObject);
    // Without a preview image the decal is stored in white.
    const engine::Color c = preview ? preview->color : engine::Color::White();
    ProfileData& profile = SaveSystem::Instance();
    profile.Car.DecalModel = item->DecalId;
    profile.Car.DecalColor = SaveSystem::ToRgbArray(c);
    if (engine::UIImage* garage = GarageCarLayer("PlayerDecal")) {
        // Alpha is forced to 1 because ConfirmDecalClean leaves it at 0; without this a decal
        // applied after a clean would stay invisible.
        garage->color = {c.r, c.g, c.b, 1};
        if (const SpritePtr* sprite = item->DecalRecord.Sprites.Find(profile.Car.CarModel))
            garage->sprite = *sprite;
    }
    // Saved after both the model and its colour are set, so the two are written together, even
    // when there is no garage layer to repaint.
    SaveSystem::Save();
    PlayMenuSound(ClipNames::SPRAY_SOUND);
    CloseWindow();
}

void DecalPreviewWindow::CloseWindow() {
    Owner().SetActive(false);
}

void DecalPreviewWindow::OpenDecalCleanPrompt() {
    shop::SetActive(DecalCleanPrompt, true);
}

void DecalPreviewWindow::CancelDecalClean() {
    shop::SetActive(DecalCleanPrompt, false);
}

void DecalPreviewWindow::ConfirmDecalClean() {
    ProfileData& profile = SaveSystem::Instance();
    // Id 0 stands for no decal on the car.
    profile.Car.DecalModel = 0;
    profile.Car.DecalColor = {255.0f, 255.0f, 255.0f};
    if (engine::UIImage* garage = GarageCarLayer("PlayerDecal")) {
        // The stored default's 255, not 1; alpha 0 hides the layer.
        garage->color = {255.0f, 255.0f, 255.0f, 0.0f};
        garage->sprite = nullptr;
    }
    SaveSystem::Save();
    PlayMenuSound(ClipNames::SPRAY_SOUND);
    shop::SetActive(DecalCleanPrompt, false);
}

void DecalPreviewWindow::RemapRefs(const engine::RefRemap& remap) {
    remap(PlayerColorObject);
    remap(PlayerNoColorObject);
    remap(PlayerDecalObject);
    remap(CostValueObject);
    remap(BuyButton);
    remap(ApplyButton);
    remap(CostDiv);
    remap(OwnedBadge);
    remap(DecalCleanPrompt);
    remap(_decalListItem);
}

}  // namespace vornix
