#pragma once
// The car shop: one entry per car of the catalogue in a horizontally scrolling row, built the
// first time the cars sub-menu opens. Entries sit 220 apart from 0; owned cars show no lock.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class CarsMenu : public engine::Behaviour<CarsMenu> {
public:
    static constexpr float kItemStep = 220;

    engine::Handle<engine::Object> CarsList;
    engine::Handle<engine::Object> CarsListItemPrefab;

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(CarsList);
        remap(CarsListItemPrefab);
    }
};

}  // namespace vornix
