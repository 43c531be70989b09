/*
 * Play sets the starting alpha and restarts the clock; each frame then lowers the alpha in a
 * straight line until the object switches itself off.
 */
#include "world/ScreenFadeOut.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"

namespace vornix {

void ScreenFadeOut::Play(float alpha) {
    _alpha = alpha;
    _time = 0;
    // Must precede Apply, which switches the object off again at once when Duration is 0.
    Owner().SetActive(true);
    Apply();
}

void ScreenFadeOut::OnFrame() {
    Advance(std::min(engine::Time::UnscaledDelta(), 1.0f / 30));
}

void ScreenFadeOut::Advance(float seconds) {
    _time += seconds;
    Apply();
}

void ScreenFadeOut::Apply() {
    const float t = Duration > 0 ? std::clamp(_time / Duration, 0.0f, 1.0f) : 1;
    if (auto* image = Owner().GetComponent<engine::UIImage>()) image->color.a = _alpha * (1 - t);
    if (t >= 1) Owner().SetActive(false);
}

}  // namespace vornix
