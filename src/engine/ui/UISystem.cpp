#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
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
    focused_.Reset();
    hover_.Reset();
    pressed_.Reset();
    pressedHandler_.Reset();
    dragHandler_.Reset();
    dragging_ = false;
}

Object* UISystem::HitTest(Engine& engine, Vec2 p) const {
    std::vector<Canvas*> canvases = engine.FindAll<Canvas>();
    // Highest sort order first, so the first canvas with a hit wins; equal orders keep the order
    // FindAll gave.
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

// Returns false and leaves `out` untouched for an object with neither rectangle nor collider, or a
// collider with no camera.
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

void UISystem::FrontButtons(Engine& engine, std::vector<Button*>& out) const {
    out.clear();
    for (Button* button : engine.FindAll<Button>()) {
        if (!button->IsActiveAndEnabled() || !button->interactable) continue;
        Vec2 centre;
        if (!CanvasCentre(engine, button->Owner(), centre)) continue;
        // A panel slid off the screen keeps its buttons hit-testable there.
        if (centre.x < 0 || centre.y < 0 || centre.x > UIRect::kReferenceSize.x ||
            centre.y > UIRect::kReferenceSize.y)
            continue;
        for (Object* o = HitTest(engine, centre); o; o = o->Parent()) {
            if (o == &button->Owner()) {
                out.push_back(button);
                break;
            }
        }
    }
}

void UISystem::Focus(Button* button) {
    // The focused button stands out by its tint and a size a little larger.
    constexpr float kFocusScale = 1.1f;
    if (Button* old = focused_.Get()) {
        old->SetFocused(false);
        old->Owner().transform.localScale = {1, 1};
    }
    focused_ = Handle<Button>(button);
    if (button) {
        button->SetFocused(true);
        button->Owner().transform.localScale = {kFocusScale, kFocusScale};
    }
}

void UISystem::Navigate(Engine& engine) {
    const InputState& in = engine.Input();
    const bool press = in.Down(Key::Return) || in.Down(Key::Space);
    const bool back = in.Down(Key::Escape);
    Vec2 step;
    if (in.Down(Key::Left)) step = {-1, 0};
    if (in.Down(Key::Right)) step = {1, 0};
    if (in.Down(Key::Up)) step = {0, 1};
    if (in.Down(Key::Down)) step = {0, -1};
    const bool move = step.x != 0 || step.y != 0;
    // Looked at only when a key asks, so that a steady frame costs nothing here.
    if (!press && !back && !move) return;
    FrontButtons(engine, front_);
    auto find = [&](ButtonRole role) -> Button* {
        for (Button* b : front_)
            if (b->role == role) return b;
        return nullptr;
    };
    Button* focused = focused_.Get();
    if (focused && std::find(front_.begin(), front_.end(), focused) == front_.end()) {
        Focus(nullptr);
        focused = nullptr;
    }
    Button* primary = find(ButtonRole::Primary);
    Button* backButton = find(ButtonRole::Back);
    if (press) {
        if (Button* target = focused ? focused : primary) target->Click();
        return;
    }
    if (back) {
        if (backButton) backButton->Click();
        return;
    }
    if (!focused) {
        if (primary || backButton) Focus(primary ? primary : front_.front());
        return;
    }
    // The nearest button in the arrow's direction, sideways distance counting double.
    Vec2 from;
    CanvasCentre(engine, focused->Owner(), from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : front_) {
        if (b == focused) continue;
        Vec2 to;
        CanvasCentre(engine, b->Owner(), to);
        const Vec2 d = to - from;
        const float along = d.x * step.x + d.y * step.y;
        if (along <= 1) continue;
        const float across = std::abs(d.x * step.y - d.y * step.x);
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

}  // namespace engine
