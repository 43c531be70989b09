#pragma once
// A paint swatch of the garage: pressing it shows its image's colour on the garage car.
#include "engine/Component.h"

namespace vornix {

class ColorButton : public engine::Behaviour<ColorButton> {
public:
    void SendColorChange();
};

}  // namespace vornix
