#pragma once
// The table of record values shared with RecordsPeer.cs: the same names, the same values.
#include <string>
#include <utility>
#include <vector>

#include "core/ProfileData.h"
#include "core/SettingsSystem.h"
#include "editor/LevelData.h"

namespace vornix::testing {

std::vector<std::pair<std::string, SettingsData>> SettingsCases();
std::vector<std::pair<std::string, ProfileData>> ProfileCases();
std::vector<std::pair<std::string, LevelData>> LevelCases();
// Kind "editor": level files whose cars name the game's enemy templates.
std::vector<std::pair<std::string, LevelData>> EditorLevelCases();

}  // namespace vornix::testing
