#pragma once
// Eases a screen in when it is shown: its scale grows from `FromScale` to 1 with a little
// overshoot, and the picture on the object (if any) fades up to its own alpha.
// Runs on unscaled time, since screens mostly appear while the game is frozen.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace vornix {

class ScreenFadeOut;
class ScreenGhost;

class ScreenIntro : public engine::Behaviour<ScreenIntro> {
public:
    float Duration = 0.28f;
    float FromScale = 0.86f;
    bool Overshoot = true;
    // Fades the object's own picture up too (an overlay); off for a button, whose caption would
    // otherwise float alone for a moment.
    bool Fade = true;
    // Where set, takes over the picture when the screen is hidden and fades it out.
    engine::Handle<ScreenFadeOut> FadeOut;
    // Where set, a copy of the screen eases out when it is hidden.
    engine::Handle<ScreenGhost> Ghost;

    // Ease-out with a small overshoot (back) or a plain cubic ease-out, for t in 0..1.
    static float Ease(float t, bool overshoot);
    // Moves the intro on by `seconds` (the frame step does this with unscaled time).
    void Advance(float seconds);
    bool Finished() const { return _time >= Duration; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    void OnFrame() override;

private:
    void Apply();

    float _time = 0;
    float _alpha = -1;  // the picture's own alpha, read when first shown
};

}  // namespace vornix
