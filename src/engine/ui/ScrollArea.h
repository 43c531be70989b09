#pragma once
// A scroll area: dragging moves its `content` child sideways (or, vertical, up and down) within
// bounds, with a little inertia; what lies outside the area is clipped when drawn.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Object;

class ScrollArea : public Behaviour<ScrollArea> {
public:
    Handle<Object> content;
    float deceleration = 0.135f;  // velocity kept per second while coasting
    // Horizontal: the content anchored by its left edge at the area's left. Vertical: by its top
    // edge at the area's top.
    Axis axis = Axis::Horizontal;

    // 0 = the content's left (top) edge at the area's, 1 = its right (bottom) edge at the area's.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    void OnFrame() override;
    void RemapRefs(const RefRemap& remap) override { remap(content); }

private:
    float Overflow() const;  // how far the content can move
    // The moving coordinate and its sign: scrolled on is left, or up.
    float& Offset(UIRect& rect) const;
    float Sign() const { return axis == Axis::Horizontal ? -1.0f : 1.0f; }
    float Along(Vec2 v) const { return axis == Axis::Horizontal ? v.x : v.y; }
    void Clamp();

    float velocity_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
