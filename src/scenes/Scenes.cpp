#include "scenes/Scenes.h"

#include "engine/Engine.h"

namespace vornix {

void RegisterScenes(engine::Engine& engine) {
    // A minimal menu until the real one is built.
    engine.RegisterScene("MainMenu", [](engine::Engine& e) { e.CreateObject("MainMenu"); });
}

}  // namespace vornix
