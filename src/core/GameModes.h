#pragma once
// The four game modes and their speed and money multipliers.
#include <cstdint>
#include <string>

namespace vornix {

enum class GameModeId : int32_t { Normal = 0, NewGamePlus = 1, Hardcore = 2, TrueGamer = 3 };

inline constexpr int kGameModeCount = 4;
// Every mode plays the same levels, "Level1" .. "Level30".
inline constexpr int32_t kLevelCount = 30;
bool IsGameModeId(int32_t value);

struct GameMode {
    std::string Name;
    float TimeMultiplier = 1.0f;
    std::string Description;
    float MoneyMultiplier = 1.0f;
};

class GameModes {
public:
    // Only the four ids exist; the table is built on first use and never changes.
    static const GameMode& Get(GameModeId id);
};

// A mode's name as a label shows it: its spaces are no-break spaces, so that "New Game +" never
// ends a line after "Game" with the "+" alone below.
std::string ShownName(const GameMode& mode);

}  // namespace vornix
