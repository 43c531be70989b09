#include "world/ScreenIntro.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "world/ScreenFadeOut.h"
#include "world/ScreenGhost.h"

namespace vornix {

float ScreenIntro::Ease(float t, bool overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = t - 1;
    if (!overshoot) return 1 + u * u * u;
    constexpr float kBack = 1.7f;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}

void ScreenIntro::OnCreate() {
    if (const auto* image = Owner().GetComponent<engine::UIImage>()) _alpha = image->color.a;
}

void ScreenIntro::OnActivate() {
    _time = 0;
    Apply();
}

void ScreenIntro::OnDeactivate() {
    // Only a screen that was on view fades: not one switched off as it is built, nor one going
    // with its scene (the layers under the menu go first then).
    if (_time <= 0) return;
    // A screen destroyed on its own (the splash) still leaves with an exit.
    if (ScreenGhost* ghost = Ghost.Get(); ghost && !ghost->Owner().IsDestroyed())
        ghost->Capture(Owner());
    if (Owner().IsDestroyed()) return;
    ScreenFadeOut* fade = FadeOut.Get();
    const auto* image = Owner().GetComponent<engine::UIImage>();
    if (fade && image && !fade->Owner().IsDestroyed()) fade->Play(image->color.a);
}

void ScreenIntro::RemapRefs(const engine::RefRemap& remap) {
    remap(FadeOut);
    remap(Ghost);
}

void ScreenIntro::OnFrame() {
    if (!Finished()) Advance(engine::Time::UnscaledDelta());
}

void ScreenIntro::Advance(float seconds) {
    _time += seconds;
    Apply();
}

void ScreenIntro::Apply() {
    const float t = Duration > 0 ? _time / Duration : 1;
    const float scale = FromScale + (1 - FromScale) * Ease(t, Overshoot);
    GetTransform().localScale = {scale, scale};
    if (auto* image = Owner().GetComponent<engine::UIImage>(); image && Fade && _alpha >= 0)
        image->color.a = _alpha * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace vornix
