#pragma once
// A paint swatch of the garage: pressing it shows its image's colour on the garage car. Its
// `SelectedMarker` is shown while the garage car wears that colour, however it got it.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class UIImage;
}  // namespace engine

namespace vornix {

class ColorButton : public engine::Behaviour<ColorButton> {
public:
    engine::Handle<engine::Object> SelectedMarker;

    void SendColorChange();

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(SelectedMarker);
        remap(_paint);
    }

private:
    engine::Handle<engine::UIImage> _paint;  // the garage car's paint layer
};

}  // namespace vornix
