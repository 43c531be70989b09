#pragma once
// What a crash looks like while the game slows to a stop and then stands frozen behind the
// game-over screen: a white flash over the picture, a fireball on the car, both cars knocked
// aside and turned, and a heavy, fading camera shake. It runs on unscaled time and never sets
// the time scale.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

namespace vornix {

class ShakeBehaviour;

class CrashImpact : public engine::Behaviour<CrashImpact> {
public:
    static constexpr float kFlashTime = 0.3f;
    static constexpr float kBlastTime = 0.7f;
    static constexpr float kShakeTime = 0.7f;
    static constexpr float kShakeMagnitude = 0.6f;
    // How far and how much the two cars are knocked apart, over kKnockTime.
    static constexpr float kKnockTime = 0.45f;
    static constexpr float kKnockCar = 0.35f;
    static constexpr float kKnockHitter = 0.8f;
    static constexpr float kKnockCarDegrees = 14;
    static constexpr float kKnockHitterDegrees = 28;
    static constexpr int kBlastFrames = 8;

    // A full-screen white picture in the effects layer.
    engine::Handle<engine::Object> Flash;
    // A sprite object with the fireball frames, no collider.
    engine::Handle<engine::Object> Blast;
    // What ran into the car, set by the car before the crash; may be empty.
    engine::Handle<engine::Object> Hitter;

    // Plays the impact on the car "Player" (nothing when there is none).
    void Play();
    // Moves the impact on by `seconds` (the frame step does this with unscaled time).
    void Advance(float seconds);
    bool Playing() const { return _playing; }

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Apply();

    bool _playing = false;
    float _time = 0;
    float _restMagnitude = 0;
    // Where the knock starts and which way it pushes the one that hit (+1 right).
    float _carX = 0, _hitterX = 0, _side = 1;
    float _knocked = 0;
    engine::Handle<ShakeBehaviour> _shake;
};

}  // namespace vornix
