#pragma once
// A shop's preview: the player's car as it would look with the previewed car or decal (in the
// player's paint, with the player's decal or the previewed one), its price while it is not owned,
// and Buy and Apply. Buying takes the price and adds the item to the owned ones; applying puts it
// on the garage car. Each is saved at once.
//
// A decal goes on in the colour its preview layer is tinted with (the window's colour wheel sets
// it); previewing the decal already on the car starts from the colour stored with it. The decal
// shop's window also holds the clean prompt that takes the decal off the car.
//
// An item dearer than `ConfirmAbove` is bought only after the purchase prompt asks ("Buy Super
// for 12000$?") and the player confirms.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/ShopGoods.h"

namespace engine {
class Object;
}

namespace vornix {

class ShopListItem;

class ShopPreviewWindow : public engine::Behaviour<ShopPreviewWindow> {
public:
    ShopGoods Goods = ShopGoods::Cars;
    int32_t ConfirmAbove = 0;
    engine::Handle<engine::Object> TitleObject;
    engine::Handle<engine::Object> PlayerColorObject;
    engine::Handle<engine::Object> PlayerNoColorObject;
    engine::Handle<engine::Object> PlayerDecalObject;
    engine::Handle<engine::Object> CostValueObject;
    engine::Handle<engine::Object> BuyButton;
    engine::Handle<engine::Object> ApplyButton;
    engine::Handle<engine::Object> CostDiv;
    engine::Handle<engine::Object> OwnedBadge;  // stands where the price was, once owned
    engine::Handle<engine::Object> DecalCleanPrompt;
    engine::Handle<engine::Object> PurchasePrompt;
    engine::Handle<engine::Object> PurchaseQuestion;
    engine::Handle<ShopListItem> _item;

    void SetPreviewProps(ShopListItem& item);
    void Buy();
    void ConfirmPurchase();
    void CancelPurchase();
    void Apply();
    void CloseWindow();
    void OpenDecalCleanPrompt();
    void ConfirmDecalClean();
    void CancelDecalClean();

    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
