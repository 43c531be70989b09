/*
 * Runs a button's click actions and picks its tint and sprite from the interactable, pressed and
 * focused flags.
 */
#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

void Button::AddListener(std::function<void()> action) {
    actions_.push_back({Handle<Component>(), nullptr, std::move(action)});
}

void Button::Click() {
    // Copy: an action may change this button's listeners or load a scene.
    auto actions = actions_;
    for (auto& a : actions) {
        // A method action leaves `plain` empty and goes through its handle; when the handle no
        // longer resolves, the action is skipped and the rest still run.
        if (a.plain) {
            a.plain();
        } else if (Component* target = a.target.Get()) {
            a.call(*target);
        }
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    pressed_ = false;
    if (interactable) Click();
}

// Disabled wins over pressed, and pressed over focused.
Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    return focused_ ? focusedColor : normalColor;
}

std::shared_ptr<const Sprite> Button::CurrentSprite(std::shared_ptr<const Sprite> normal) const {
    if (!interactable && disabledSprite) return disabledSprite;
    // With no sprite for the state, `normal` stays and only the tint changes.
    if (pressed_ && interactable && pressedSprite) return pressedSprite;
    return normal;
}

void Button::RemapRefs(const RefRemap& remap) {
    for (auto& a : actions_) remap(a.target);
}

}  // namespace engine
