/*
 * One press gives at most one move: the press stores its start, the drag measures from it, and the
 * flag a swipe sets silences the rest of the drag and the click.
 */
#include "world/SteeringPad.h"

#include "engine/ui/UIRect.h"
#include "world/PlayerControls.h"

namespace vornix {

void SteeringPad::OnPointerDown(const engine::PointerEvent& e) {
    pressX_ = e.position.x;
    swiped_ = false;
}

void SteeringPad::OnPointerClick(const engine::PointerEvent& e) {
    PlayerControls* controls = Controls.Get();
    if (!controls || swiped_) return;
    if (e.position.x < 0.5f * engine::UIRect::kReferenceSize.x)
        controls->MoveLeft();
    else
        controls->MoveRight();
}

void SteeringPad::OnDrag(const engine::PointerEvent& e) {
    PlayerControls* controls = Controls.Get();
    if (!controls || swiped_) return;
    const float travel = e.position.x - pressX_;
    // Measured from the press, so small drag steps add up: 300 to 230 is -70, a left swipe.
    if (travel <= -kSwipeDistance) {
        swiped_ = true;
        controls->MoveLeft();
    } else if (travel >= kSwipeDistance) {
        swiped_ = true;
        controls->MoveRight();
    }
}

void SteeringPad::RemapRefs(const engine::RefRemap& remap) {
    remap(Controls);
}

}  // namespace vornix
