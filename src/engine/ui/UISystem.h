#pragma once
// Pointer-event dispatch: UI rectangles first (topmost raycast target under the pointer), then
// world objects with colliders under the pointer.
#include <vector>

#include "engine/Handle.h"
#include "engine/Input.h"

namespace engine {

class Engine;
class Object;
class Component;
class Camera;
class Button;

class UISystem {
public:
    void Dispatch(Engine& engine, const std::vector<InputEvent>& events);
    // Keyboard and gamepad on the buttons in front (those a pointer at their centre would
    // reach): Return or Space press the focused or else the primary one, Escape the back one,
    // the arrows move a visible focus. The arrows only take the focus where a primary or back
    // button is in front, so that elsewhere they keep steering.
    void Navigate(Engine& engine);
    Button* Focused() const { return focused_.Get(); }
    void OnSceneLoaded();

    // The object a pointer at `canvasPos` would hit: the topmost UI raycast target, or else the
    // topmost world collider. Null when nothing is there.
    Object* HitTest(Engine& engine, Vec2 canvasPos) const;
    // Centre of a UI object or collider object in reference-canvas units.
    static bool CanvasCentre(Engine& engine, const Object& object, Vec2& out);

private:
    // The object whose components hear a pointer at `hit`: the nearest one, from `hit` up, with a
    // listener.
    Object* HandlerFor(Object* hit, bool drag) const;

    // The buttons in front, in scene order.
    void FrontButtons(Engine& engine, std::vector<Button*>& out) const;
    void Focus(Button* button);

    Handle<Button> focused_;
    std::vector<Button*> front_;
    Handle<Object> hover_;
    Handle<Object> pressed_;
    Handle<Object> pressedHandler_;
    Handle<Object> dragHandler_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool dragging_ = false;
};

}  // namespace engine
