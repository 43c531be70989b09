#include "traffic/NitroPickup.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "traffic/PickupEffects.h"
#include "world/Player.h"
#include "world/World.h"

namespace vornix {
namespace {

// The exhaust flames tell the player the nitro runs.
void ShowFlame(Player& player, bool shown) {
    if (engine::Object* flame = player.Owner().FindChild("NitroFlame")) flame->SetActive(shown);
}

}  // namespace

void NitroPickup::Trigger() {
    // Absolute: the game mode's multiplier does not count.
    engine::Time::SetScale(kTimeScale);
    TeleportDuration = Value;
    if (Player* player = engine::Find<Player>()) {
        player->NitroActive = true;
        ShowFlame(*player, true);
    }
    Begin();
    BeginEffect("nitro", Value);
}

void NitroPickup::End() {
    engine::Time::SetScale(ModeTimeScale());
    if (Player* player = engine::Find<Player>()) {
        player->NitroActive = false;
        ShowFlame(*player, false);
    }
    TraceEffect("nitro", "end", Value);
}

}  // namespace vornix
