#pragma once
// A pressable button. Click actions either call a method on a target component (remapped when the
// button is copied from a template) or a plain function. Not pressable: drawn with the disabled
// look and deaf to clicks.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

struct Sprite;

// What the keyboard and gamepad do with a button: Return, Space or A press the front screen's
// primary button, Escape or B its back button (UISystem::Navigate).
enum class ButtonRole { Plain, Primary, Back };

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    ButtonRole role = ButtonRole::Plain;
    // The look of the button the arrow keys have moved to.
    Color focusedColor{1, 0.86f, 0.42f, 1};
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.75f};
    std::shared_ptr<const Sprite> pressedSprite;   // optional looks; the image's own sprite
    std::shared_ptr<const Sprite> disabledSprite;  // is the normal look

    // `method` may be declared in a base class of T (an inherited action).
    template <class T, class Base>
    void AddListener(T* target, void (Base::*method)()) {
        static_assert(std::is_base_of_v<Base, T>);
        actions_.push_back({Handle<Component>(target), [method](Component& c) {
                                (static_cast<Base&>(static_cast<T&>(c)).*method)();
                            }});
    }
    void AddListener(std::function<void()> action);
    void RemoveAllListeners() { actions_.clear(); }
    int ListenerCount() const { return static_cast<int>(actions_.size()); }

    // Runs the click actions, as a pointer click does when the button is pressable.
    void Click();
    bool IsPressed() const { return pressed_ && interactable; }
    bool IsFocused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }
    // The tint the look calls for now, applied over the image's own colour.
    Color CurrentTint() const;
    std::shared_ptr<const Sprite> CurrentSprite(std::shared_ptr<const Sprite> normal) const;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerExit(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDeactivate() override { pressed_ = focused_ = false; }
    void RemapRefs(const RefRemap& remap) override;

private:
    struct Action {
        Handle<Component> target;  // absent: `call` gets no target and is a plain function
        std::function<void(Component&)> call;
        std::function<void()> plain;
    };
    std::vector<Action> actions_;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace engine
