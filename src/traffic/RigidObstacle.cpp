/*
 * Decides what a hit on a rigid block costs the player: nothing, the bubble or the run.
 */
#include "traffic/RigidObstacle.h"

#include "engine/Engine.h"
#include "world/PauseMenu.h"
#include "world/Player.h"

namespace vornix {

void RigidObstacle::Trigger() {
    Player* player = engine::Find<Player>();
    // Nitro is tested before the bubble, so ramming under nitro does not use the bubble up.
    if (!player || player->NitroActive) return;
    if (player->BubbleActive) {
        player->DisableBubble();
        return;
    }
    if (PauseMenu* menu = engine::Find<PauseMenu>()) menu->GameOver();
}

}  // namespace vornix
