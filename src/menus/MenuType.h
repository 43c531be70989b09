#pragma once
// The menu panel in front.
#include <cstdint>

namespace vornix {

enum class MenuType : int32_t { Main = 0, LevelSelect = 1, CarTuning = 2 };

}  // namespace vornix
