/*
 * Clears both flags, so that a later load is not taken for a replay.
 */
#include "world/SceneRestartParams.h"

namespace vornix {

void SceneRestartParams::ResetParams() {
    GameOverRestart = false;
    SceneRestart = false;
}

}  // namespace vornix
