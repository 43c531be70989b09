#pragma once
// The pieces a level scene is assembled from; BuildLevelScene puts them together.
#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {
class World;
class PauseMenu;
class PlayerControls;
struct LevelDefinition;

// The car "Player" with its picture layers, shield bubble, night overlay, engine sound, trigger
// box and animation states, standing on `lane`.
engine::Object* BuildPlayerCar(engine::Engine& engine, engine::Object& lane);

// The interface canvas "GUI": effects, the timer, the on-screen controls, the pause button and
// the pause menu with its screens and splash.
void BuildLevelUi(engine::Engine& engine, const LevelDefinition& level, World& world,
                  PlayerControls& controls);

// The audio manager and the ad manager that every scene carries (a later copy destroys itself).
// Their content problems are recorded in `check`.
void BuildServices(engine::Engine& engine, engine::ContentCheck& check);

// A screen listing the content errors, with a way back to the menu.
void BuildContentErrorScreen(engine::Engine& engine, const std::string& title,
                             const engine::ContentCheck& check);

}  // namespace vornix
