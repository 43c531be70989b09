#pragma once
// The police car, obstacle and pickup templates of a level scene, by the names level files use:
//   police:    "police" (tag "Police": a PoliceCar, box, "Explosion" state, the looping siren,
//              the body and its flashing light bar "LightBar")
//   obstacles: "puddle" (a PuddleObstacle), "barrier" and "cones" (RigidObstacle); tag "Obstacle"
//   pickups:   one per PickupType, put into the scene's pickup catalogue; tag "Pickup", the kind's
//              component, a box and the child "PickupSprite" (the badge, which bobs gently)
// Templates belong to the scene being built and go with it.
#include <memory>
#include <string>

#include "core/Repositories.h"
#include "engine/AudioClip.h"
#include "engine/Handle.h"
#include "engine/KeyedTable.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace vornix {

using NamedTemplates = engine::KeyedTable<std::string, engine::Handle<engine::Object>>;

// `siren` may be null: the police then come silently.
NamedTemplates BuildPoliceTemplates(engine::Engine& engine,
                                    std::shared_ptr<const engine::AudioClip> siren = nullptr);
NamedTemplates BuildObstacleTemplates(engine::Engine& engine);
void BuildPickupTemplates(engine::Engine& engine, PickupsRepository& catalogue);

}  // namespace vornix
