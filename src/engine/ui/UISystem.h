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

class UISystem {
public:
    void Dispatch(Engine& engine, const std::vector<InputEvent>& events);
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

    Handle<Object> hover_;
    Handle<Object> pressed_;
    Handle<Object> pressedHandler_;
    Handle<Object> dragHandler_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool dragging_ = false;
};

}  // namespace engine
