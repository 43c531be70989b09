#pragma once
// What a crash looks like while the game stands frozen behind the game-over screen: a white
// flash over the picture, a fireball on the car and a short, fading camera shake. It runs on
// unscaled time and only draws: it never sets the time scale and moves nothing but the camera.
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
    static constexpr float kShakeTime = 0.45f;
    static constexpr float kShakeMagnitude = 0.35f;
    static constexpr int kBlastFrames = 8;

    // A full-screen white picture in the effects layer.
    engine::Handle<engine::Object> Flash;
    // A sprite object with the fireball frames, no collider.
    engine::Handle<engine::Object> Blast;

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
    engine::Handle<ShakeBehaviour> _shake;
};

}  // namespace vornix
