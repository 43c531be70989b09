#pragma once
// A background layer of the menu that drifts left at `_speed` and jumps back to where it started
// after two screen widths. The screen is the reference canvas (1080 wide); the layer's art repeats
// every screen width so that the jump does not show.
#include "engine/Component.h"
#include "engine/Math.h"

namespace vornix {

class MainMenuParallaxEffect : public engine::Behaviour<MainMenuParallaxEffect> {
public:
    engine::Vec2 _startPosition;
    float _speed = 40.0f;

    // How far left of its start the layer is at `time` seconds on a screen `width` wide.
    static float Offset(float time, float speed, int width);

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace vornix
