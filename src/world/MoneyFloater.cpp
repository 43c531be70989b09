/*
 * Flies a "+amount$" label from a world point to the target's place on the canvas. Show converts
 * the point once and starts the countdown; OnFrame runs it down, and Apply derives position, fade
 * and size from the share of the flight done. A new Show during a flight restarts the same label.
 */
#include "world/MoneyFloater.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace vornix {

void MoneyFloater::Show(int32_t amount, engine::Vec2 from) {
    engine::Object* label = Label.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!label || !camera || amount < 1) return;
    from_ = camera->WorldToCanvas(from);
    if (auto* text = label->GetComponent<engine::Label>())
        text->text = "+" + std::to_string(amount) + "$";
    left_ = kFlightTime;
    label->SetActive(true);
    Apply();
}

void MoneyFloater::OnFrame() {
    if (left_ <= 0) return;
    // Unscaled: it is the HUD's, and a nitro must not make it a blink.
    left_ = std::max(0.0f, left_ - engine::Time::UnscaledDelta());
    Apply();
}

void MoneyFloater::Apply() {
    engine::Object* label = Label.Get();
    if (!label) return;
    if (left_ <= 0) {
        label->SetActive(false);
        return;
    }
    // Looked up on every step, so a moving target is followed. Without one the label ends where it
    // began.
    engine::Vec2 to = from_;
    if (const engine::Object* target = Target.Get())
        if (const auto* rect = target->GetComponent<engine::UIRect>())
            to = rect->CanvasRect().Centre();
    const float t = 1 - left_ / kFlightTime;
    // A short rise, then off to the counter, quicker as it goes.
    const float rise = std::min(1.0f, t / 0.25f);
    // Starts at a fifth of the flight, just before the rise ends at a quarter, so the two blend.
    // At t = 0.6 fly is 0.5, and its square puts the label a quarter of the way.
    const float fly = std::clamp((t - 0.2f) / 0.8f, 0.0f, 1.0f);
    const engine::Vec2 start = from_ + engine::Vec2{0, 90 * rise};
    const engine::Vec2 at = start + (to - start) * (fly * fly);
    if (auto* rect = label->GetComponent<engine::UIRect>()) rect->anchoredPosition = at;
    if (auto* text = label->GetComponent<engine::Label>())
        text->color.a = std::clamp((1 - t) * 4, 0.0f, 1.0f);
    const float size = 1.15f - 0.45f * fly;
    label->transform.localScale = {size, size};
}

void MoneyFloater::RemapRefs(const engine::RefRemap& remap) {
    remap(Label);
    remap(Target);
}

}  // namespace vornix
