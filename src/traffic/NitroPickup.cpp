#include "traffic/NitroPickup.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "traffic/PickupEffects.h"
#include "world/Player.h"
#include "world/World.h"

namespace vornix {

void NitroPickup::Trigger() {
    // Absolute: the game mode's multiplier does not count.
    engine::Time::SetScale(kTimeScale);
    TeleportDuration = Value;
    if (Player* player = engine::Find<Player>()) player->NitroActive = true;
    Begin();
    TraceEffect("nitro", "begin", Value);
}

void NitroPickup::End() {
    engine::Time::SetScale(ModeTimeScale());
    if (Player* player = engine::Find<Player>()) player->NitroActive = false;
    TraceEffect("nitro", "end", Value);
}

}  // namespace vornix
