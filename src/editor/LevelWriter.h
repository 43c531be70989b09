#pragma once
// Writes a level model back into the game's level file (content/levels/Level<N>.json), in the
// file's own layout: one row per line, the keys it has in their order, numbers in their shortest
// decimal form. Used by `levels import` and by the editor's save to the game.
#include <optional>
#include <string>
#include <string_view>

#include "editor/LevelFile.h"

namespace vornix {

class LevelWriter {
public:
    enum class Parts {
        Traffic,     // road speed, lanes and the enemy cars
        Everything,  // those, the level time and the police, obstacle and pickup schedules
        Whole,       // everything a level file holds: its number, music, reward, look too
    };

    // `current` is the file's text as it is now; the keys the parts do not cover stay as they
    // are. Absent, with `error` set, when `current` is not a JSON object.
    static std::optional<std::string> Merge(std::string_view current, const LevelDefinition& level,
                                            Parts parts, std::string* error);
};

}  // namespace vornix
