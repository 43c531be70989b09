#include "scenes/Scenes.h"

#include <string>

#include "core/SceneNames.h"
#include "engine/Engine.h"
#include "scenes/EditorScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuParts.h"

namespace vornix {

void RegisterScenes(engine::Engine& engine) {
    // The first scene the game loads: it brings the audio and ad managers into the process.
    engine.RegisterScene(kMainMenuScene, BuildMainMenuScene);
    engine.RegisterScene(kLevelEditorScene, BuildEditorScene);
    for (int32_t n = 1; n <= kLevelCount; ++n)
        engine.RegisterScene(LevelSceneName(n), [n](engine::Engine& e) { BuildLevelScene(e, n); });
}

}  // namespace vornix
