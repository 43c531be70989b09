#pragma once
// The player's comfort options, kept in the preference store (not in the settings record file,
// whose layout other tools read): a calmer screen, clear shapes on hazards and pickups, larger
// HUD text, steering buttons for the left hand and the keys that steer on a keyboard.
#include "engine/Input.h"

namespace vornix {

enum class Comfort { CalmScreen, ClearShapes, BigHudText, LeftHanded };

class ComfortOptions {
public:
    // How much of the camera shake a calm screen keeps.
    static constexpr float kCalmShake = 0.2f;
    // HUD text and pills grow by this much with BigHudText.
    static constexpr float kBigHudScale = 1.35f;

    static bool On(Comfort option);
    // False when the preference could not be saved (the choice still holds for this run).
    static bool Set(Comfort option, bool on);
    static const char* PrefKey(Comfort option);

    // The key that steers to that side besides the arrow key (A and D unless changed).
    static engine::Key SteerKey(bool right);
    static bool SetSteerKey(bool right, engine::Key key);
    // False for the keys that cannot steer: the arrows (they always do), pause and fullscreen.
    static bool CanSteerWith(engine::Key key);
};

}  // namespace vornix
