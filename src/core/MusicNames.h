#pragma once
// The game's twelve music tracks. A track's name is its member name ("PoliceLevel1"), which is
// also the name of its entry in the audio manager's music list.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vornix {

enum class MusicNames : int32_t {
    MainMenuTheme = 0,
    Level1 = 1,
    Level3 = 2,
    Level6 = 3,
    PoliceLevel1 = 4,
    Level16 = 5,
    Level8 = 6,
    Level11 = 7,
    Level13 = 8,
    Level18 = 9,
    Level21 = 10,
    LevelNight = 11,
};
inline constexpr int kMusicNamesCount = 12;

// The member name; "" for a value outside the enumeration.
std::string_view MusicName(MusicNames music);
// The member with this exact (case-sensitive) name.
std::optional<MusicNames> MusicNamesFromName(std::string_view name);

}  // namespace vornix
