#pragma once
// A shop's list: one entry per car or decal of the catalogue, in catalogue order, in a
// horizontally scrolling row built the first time the shop opens. Where the entries sit comes
// from the shop's rules; owned ones show no lock.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/ShopGoods.h"

namespace engine {
class Object;
}

namespace vornix {

class ShopList : public engine::Behaviour<ShopList> {
public:
    ShopGoods Goods = ShopGoods::Cars;
    engine::Handle<engine::Object> List;
    engine::Handle<engine::Object> ItemPrefab;

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(List);
        remap(ItemPrefab);
    }
};

}  // namespace vornix
