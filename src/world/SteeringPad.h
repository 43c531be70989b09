#pragma once
// The road as a steering control for touch and mouse: a tap on its left or right half moves the
// car one lane that way, and so does a sideways swipe, once per swipe. It lies under the HUD's
// buttons, which keep their own taps, and the screens over the road block it.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace vornix {

class PlayerControls;

class SteeringPad : public engine::Behaviour<SteeringPad> {
public:
    // Sideways travel, in canvas units, that makes a drag a swipe.
    static constexpr float kSwipeDistance = 70;

    engine::Handle<PlayerControls> Controls;

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    float pressX_ = 0;
    bool swiped_ = false;
};

}  // namespace vornix
