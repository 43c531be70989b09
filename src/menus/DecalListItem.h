#pragma once
// One decal of the decal shop's list: its thumbnail (the decal as drawn for the first car of its
// table) and, while it is not owned, a lock. Pressing it opens the decal preview window.
#include <cstdint>

#include "core/Repositories.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class DecalListItem : public engine::Behaviour<DecalListItem> {
public:
    static constexpr const char* kThumbnail = "DecalThumbnail";

    vornix::DecalRecord DecalRecord;  // a copy, as the car entries keep theirs
    int32_t DecalId = 0;
    engine::Handle<engine::Object> DecalLocked;
    bool Bought = false;
    engine::Handle<engine::Object> _decalPreviewWindow;

    void Unlock();
    void OpenPreview();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(DecalLocked);
        remap(_decalPreviewWindow);
    }
};

}  // namespace vornix
