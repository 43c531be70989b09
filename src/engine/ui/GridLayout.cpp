/*
 * Places the owner's active children as a grid, filling each row left to right and rewriting their
 * anchors, pivot, size and position on every pass.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/UIRect.h"

namespace engine {

void GridLayout::Layout() {
    const UIRect* self = Owner().GetComponent<UIRect>();
    const float width = self ? self->Size().x : 0;
    const int cols = std::max(1, columns);
    const float blockWidth = cols * cellSize.x + (cols - 1) * spacing.x;
    // With the default sizes three columns take 640, so a 1080 wide area gives a left edge of 220.
    const float left =
        centreRows ? std::max(paddingLeft, (width - blockWidth) * 0.5f) : paddingLeft;
    int index = 0;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        UIRect* r = child->GetComponent<UIRect>();
        if (!r) continue;
        const int row = index / cols, col = index % cols;
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->sizeDelta = cellSize;
        r->anchoredPosition = {left + col * (cellSize.x + spacing.x),
                               -paddingTop - row * (cellSize.y + spacing.y)};
        // Skipped children take no index, so they leave no gap.
        ++index;
    }
}

}  // namespace engine
