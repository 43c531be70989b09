/*
 * Pushes the player car into a neighbouring lane with a spin sound and animation. Trigger picks
 * the side from the current lane and the lane count, then hands over to SpinLeft or SpinRight,
 * which change the lane and play the spin. Without player controls in the scene nothing happens,
 * not even the sound.
 */
#include "traffic/PuddleObstacle.h"

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "world/PlayerControls.h"
#include "world/World.h"

namespace vornix {

void PuddleObstacle::Trigger() {
    PlayerControls* controls = engine::Find<PlayerControls>();
    if (!controls) return;
    auto* animator = controls->Owner().GetComponent<engine::Animator>();
    const World* world = engine::Find<World>();
    // Without a World the road counts as a single lane.
    const int32_t lanes = world ? static_cast<int32_t>(world->Lanes.size()) : 1;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(ClipNames::SPIN_SOUND);
    const int32_t lane = controls->CurrentLaneId;
    bool right = true;
    // With three lanes, lane 0 goes right, lane 1 draws 0 or 1, and lane 2 goes left.
    if (lane <= 0)
        right = true;
    else if (lane < lanes - 1)
        right = engine::Random::Range(0, 2) == 1;
    else
        right = false;
    if (right)
        SpinRight(*controls, animator);
    else
        SpinLeft(*controls, animator);
    // The starting lane was copied before the spin, so equal "from" and "to" mean the car kept its
    // lane.
    engine::Trace::Write("effect", {{"effect", "spin"},
                                    {"direction", right ? "right" : "left"},
                                    {"from", lane},
                                    {"to", controls->CurrentLaneId}});
}

void PuddleObstacle::SpinLeft(PlayerControls& playerControls, engine::Animator* animator) {
    if (playerControls.CurrentLaneId > 0 && playerControls.Enabled) {
        --playerControls.CurrentLaneId;
        playerControls.MovePlayer();
    }
    if (animator) animator->Play("SpinLeft");
}

void PuddleObstacle::SpinRight(PlayerControls& playerControls, engine::Animator* animator) {
    playerControls.MoveRight();
    if (animator) animator->Play("SpinRight");
}

}  // namespace vornix
