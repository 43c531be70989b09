#pragma once
// One car of the car shop's list: the car's two body sprites and, while it is not owned, a lock.
// Pressing it opens the car preview window for this car.
#include <cstdint>

#include "core/Repositories.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class CarListItem : public engine::Behaviour<CarListItem> {
public:
    engine::Handle<engine::Object> CarModelColor;
    engine::Handle<engine::Object> CarModelNoColor;
    engine::Handle<engine::Object> CarLocked;
    int32_t CarId = 0;
    // A copy: the entry outlives nothing, but a copy cannot dangle.
    vornix::CarRecord CarRecord;
    bool Bought = false;
    engine::Handle<engine::Object> _carPreviewWindow;

    void Unlock();
    void OpenPreview();

    void OnStart() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(CarModelColor);
        remap(CarModelNoColor);
        remap(CarLocked);
        remap(_carPreviewWindow);
    }
};

}  // namespace vornix
