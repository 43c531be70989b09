/*
 * Translates between tracks and names through one table indexed by enum value, so both must keep
 * the same order: Level6 is 3 and its name is at index 3.
 */
#include "core/MusicNames.h"

#include <array>

namespace vornix {
namespace {

constexpr std::array<std::string_view, kMusicNamesCount> kNames = {
    "MainMenuTheme", "Level1",  "Level3",  "Level6",  "PoliceLevel1", "Level16",
    "Level8",        "Level11", "Level13", "Level18", "Level21",      "LevelNight",
};

}  // namespace

std::string_view MusicName(MusicNames music) {
    const auto i = static_cast<int32_t>(music);
    // The signed check catches negative values before the cast.
    return i >= 0 && i < kMusicNamesCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<MusicNames> MusicNamesFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MusicNames>(i);
    return std::nullopt;
}

}  // namespace vornix
