#pragma once
// What the player car calls on an obstacle or pickup it touches: the level run knows only this,
// so the traffic above it can add kinds without the car knowing them.
namespace vornix {

class TriggeredByPlayer {
public:
    virtual ~TriggeredByPlayer() = default;
    // Once per contact; each kind decides what it does to the car or the run.
    virtual void Trigger() = 0;
};

}  // namespace vornix
