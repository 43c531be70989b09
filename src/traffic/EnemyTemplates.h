#pragma once
// The enemy car templates of a level scene, by name: "enemy1" .. "enemy6" (cars) and "truck1" ..
// "truck3". Level files name them in their enemy rows.
//
//     const EnemyTemplates cars =                                       // inside a scene builder
//         BuildEnemyTemplates(engine, SynthesizeSound("EnemyEngine"));
//     row.CarModel = *cars.Find("truck2");                            // absent name: null
//
// Each template is what SpawningEnemies expects: tag "Enemy", an EnemyCar, a box collider a
// little smaller than the picture, an animator whose "Explosion" state bursts a fireball (the
// child "Blast") over the fading car, an audio player (the car's engine, looping, switched by the
// sounds setting), the child "Color" (the body, tinted with the row's colour) and the child
// "NoColor" (glass and lights).
// The cars are drawn pointing up, so the templates turn them round to face the player.
// Templates belong to the scene being built and go with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Handle.h"
#include "engine/KeyedTable.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace vornix {

using EnemyTemplates = engine::KeyedTable<std::string, engine::Handle<engine::Object>>;

// The template names, cars ("enemy1" ..) and trucks ("truck1" ..), in their order.
std::vector<std::string> EnemyCarNames();
std::vector<std::string> EnemyTruckNames();
// The width of the widest of them (a truck's box), in world units.
float WidestEnemyWidth();

// `engineSound` may be null: the cars then come silently.
EnemyTemplates BuildEnemyTemplates(engine::Engine& engine,
                                   std::shared_ptr<const engine::AudioClip> engineSound = nullptr);

}  // namespace vornix
