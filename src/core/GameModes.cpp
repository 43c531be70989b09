/*
 * Holds the fixed table of modes, indexed by the numeric value of GameModeId, so its rows must
 * keep the enum's order.
 */
#include "core/GameModes.h"

#include <array>
#include <cassert>

namespace vornix {

std::string ShownName(const GameMode& mode) {
    std::string shown;
    // Appends strings, not chars, because the no-break space can take more than one byte.
    for (const char c : mode.Name) shown += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    return shown;
}

bool IsGameModeId(int32_t value) {
    return value >= 0 && value < kGameModeCount;
}

const GameMode& GameModes::Get(GameModeId id) {
    static const std::array<GameMode, kGameModeCount> table = {{
        {"Normal", 1.0f, "Speed x1, Money x1", 1.0f},
        {"New Game +", 1.2f, "Speed x1.2, Money x1.5", 1.5f},
        {"Hardcore", 1.4f, "Speed x1.4, Money x2", 2.0f},
        {"True Gamer", 1.7f, "Speed x1.7, Money x2.5", 2.5f},
    }};
    const auto index = static_cast<int32_t>(id);
    // A raw number must pass IsGameModeId before it is cast and given to Get.
    assert(IsGameModeId(index) && "only the four game modes exist");
    return table[static_cast<size_t>(index)];
}

}  // namespace vornix
