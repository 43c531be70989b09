/*
 * Walks the rows in order with a running depth from the panel's top, pins each shown row there,
 * and turns the final depth into the panel's height.
 */
#include "world/PanelStack.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/UIRect.h"

namespace vornix {
namespace {

// How far a row reaches below its top edge.
float RowDepth(const engine::Object& row, const engine::UIRect& rect) {
    const engine::Rect own = rect.LocalRect();
    float lowest = own.y + own.h;
    bool child = false;
    for (const auto& c : row.Children()) {
        if (!c->ActiveSelf()) continue;
        if (const auto* r = c->GetComponent<engine::UIRect>()) {
            lowest = std::min(lowest, r->LocalRect().y);
            child = true;
        }
    }
    // With own.y -40, own.h 40 and a child at y -70, the depth is 70. If every child is hidden,
    // the row's own height counts.
    return child ? own.y + own.h - lowest : own.h;
}

}  // namespace

void PanelStack::Arrange() {
    auto* panel = Owner().GetComponent<engine::UIRect>();
    if (!panel) return;
    float y = Top;
    bool first = true;
    for (const auto& handle : Rows) {
        engine::Object* row = handle.Get();
        if (!row || !row->ActiveSelf()) continue;
        auto* rect = row->GetComponent<engine::UIRect>();
        if (!rect) continue;
        // Added before a row, not after it, so hidden rows and the last one leave no spare gap.
        if (!first) y += Gap;
        first = false;
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {rect->anchoredPosition.x, -y};
        y += RowDepth(*row, *rect);
    }
    panel->sizeDelta.y = y + Bottom;
}

void PanelStack::RemapRefs(const engine::RefRemap& remap) {
    for (auto& row : Rows) remap(row);
}

}  // namespace vornix
