#pragma once
// A police car: comes from behind and drives up the view at its own speed; may follow the
// player's lane some time after the player has left the lane it last took; rams enemy cars (they
// blow up, the police car falls back for a while) and blows up on rigid obstacles. It is removed
// once it has fallen back below the view; one that drives off the top stays until the scene ends.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class AudioPlayer;
class BoxCollider;
}  // namespace engine

namespace vornix {

class World;
class PlayerControls;

class PoliceCar : public engine::Behaviour<PoliceCar> {
public:
    // Falling back runs at this speed, whatever the car's own.
    static constexpr float kFallBackSpeed = 1;

    // Upward speed in world units per second of scaled time.
    float Speed = 2;
    float SlowDuration = 0.5f;
    float Delay = 0;
    bool Follow = false;

    // The lane-following step of the frame step.
    void MoveCar();
    void BombIt();

    void OnStart() override;
    void OnFrame() override;
    void OnTrigger(engine::BoxCollider& other) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    // The siren follows the car across the screen: -1 at its left edge, 1 at its right.
    void PanSiren();

    engine::Handle<engine::BoxCollider> _boxCollider;
    engine::Handle<engine::AudioPlayer> _siren;
    float _cameraSize = 10;
    engine::Handle<World> _world;
    engine::Handle<PlayerControls> _playerControls;
    int32_t _previousLane = 0;
    float _moveDelayTimer = 0;
    bool _stop = false;
    float _stopElapsed = 0;
};

}  // namespace vornix
