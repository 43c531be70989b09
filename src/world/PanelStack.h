#pragma once
// Stacks rows down a panel from its top, leaving no hole where a row (or the lower part of a
// row) is hidden, and fits the panel's height to what is shown. A row takes the height down to
// its lowest active child, or its own height when it has no children.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class PanelStack : public engine::Behaviour<PanelStack> {
public:
    std::vector<engine::Handle<engine::Object>> Rows;
    float Top = 0;     // space above the first row
    float Gap = 0;     // between rows
    float Bottom = 0;  // below the last row (room for buttons anchored at the bottom)

    // Lays the rows out now (the frame step does this every frame).
    void Arrange();
    void OnFrame() override { Arrange(); }
    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
