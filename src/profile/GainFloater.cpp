/*
 * Runs one short animation on its own label: Show restarts the clock and activates the object,
 * each frame places and fades the label by elapsed time, and the object deactivates itself at the
 * end.
 */
#include "profile/GainFloater.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace vornix {

// Remembers the resting position, from which Apply measures every offset, so repeated shows do not
// drift upwards.
void GainFloater::OnCreate() {
    if (const auto* rect = Owner().GetComponent<engine::UIRect>()) _start = rect->anchoredPosition;
}

bool GainFloater::Floating() const {
    return Owner().ActiveSelf();
}

void GainFloater::Show(int32_t amount) {
    if (amount <= 0) return;
    if (auto* label = Owner().GetComponent<engine::Label>())
        label->text = "+" + std::to_string(amount) + "$";
    _time = 0;
    Owner().SetActive(true);
    // Places the label at once, so it does not appear where the last float ended.
    Apply();
}

void GainFloater::OnFrame() {
    _time += engine::Time::UnscaledDelta();
    Apply();
    if (_time >= kDuration) Owner().SetActive(false);
}

void GainFloater::Apply() {
    const float t = std::clamp(_time / kDuration, 0.0f, 1.0f);
    // Fast out, slowing as it rises; it fades over the last half.
    const float rise = 1 - (1 - t) * (1 - t);
    // Halfway through, `rise` is 0.75, so the label is 127.5 up and still opaque; at three
    // quarters its alpha is 0.5.
    if (auto* rect = Owner().GetComponent<engine::UIRect>())
        rect->anchoredPosition = {_start.x, _start.y + kRise * rise};
    if (auto* label = Owner().GetComponent<engine::Label>())
        label->color.a = t < 0.5f ? 1.0f : 1 - (t - 0.5f) * 2;
}

}  // namespace vornix
