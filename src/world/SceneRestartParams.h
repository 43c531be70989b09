#pragma once
// How a freshly loaded level scene was reached: replayed after a crash, or restarted from a menu.

namespace vornix {

class SceneRestartParams {
public:
    static inline bool GameOverRestart = false;
    static inline bool SceneRestart = false;

    static void ResetParams();
};

}  // namespace vornix
