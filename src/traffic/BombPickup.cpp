#include "traffic/BombPickup.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/EnemyCar.h"
#include "traffic/PickupEffects.h"
#include "traffic/PoliceCar.h"
#include "traffic/SpawningEnemies.h"
#include "world/ShakeBehaviour.h"

namespace vornix {

void BombPickup::Trigger() {
    // Every live car, in view or not (police cars that drove off the top too).
    for (EnemyCar* car : engine::FindAll<EnemyCar>()) car->BombIt();
    for (PoliceCar* car : engine::FindAll<PoliceCar>()) car->BombIt();
    engine::Destroy(&Owner());
    PlayPickupSound("Bomb");
    if (SpawningEnemies* enemies = engine::Find<SpawningEnemies>()) enemies->PauseSpawning(Value);
    ShakeBehaviour* shake = _shakeBehaviour.Get();
    if (!shake) shake = engine::Find<ShakeBehaviour>();
    if (shake) shake->TriggerShake(Value);
    BeginEffect("bomb", Value);
}

}  // namespace vornix
