#pragma once
// The level editor scene "LevelEditor": the road with its three lane layouts, the player car, the
// enemy car and truck templates, the editor's spawner and controller, and its screens (the lane
// choice, the editing controls and the add-car window). Every button is named after the
// editor operation it calls with "Button" appended, so scripts can click it.
namespace engine {
class Engine;
}

namespace vornix {

void BuildEditorScene(engine::Engine& engine);

}  // namespace vornix
