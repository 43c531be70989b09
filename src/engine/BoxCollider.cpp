/*
 * Numbers a trigger box on creation and computes its world bounds afresh on each call.
 */
#include "engine/BoxCollider.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

void BoxCollider::OnCreate() {
    if (serial_ == 0) serial_ = Owner().GetEngine()->NextSerial();
}

Box BoxCollider::WorldBox() const {
    const Transform& t = Owner().transform;
    const Vec2 scale = t.LossyScale();
    const Vec2 centre = t.LocalToWorld(Vec3{offset.x, offset.y, 0}).XY();
    // Without the absolute values a negative, mirroring scale would swap min and max.
    const Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return {centre - half, centre + half};
}

}  // namespace engine
