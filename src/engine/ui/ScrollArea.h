#pragma once
// A horizontal scroll area: dragging moves its `content` child sideways within bounds, with a
// little inertia; what lies outside the area is clipped when drawn.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Object;

class ScrollArea : public Behaviour<ScrollArea> {
public:
    Handle<Object> content;
    float deceleration = 0.135f;  // velocity kept per second while coasting

    // 0 = the content's left edge at the area's left, 1 = its right edge at the area's right.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    void OnFrame() override;
    void RemapRefs(const RefRemap& remap) override { remap(content); }

private:
    float Overflow() const;  // how far the content can move
    void Clamp();

    float velocity_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
