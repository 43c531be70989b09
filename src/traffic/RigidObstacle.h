#pragma once
// A rigid block: ends the run, unless nitro carries the car through it or the shield bubble
// takes the hit. A police car that touches one blows up.
#include "traffic/ObstacleBase.h"

namespace vornix {

class RigidObstacle : public Obstacle<RigidObstacle> {
public:
    void Trigger() override;
};

}  // namespace vornix
