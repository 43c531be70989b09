/*
 * Slides a content rectangle horizontally inside this object's rectangle. OnDrag moves it with the
 * pointer and records a velocity; once OnEndDrag clears dragging_, OnFrame coasts on that velocity
 * while it fades. Both end in Clamp, which takes its range from Overflow.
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
    // Content 1500 wide in a 1000 wide area gives 500, so x runs from -500 to 0; narrower content
    // cannot move.
    return std::max(0.0f, rect->Size().x - area->Size().x);
}

void ScrollArea::Clamp() {
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    // Content is anchored at the area's left edge with its pivot on its left.
    rect->anchoredPosition.x = std::clamp(rect->anchoredPosition.x, -Overflow(), 0.0f);
}

float ScrollArea::NormalizedPosition() const {
    const Object* c = content.Get();
    const UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    const float over = Overflow();
    return rect && over > 0 ? -rect->anchoredPosition.x / over : 0;
}

void ScrollArea::SetNormalizedPosition(float t) {
    Object* c = content.Get();
    if (UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr) {
        rect->anchoredPosition.x = -Clamp01(t) * Overflow();
        velocity_ = 0;
    }
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    dragging_ = true;
    rect->anchoredPosition.x += e.delta.x;
    // The floor of 1/120 s avoids dividing by zero and limits the fling: a 12 unit delta gives at
    // most 1440 units per second.
    const float dt = std::max(Time::UnscaledDelta(), 1.0f / 120);
    velocity_ = e.delta.x / dt;
    Clamp();
}

void ScrollArea::OnFrame() {
    if (dragging_ || std::fabs(velocity_) < 1) return;
    Object* c = content.Get();
    UIRect* rect = c ? c->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    const float dt = Time::UnscaledDelta();
    rect->anchoredPosition.x += velocity_ * dt;
    // The power makes the fade independent of frame rate: at 0.135, one second leaves 13.5% in one
    // step or in sixty.
    velocity_ *= std::pow(deceleration, dt);
    Clamp();
}

}  // namespace engine
