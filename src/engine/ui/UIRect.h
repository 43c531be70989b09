#pragma once
// Screen-space UI rectangles on the reference canvas (1080 x 1920, origin bottom left): anchors,
// pivot, anchored position and size, as a child's place inside its parent's rectangle. The
// object's local scale scales the rectangle about its pivot (and everything under it).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
};

// Scale and offset from a rectangle's own frame to canvas units.
struct RectMapping {
    Vec2 scale{1, 1};
    Vec2 offset;
    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const {
        Vec2 a = Apply(r.Min()), b = Apply(r.Max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

enum class Axis { Horizontal, Vertical };

class UIRect : public Behaviour<UIRect> {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Stretches to fill the parent with the given insets.
    void Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size, anchored at one point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the parent's frame, before this object's own scale.
    Rect LocalRect() const;
    // The rectangle in canvas units, with every scale applied.
    Rect CanvasRect() const;
    // This object's frame to canvas units (children's LocalRect maps through this).
    RectMapping Mapping() const;
    // The same two from the parent's, for a walk down the tree that already has them.
    Rect LocalRectIn(const Rect& parentRect) const;
    RectMapping MappingIn(const RectMapping& parent, const Rect& local) const;
    Vec2 Size() const;

private:
    Rect ParentRect() const;
    RectMapping ParentMapping() const;
};

}  // namespace engine
