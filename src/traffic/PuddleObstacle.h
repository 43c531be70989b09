#pragma once
// A puddle: spins the player car into a neighbouring lane. From the first lane always right,
// from the last always left, from a middle lane either way with equal chances.
#include "traffic/ObstacleBase.h"

namespace engine {
class Animator;
}

namespace vornix {

class PlayerControls;

class PuddleObstacle : public Obstacle<PuddleObstacle> {
public:
    void Trigger() override;

    // One lane left when there is one and the controls are enabled; the spin plays either way.
    static void SpinLeft(PlayerControls& playerControls, engine::Animator* animator);
    static void SpinRight(PlayerControls& playerControls, engine::Animator* animator);
};

}  // namespace vornix
