#pragma once
// One entry of a shop's list: the car or decal as a small car picture (three layers, as the
// garage car) and, while it is not owned, a lock. Pressing it opens the shop's preview window.
// A car entry shows that car; a decal entry shows the decal on the first car of its table, on
// the body tint the entry template gives.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/ShopGoods.h"

namespace engine {
class Object;
}

namespace vornix {

class ShopListItem : public engine::Behaviour<ShopListItem> {
public:
    ShopGoods Goods = ShopGoods::Cars;
    int32_t ItemId = 0;
    int32_t Price = 0;
    engine::Handle<engine::Object> ColorLayer;
    engine::Handle<engine::Object> DecalLayer;
    engine::Handle<engine::Object> NoColorLayer;
    engine::Handle<engine::Object> Locked;
    bool Bought = false;
    engine::Handle<engine::Object> _previewWindow;

    void Unlock();
    void OpenPreview();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(ColorLayer);
        remap(DecalLayer);
        remap(NoColorLayer);
        remap(Locked);
        remap(_previewWindow);
    }
};

}  // namespace vornix
