#pragma once
// Lets a dimmed screen fade out instead of vanishing: when the overlay is switched off (its
// ScreenIntro tells), this picture of the same colour, drawn where it was, shows and fades away
// on unscaled time.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class ScreenFadeOut : public engine::Behaviour<ScreenFadeOut> {
public:
    float Duration = 0.22f;

    // Shows the picture at `alpha` and starts its fade.
    void Play(float alpha);
    void Advance(float seconds);

    void OnFrame() override;

private:
    void Apply();

    float _alpha = 0;
    float _time = 0;
};

}  // namespace vornix
