/*
 * Moves an object down one frame's step and destroys it when it has left the view.
 */
#include "traffic/MoveDown.h"

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace vornix {

bool MoveDown(engine::Object& object, float speed, const engine::BoxCollider* box, float cameraSize,
              bool stayInScene) {
    engine::Transform& t = object.transform;
    const engine::Vec3 p = t.Position();
    t.SetPosition({p.x, p.y - speed * engine::Time::Delta(), 0});
    if (stayInScene) return false;
    const float halfHeight = box ? 0.5f * box->size.y : 0.0f;
    // Tested after the move. With a camera size of 10 and a box 3 high, the object goes at y =
    // -11.5 or lower.
    if (t.Position().y + halfHeight > -cameraSize) return false;
    engine::Destroy(&object);
    return true;
}

}  // namespace vornix
