/*
 * Tries one shop entry on the player's car and carries out what the player decides.
 * SetPreviewProps has to come first: it stores the entry in _item, and Buy, ConfirmPurchase and
 * Apply do nothing without one. Buy goes straight on to ConfirmPurchase or stops at the prompt.
 * Apply writes a bought item to the profile, then has the garage car and the entries redrawn from
 * it. Taking the decal off works on the profile alone.
 */
#include "menus/ShopPreviewWindow.h"

#include <string>

#include "core/ClipNames.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/MenuSound.h"
#include "menus/ShopListItem.h"
#include "menus/ShopWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {

void ShopPreviewWindow::SetPreviewProps(ShopListItem& item) {
    _item = &item;
    const ProfileData& profile = SaveSystem::Instance();
    // A copy, so trying on leaves the profile alone. With car 2 and decal 5 stored, previewing
    // decal 7 shows car 2 with decal 7.
    CarData look = profile.Car;
    look.*RulesOf(Goods).applied = item.ItemId;
    engine::UIImage* decal = shop::ImageOf(PlayerDecalObject);
    // A car is previewed with the decal as it is on the car, and so is the decal on the car; any
    // other decal keeps the colour last picked on the wheel.
    const bool storedDecalColour =
        Goods == ShopGoods::Cars || item.ItemId == profile.Car.DecalModel;
    // Taken before DrawModels, which may set the layer's alpha to 0. Alpha 1 is forced here, or a
    // decal previewed after a hidden one would stay invisible.
    const engine::Color decalColour =
        storedDecalColour || !decal
            ? shop::Opaque(profile.Car.DecalColor)
            : engine::Color{decal->color.r, decal->color.g, decal->color.b, 1};
    // True only when the decal layer exists and got a sprite, so the pointer needs no check of its
    // own.
    if (shop::DrawModels(shop::ImageOf(PlayerColorObject), shop::ImageOf(PlayerNoColorObject),
                         decal, look.CarModel, look.DecalModel))
        decal->color = decalColour;
    if (engine::UIImage* color = shop::ImageOf(PlayerColorObject))
        color->color = shop::Opaque(profile.Car.Color);
    shop::SetText(CostValueObject, std::to_string(item.Price) + "$");
    shop::SetText(TitleObject, item.Name);
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, item.Bought,
                    profile.Money >= item.Price);
}

void ShopPreviewWindow::Buy() {
    ShopListItem* item = _item.Get();
    if (!item || item->Bought) return;
    // Strictly above: with a limit of 5000, an item at 5000 is bought at once and one at 5001 asks
    // first. Without a prompt object the purchase goes ahead unasked.
    if (item->Price > ConfirmAbove && PurchasePrompt) {
        shop::SetText(PurchaseQuestion,
                      "Buy " + item->Name + " for " + std::to_string(item->Price) + "$?");
        shop::SetActive(PurchasePrompt, true);
        return;
    }
    ConfirmPurchase();
}

void ShopPreviewWindow::CancelPurchase() {
    shop::SetActive(PurchasePrompt, false);
}

void ShopPreviewWindow::ConfirmPurchase() {
    shop::SetActive(PurchasePrompt, false);
    ShopListItem* item = _item.Get();
    // Checked again because this method is public and can be called without going through Buy.
    if (!item || item->Bought) return;
    if (!shop::Purchase(item->Price, RulesOf(Goods).owned, item->ItemId)) return;
    shop::ShowOffer(BuyButton, ApplyButton, CostDiv, OwnedBadge, true, true);
    // Sets Bought on the entry, which Apply tests before it does anything.
    item->Unlock();
}

void ShopPreviewWindow::Apply() {
    ShopListItem* item = _item.Get();
    if (!item || !item->Bought) return;
    const ShopRules& rules = RulesOf(Goods);
    ProfileData& profile = SaveSystem::Instance();
    profile.Car.*rules.applied = item->ItemId;
    // A decal is stored with the tint its preview layer has now; a change of car leaves the
    // decal's colour as it was.
    if (Goods == ShopGoods::Decals)
        if (const engine::UIImage* preview = shop::ImageOf(PlayerDecalObject))
            profile.Car.DecalColor = SaveSystem::ToRgbArray(preview->color);
    SaveSystem::Save();
    if (TuningMenu* tuning = engine::Find<TuningMenu>()) tuning->ShowStoredModels();
    ShopListItem::RefreshAll();
    PlayMenuSound(rules.applySound);
    CloseWindow();
}

void ShopPreviewWindow::CloseWindow() {
    // Closed along with the window, or the question would still be up at the next opening.
    shop::SetActive(PurchasePrompt, false);
    Owner().SetActive(false);
}

void ShopPreviewWindow::OpenDecalCleanPrompt() {
    shop::SetActive(DecalCleanPrompt, true);
}

void ShopPreviewWindow::CancelDecalClean() {
    shop::SetActive(DecalCleanPrompt, false);
}

void ShopPreviewWindow::ConfirmDecalClean() {
    ProfileData& profile = SaveSystem::Instance();
    profile.Car.DecalModel = 0;
    profile.Car.DecalColor = {255.0f, 255.0f, 255.0f};
    SaveSystem::Save();
    if (TuningMenu* tuning = engine::Find<TuningMenu>()) tuning->ShowStoredModels();
    ShopListItem::RefreshAll();
    PlayMenuSound(ClipNames::SPRAY_SOUND);
    shop::SetActive(DecalCleanPrompt, false);
}

void ShopPreviewWindow::RemapRefs(const engine::RefRemap& remap) {
    remap(PlayerColorObject);
    remap(PlayerNoColorObject);
    remap(PlayerDecalObject);
    remap(CostValueObject);
    remap(BuyButton);
    remap(ApplyButton);
    remap(CostDiv);
    remap(OwnedBadge);
    remap(DecalCleanPrompt);
    remap(TitleObject);
    remap(PurchasePrompt);
    remap(PurchaseQuestion);
    remap(_item);
}

}  // namespace vornix
