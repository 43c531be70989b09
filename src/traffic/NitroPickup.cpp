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
    // A second nitro while one runs makes the running one last longer instead of starting anew,
    // so that the first one's end cannot cut the second one short.
    for (NitroPickup* running : engine::FindAll<NitroPickup>()) {
        if (running == this || !running->Active()) continue;
        running->_timeElapsed -= Value;
        HideItem();
        engine::Destroy(&Owner());
        SetEnabled(false);
        TraceEffect("nitro", "extend", Value);
        return;
    }
    // Absolute: the game mode's multiplier does not count.
    engine::Time::SetScale(kTimeScale);
    PlayPickupSound("NitroBoost");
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
