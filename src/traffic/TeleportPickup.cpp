/*
 * Takes the player car out of play for a while and then brings it back. Trigger and End both go
 * through SetCarInPlay, which switches the collider, controls and engine sound together and uses
 * one name for both animation and sound effect.
 */
#include "traffic/TeleportPickup.h"

#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "traffic/PickupEffects.h"
#include "world/Player.h"
#include "world/PlayerControls.h"

namespace vornix {
namespace {

// The car out of play (false) or back in it (true).
void SetCarInPlay(engine::Object& car, bool inPlay, const char* state) {
    if (auto* box = car.GetComponent<engine::BoxCollider>()) box->SetEnabled(inPlay);
    if (auto* controls = car.GetComponent<PlayerControls>()) controls->Enabled = inPlay;
    // The setting is read at each switch, so a sound option changed during the teleport counts
    // when the car returns.
    if (auto* sound = car.GetComponent<engine::AudioPlayer>())
        sound->SetEnabled(inPlay && SettingsSystem::Instance().SoundsEnabled);
    if (auto* animator = car.GetComponent<engine::Animator>()) animator->Play(state);
    PlayPickupSound(state);
}

}  // namespace

void TeleportPickup::Trigger() {
    // Duration() returns this field, so it is set before Begin.
    TeleportDuration = Value;
    if (Player* player = engine::Find<Player>()) SetCarInPlay(player->Owner(), false, "TeleportIn");
    Begin();
    BeginEffect("teleport", Value);
}

void TeleportPickup::End() {
    if (Player* player = engine::Find<Player>()) SetCarInPlay(player->Owner(), true, "TeleportOut");
    TraceEffect("teleport", "end", Value);
}

}  // namespace vornix
