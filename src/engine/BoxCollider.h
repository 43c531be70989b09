#pragma once
// An axis-aligned trigger box. Size and offset are in the object's own units and follow its world
// scale; rotation is ignored (contacts are axis-aligned boxes).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Vec2 Centre() const { return (min + max) * 0.5f; }
};

class BoxCollider : public Behaviour<BoxCollider> {
public:
    Vec2 size{1, 1};
    Vec2 offset;

    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) : Behaviour(o), size(o.size), offset(o.offset) {}

    Box WorldBox() const;
    uint64_t Serial() const { return serial_; }

    void OnCreate() override;

private:
    uint64_t serial_ = 0;
};

}  // namespace engine
