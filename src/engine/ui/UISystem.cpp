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

void Deliver(Component* c, void (Component::*step)(const PointerEvent&), const PointerEvent& e) {
    if (c && c->IsActiveAndEnabled()) (c->*step)(e);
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

Component* UISystem::HandlerFor(Object* hit, bool drag) const {
    for (Object* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (drag ? c->HandlesDrag() : c->HandlesPointer()) return c.get();
        }
        if (!drag && !o->GetComponent<UIRect>()) {
            // A world object: the first enabled component that is not the collider itself.
            for (const auto& c : o->Components())
                if (c->IsActiveAndEnabled() && !dynamic_cast<BoxCollider*>(c.get())) return c.get();
            return nullptr;
        }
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
                Deliver(HandlerFor(old, false), &Component::OnPointerExit, pe);
            hover_ = Handle<Object>(hit);
            Deliver(HandlerFor(hit, false), &Component::OnPointerEnter, pe);
        }

        switch (e.type) {
            case InputEventType::PointerDown: {
                pressed_ = Handle<Object>(hit);
                pressedHandler_ = Handle<Component>(HandlerFor(hit, false));
                dragHandler_ = Handle<Component>(HandlerFor(hit, true));
                pressPosition_ = e.position;
                dragging_ = false;
                Deliver(pressedHandler_.Get(), &Component::OnPointerDown, pe);
                break;
            }
            case InputEventType::PointerMove: {
                if (!pressed_ && !pressedHandler_ && !dragHandler_) break;
                if (!dragging_ && dragHandler_ &&
                    (e.position - pressPosition_).Length() > kDragThreshold) {
                    dragging_ = true;
                    // A press that turns into a drag is no click.
                    Deliver(pressedHandler_.Get(), &Component::OnPointerUp, pe);
                    pressedHandler_.Reset();
                }
                if (dragging_) Deliver(dragHandler_.Get(), &Component::OnDrag, pe);
                break;
            }
            case InputEventType::PointerUp: {
                if (dragging_) {
                    Deliver(dragHandler_.Get(), &Component::OnEndDrag, pe);
                } else if (Component* handler = pressedHandler_.Get()) {
                    Deliver(handler, &Component::OnPointerUp, pe);
                    if (HandlerFor(hit, false) == handler)
                        Deliver(handler, &Component::OnPointerClick, pe);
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
