#pragma once
// Moves the player car between the level's lanes. The car always sits on one lane, as a child
// of the lane object at local x 0; a move re-parents it to the neighbouring lane at once (its
// pictures slide over after it, see LaneMoveCue).
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"

namespace vornix {

class World;

class PlayerControls : public engine::Behaviour<PlayerControls> {
public:
    // Index into World::Lanes.
    int32_t CurrentLaneId = 0;
    // Lane moves happen only while this is set.
    bool Enabled = true;
    // The editor's speed-up key holds the time scale at 2.5.
    bool debugTimeScaled = false;

    // Puts the car on the lane at its driving height; CurrentLaneId is left alone.
    void PlacePlayerOnLane(int32_t laneId);
    void MoveLeft();
    void MoveRight();
    // Puts the car on lane CurrentLaneId, keeping its height.
    void MovePlayer();
    void DisableControls() { Enabled = false; }
    void EnableControls() { Enabled = true; }

    static constexpr float kDrivingHeight = -2.75f;
    static constexpr float kDebugTimeScale = 2.5f;

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    int32_t LaneCount() const;

    engine::Handle<World> _world;
    // The keys that steer left and right besides the arrows, as chosen in Settings.
    std::array<engine::Key, 2> _steerKeys{engine::Key::A, engine::Key::D};
};

}  // namespace vornix
