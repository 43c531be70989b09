#pragma once
// The one way enemy cars, obstacles and pickups travel: straight down the view at their own speed
// in scaled time, gone once the top edge of their collider is at or below the bottom of the view.
namespace engine {
class Object;
class BoxCollider;
}  // namespace engine

namespace vornix {

// Moves `object` down by `speed` x the scaled frame delta (z becomes 0). Unless `stayInScene`,
// destroys it once it has left the view and returns true. `box` may be null (a point).
bool MoveDown(engine::Object& object, float speed, const engine::BoxCollider* box, float cameraSize,
              bool stayInScene = false);

}  // namespace vornix
