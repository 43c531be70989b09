#pragma once
// How a car blows up, enemy or police alike: its collider goes off at once, so nothing touches it
// any more, it plays its "Explosion" state and is destroyed when that state has run. It goes on
// moving meanwhile.
#include <initializer_list>

namespace engine {
class Animator;
class Engine;
class Object;
}  // namespace engine

namespace vornix {

inline constexpr const char* kExplosionState = "Explosion";

void BlowUp(engine::Object& car);

// Gives a car template its explosion: a hidden child "Blast" that flashes through the fireball
// frames while the car's picture `layers` (child names) fade out, as the state "Explosion" of
// `animator` (layer 0, so that its length is what BlowUp waits for).
void AddExplosionState(engine::Engine& engine, engine::Object& car, engine::Animator& animator,
                       std::initializer_list<const char*> layers);

}  // namespace vornix
