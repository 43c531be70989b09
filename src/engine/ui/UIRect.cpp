/*
 * Works out where a rectangle lies by recursion up the parent chain. LocalRect places it in its
 * parent's frame, Mapping folds the scales along the chain into one scale and offset, and
 * CanvasRect applies the second to the first. Results are not stored, so a changed anchor or scale
 * shows in the next call.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine {

void UIRect::Fill(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Unequal insets shift the centre by half their difference: left 30 and right 10 give x = 10
    // and a width 40 below the parent's.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

void UIRect::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect UIRect::ParentRect() const {
    const Object* parent = HasOwner() ? Owner().Parent() : nullptr;
    if (parent)
        if (const UIRect* p = parent->GetComponent<UIRect>()) return p->LocalRect();
    // The chain also ends here when the parent has no UIRect, not just at a root.
    return {0, 0, kReferenceSize.x, kReferenceSize.y};
}

RectMapping UIRect::ParentMapping() const {
    const Object* parent = HasOwner() ? Owner().Parent() : nullptr;
    if (parent)
        if (const UIRect* p = parent->GetComponent<UIRect>()) return p->Mapping();
    return {};
}

Rect UIRect::LocalRect() const {
    return LocalRectIn(ParentRect());
}

Rect UIRect::LocalRectIn(const Rect& pr) const {
    const Vec2 aMin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    const Vec2 aMax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    // In a parent 1000 wide, anchors 0 and 1 with a sizeDelta of -40 give 960; with equal anchors
    // the size is sizeDelta itself.
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 ref{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    const Vec2 pivotPos = ref + anchoredPosition;
    return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

RectMapping UIRect::Mapping() const {
    return MappingIn(ParentMapping(), LocalRect());
}

RectMapping UIRect::MappingIn(const RectMapping& parent, const Rect& r) const {
    const Vec2 scale = HasOwner() ? Owner().transform.localScale : Vec2{1, 1};
    const Vec2 pivotPos{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
    // p -> parent(pivot + (p - pivot) * scale)
    RectMapping self{scale, pivotPos - pivotPos * scale};
    // The own scale applies before the parent's. Scale 2 about a pivot at 100 has offset -100, so
    // the pivot stays at 100.
    return {parent.scale * self.scale, parent.scale * self.offset + parent.offset};
}

Rect UIRect::CanvasRect() const {
    return Mapping().Apply(LocalRect());
}

Vec2 UIRect::Size() const {
    const Rect r = LocalRect();
    return {r.w, r.h};
}

void UIRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Solves the size formula of LocalRectIn for sizeDelta, so the result holds only while the
    // parent keeps its size, unless the anchors coincide.
    const Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.w;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.h;
}

}  // namespace engine
