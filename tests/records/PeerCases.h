#pragma once
// The table of record values shared with RecordsPeer.cs: the same names, the same values.
#include <string>
#include <utility>
#include <vector>

#include "editor/LevelData.h"
#include "profile/ProfileData.h"
#include "world/SettingsSystem.h"

namespace vornix::testing {

std::vector<std::pair<std::string, SettingsData>> SettingsCases();
std::vector<std::pair<std::string, ProfileData>> ProfileCases();
std::vector<std::pair<std::string, LevelData>> LevelCases();

}  // namespace vornix::testing
