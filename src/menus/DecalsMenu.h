#pragma once
// The decal shop: one entry per decal of the catalogue in a horizontally scrolling row, built the
// first time the decals sub-menu opens. Entries sit 200 apart from 200; owned decals show no lock.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class DecalsMenu : public engine::Behaviour<DecalsMenu> {
public:
    static constexpr float kItemStep = 200;

    engine::Handle<engine::Object> DecalsList;
    engine::Handle<engine::Object> DecalListItemPrefab;

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(DecalsList);
        remap(DecalListItemPrefab);
    }
};

}  // namespace vornix
