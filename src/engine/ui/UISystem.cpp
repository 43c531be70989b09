#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 12.0f;  // canvas units before a press becomes a drag

bool IsRaycastTarget(const Object& o) {
    for (const auto& c : o.Components())
        if (c->IsActiveAndEnabled() && c->IsRaycastTarget()) return true;
    return false;
}

// Depth first in draw order; the last hit is the topmost.
void HitUI(Object& o, Vec2 p, Object*& hit) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (const UIRect* r = o.GetComponent<UIRect>();
        r && IsRaycastTarget(o) && r->CanvasRect().Contains(p))
        hit = &o;
    for (const auto& child : o.Children()) HitUI(*child, p, hit);
}

bool IsWorldObject(const Object& o) {
    return !o.GetComponent<UIRect>();
}

// Whether `c` hears the pointer events of its object: on UI objects the components that ask
// for them, on world objects every enabled component but the collider.
bool Hears(const Object& o, const Component& c, bool drag) {
    if (!c.IsActiveAndEnabled()) return false;
    if (drag ? c.HandlesDrag() : c.HandlesPointer()) return true;
    return !drag && IsWorldObject(o) && !dynamic_cast<const BoxCollider*>(&c);
}

// Every component on the handling object hears the event, not only the first: a button and the
// control beside it on the same object both see the press.
void Deliver(Object* o, bool drag, void (Component::*step)(const PointerEvent&),
             const PointerEvent& e) {
    if (!o || o->IsDestroyed()) return;
    const Handle<Object> keep(o);
    // A handler may add or remove components; the list is walked by index, rechecked each step.
    for (size_t i = 0; keep && i < o->Components().size(); ++i) {
        Component& c = *o->Components()[i];
        if (Hears(*o, c, drag)) (c.*step)(e);
    }
}

}  // namespace

void UISystem::OnSceneLoaded() {
    hover_.Reset();
    pressed_.Reset();
    pressedHandler_.Reset();
    dragHandler_.Reset();
    dragging_ = false;
}

Object* UISystem::HitTest(Engine& engine, Vec2 p) const {
    std::vector<Canvas*> canvases = engine.FindAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (Canvas* canvas : canvases) {
        Object* hit = nullptr;
        HitUI(canvas->Owner(), p, hit);
        if (hit) return hit;
    }
    // World objects: the last collider in scene order whose box holds the point.
    if (Camera* cam = engine.Find<Camera>()) {
        const Vec2 world = cam->CanvasToWorld(p);
        Object* hit = nullptr;
        for (BoxCollider* box : engine.FindAll<BoxCollider>())
            if (box->IsActiveAndEnabled() && box->WorldBox().Contains(world)) hit = &box->Owner();
        return hit;
    }
    return nullptr;
}

Object* UISystem::HandlerFor(Object* hit, bool drag) const {
    for (Object* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components())
            if (Hears(*o, *c, drag)) return o;
        // A world object without a listener passes nothing to its parents.
        if (!drag && IsWorldObject(*o)) return nullptr;
    }
    return nullptr;
}

bool UISystem::CanvasCentre(Engine& engine, const Object& object, Vec2& out) {
    if (const UIRect* r = object.GetComponent<UIRect>()) {
        out = r->CanvasRect().Centre();
        return true;
    }
    if (const BoxCollider* box = object.GetComponent<BoxCollider>()) {
        if (Camera* cam = engine.Find<Camera>()) {
            out = cam->WorldToCanvas(box->WorldBox().Centre());
            return true;
        }
    }
    return false;
}

void UISystem::Dispatch(Engine& engine, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        PointerEvent pe{e.position, e.position - lastPosition_};
        lastPosition_ = e.position;
        Object* hit = HitTest(engine, e.position);

        if (hit != hover_.Get()) {
            if (Object* old = hover_.Get())
                Deliver(HandlerFor(old, false), false, &Component::OnPointerExit, pe);
            hover_ = Handle<Object>(hit);
            Deliver(HandlerFor(hit, false), false, &Component::OnPointerEnter, pe);
        }

        switch (e.type) {
            case InputEventType::PointerDown: {
                pressed_ = Handle<Object>(hit);
                pressedHandler_ = Handle<Object>(HandlerFor(hit, false));
                dragHandler_ = Handle<Object>(HandlerFor(hit, true));
                pressPosition_ = e.position;
                dragging_ = false;
                Deliver(pressedHandler_.Get(), false, &Component::OnPointerDown, pe);
                break;
            }
            case InputEventType::PointerMove: {
                if (!pressed_ && !pressedHandler_ && !dragHandler_) break;
                if (!dragging_ && dragHandler_ &&
                    (e.position - pressPosition_).Length() > kDragThreshold) {
                    dragging_ = true;
                    // A press that turns into a drag is no click.
                    Deliver(pressedHandler_.Get(), false, &Component::OnPointerUp, pe);
                    pressedHandler_.Reset();
                }
                if (dragging_) Deliver(dragHandler_.Get(), true, &Component::OnDrag, pe);
                break;
            }
            case InputEventType::PointerUp: {
                if (dragging_) {
                    Deliver(dragHandler_.Get(), true, &Component::OnEndDrag, pe);
                } else if (Object* handler = pressedHandler_.Get()) {
                    Deliver(handler, false, &Component::OnPointerUp, pe);
                    if (HandlerFor(hit, false) == handler)
                        Deliver(handler, false, &Component::OnPointerClick, pe);
                }
                pressed_.Reset();
                pressedHandler_.Reset();
                dragHandler_.Reset();
                dragging_ = false;
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
