#pragma once
// Every scene of the game, registered by name with the engine.
namespace engine {
class Engine;
}

namespace vornix {
void RegisterScenes(engine::Engine& engine);
}
