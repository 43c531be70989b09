/*
 * Moves the content's anchored position along one axis, first by dragging and then by the velocity
 * the last drag left. Both paths end in Clamp, which holds the scrolled distance between zero and
 * Overflow. Sign converts between that distance and the stored coordinate, which is negative for x
 * and positive for y.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {

float ScrollArea::Overflow() const {
    const Object* c = content.Get();
    const UIRect* area = Owner().GetComponent<UIRect>();
    const UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!area || !rect) return 0;
    // Content smaller than the area gives 0, so the bounds in Clamp stay in order and the content
    // cannot move.
    return std::max(0.0f, Along(rect->Size()) - Along(area->Size()));
}

float& ScrollArea::Offset(UIRect& rect) const {
    return axis == Axis::Horizontal ? rect.anchoredPosition.x : rect.anchoredPosition.y;
}

void ScrollArea::Clamp() {
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    // Content is anchored at the area's left (top) edge with its pivot there.
    float& at = Offset(*rect);
    // Horizontal with an overflow of 300: x = -350 becomes 350, is held to 300 and is stored as
    // -300.
    at = Sign() * std::clamp(Sign() * at, 0.0f, Overflow());
}

float ScrollArea::NormalizedPosition() const {
    const Object* c = content.Get();
    const UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    const float over = Overflow();
    if (!rect || over <= 0) return 0;
    const float at = axis == Axis::Horizontal ? rect->anchoredPosition.x : rect->anchoredPosition.y;
    return Sign() * at / over;
}

void ScrollArea::SetNormalizedPosition(float t) {
    Object* c = content.Get();
    if (UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr) {
        Offset(*rect) = Sign() * Clamp01(t) * Overflow();
        velocity_ = 0;
    }
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    dragging_ = true;
    Offset(*rect) += Along(e.delta);
    // The floor keeps a zero or tiny frame time from giving an infinite or huge velocity.
    const float dt = std::max(Time::UnscaledDelta(), 1.0f / 120);
    velocity_ = Along(e.delta) / dt;
    Clamp();
}

void ScrollArea::OnFrame() {
    if (dragging_ || std::fabs(velocity_) < 1) return;
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    const float dt = Time::UnscaledDelta();
    Offset(*rect) += velocity_ * dt;
    // The power makes the decay independent of frame rate: at 0.135, two half-second frames keep
    // about 0.367 each, 0.135 together.
    velocity_ *= std::pow(deceleration, dt);
    Clamp();
}

}  // namespace engine
