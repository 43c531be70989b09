/*
 * Builds level scene names from numbers and reads them back.
 */
#include "core/SceneNames.h"

#include <charconv>

namespace vornix {

namespace {
constexpr std::string_view kLevelPrefix = "Level";
}

std::string LevelSceneName(int32_t level) {
    return std::string(kLevelPrefix) + std::to_string(level);
}

int32_t LevelNumberOfName(std::string_view name) {
    if (name.substr(0, kLevelPrefix.size()) != kLevelPrefix) return 0;
    name.remove_prefix(kLevelPrefix.size());
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole rest must be a positive number that fits: "Level12" gives 12, while "Level12a",
    // "Level-3" and "Level" give 0.
    return ec == std::errc() && end == name.data() + name.size() && n > 0 ? n : 0;
}

}  // namespace vornix
