#pragma once
// A shield bought on the game-over screen, carried across the scene reload to the next start.

namespace vornix {

class PlayerStaticData {
public:
    static inline bool BubbleUnlocked = false;
};

}  // namespace vornix
