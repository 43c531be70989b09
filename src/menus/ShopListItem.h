#pragma once
// One entry of a shop's list: the car or decal as a small car picture (three layers, as the
// garage car), its name, and below it what it is to the player: its price, "OWNED", or "IN USE"
// when it is on the garage car; while it is not owned, a lock. Pressing it opens the shop's
// preview window.
// A car entry shows that car; a decal entry shows the decal on the first car of its table, on
// the body tint the entry template gives.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/ShopGoods.h"

namespace engine {
class Object;
}

namespace vornix {

class ShopListItem : public engine::Behaviour<ShopListItem> {
public:
    static constexpr const char* kInUse = "IN USE";
    static constexpr const char* kOwned = "OWNED";

    ShopGoods Goods = ShopGoods::Cars;
    int32_t ItemId = 0;
    int32_t Price = 0;
    std::string Name;
    engine::Handle<engine::Object> ColorLayer;
    engine::Handle<engine::Object> DecalLayer;
    engine::Handle<engine::Object> NoColorLayer;
    engine::Handle<engine::Object> Locked;
    engine::Handle<engine::Object> NameText;
    engine::Handle<engine::Object> StatusText;
    bool Bought = false;
    engine::Handle<engine::Object> _previewWindow;

    void Unlock();
    void OpenPreview();
    // Shows the status again from the profile (after a purchase or a change of car or decal).
    void Refresh();
    // Every entry of both shops.
    static void RefreshAll();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(ColorLayer);
        remap(DecalLayer);
        remap(NoColorLayer);
        remap(Locked);
        remap(NameText);
        remap(StatusText);
        remap(_previewWindow);
    }
};

}  // namespace vornix
