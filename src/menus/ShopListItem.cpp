/*
 * Pictures one item of a shop and keeps its status text in line with the profile. ShopList fills
 * in Goods, ItemId, Price and Name, which OnStart needs to choose the preview window, the car and
 * the decal. A press hands the entry to that window, which calls Unlock after a purchase and
 * RefreshAll after a change to the car.
 */
#include "menus/ShopListItem.h"

#include <string>

#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/ShopPreviewWindow.h"
#include "menus/ShopWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {

void ShopListItem::OnStart() {
    if (const TuningMenu* tuning = engine::Find<TuningMenu>())
        _previewWindow =
            Goods == ShopGoods::Cars ? tuning->CarPreviewWindow : tuning->DecalPreviewWindow;
    int32_t car = ItemId;
    int32_t decal = 0;
    if (Goods == ShopGoods::Decals) {
        const Repositories* repositories = engine::Find<Repositories>();
        const DecalRecord* record =
            repositories ? repositories->DecalsRepository.Find(ItemId) : nullptr;
        if (!record || record->Sprites.Empty()) return;
        // A decal's sprites are keyed by car model, so the first key is a car this decal can be
        // drawn on.
        car = record->Sprites.First().first;
        decal = ItemId;
    }
    shop::DrawModels(shop::ImageOf(ColorLayer), shop::ImageOf(NoColorLayer),
                     shop::ImageOf(DecalLayer), car, decal);
    // With decal 0 DrawModels hides the layer through its alpha; white would make it visible
    // again.
    if (engine::UIImage* layer = shop::ImageOf(DecalLayer); layer && decal != 0)
        layer->color = engine::Color::White();
    shop::SetText(NameText, Name);
    Refresh();
}

void ShopListItem::Refresh() {
    const CarData& car = SaveSystem::Instance().Car;
    // Being on the car wins over being owned.
    if (car.*RulesOf(Goods).applied == ItemId)
        shop::SetText(StatusText, kInUse);
    else
        shop::SetText(StatusText, Bought ? kOwned : std::to_string(Price) + "$");
}

void ShopListItem::RefreshAll() {
    for (ShopListItem* item : engine::FindAll<ShopListItem>()) item->Refresh();
}

void ShopListItem::Unlock() {
    shop::SetActive(Locked, false);
    Bought = true;
    Refresh();
}

void ShopListItem::OpenPreview() {
    engine::Object* window = _previewWindow.Get();
    auto* preview = window ? window->GetComponent<ShopPreviewWindow>() : nullptr;
    if (!preview) return;
    preview->SetPreviewProps(*this);
    window->SetActive(true);
}

}  // namespace vornix
