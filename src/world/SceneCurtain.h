#pragma once
// A black picture over the whole screen that lifts when the scene starts, so a level (or a
// restart) comes in from black instead of cutting in. Unscaled time: the level starts frozen.
#include "engine/Component.h"

namespace vornix {

class SceneCurtain : public engine::Behaviour<SceneCurtain> {
public:
    float Duration = 0.3f;

    // Moves the fade on by `seconds` (the frame step does this with unscaled time).
    void Advance(float seconds);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply();

    float _time = 0;
};

}  // namespace vornix
