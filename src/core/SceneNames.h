#pragma once
// The names scenes are loaded by: the menu, the editor and one scene per level, "Level1" to
// "Level30". Every place that names a level scene (or a level file, which takes the same name)
// goes through here.
#include <cstdint>
#include <string>
#include <string_view>

namespace vornix {

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelEditorScene = "LevelEditor";

std::string LevelSceneName(int32_t level);
// The level number a name such as "Level12" stands for; 0 for any other name.
int32_t LevelNumberOfName(std::string_view name);

}  // namespace vornix
