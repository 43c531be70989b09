#include "world/SceneCurtain.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"

namespace vornix {

void SceneCurtain::OnCreate() {
    Apply();
}

void SceneCurtain::OnFrame() {
    // The first frame's delta includes the scene's loading; it must not skip the fade.
    Advance(std::min(engine::Time::UnscaledDelta(), 1.0f / 30));
}

void SceneCurtain::Advance(float seconds) {
    _time += seconds;
    Apply();
}

void SceneCurtain::Apply() {
    const float t = Duration > 0 ? std::clamp(_time / Duration, 0.0f, 1.0f) : 1;
    if (auto* image = Owner().GetComponent<engine::UIImage>()) image->color.a = 1 - t * t;
    if (t >= 1) Owner().SetActive(false);
}

}  // namespace vornix
