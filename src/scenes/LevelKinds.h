#pragma once
// The kinds of hazard and pickup a level sends, and which of them a level is the first to send:
// its splash introduces those.
//
//     for (const LevelKind& kind : NewLevelKinds(11)) ...   // nitro: "NEW: NITRO"
#include <cstdint>
#include <string_view>
#include <vector>

namespace vornix {

struct LevelDefinition;

struct LevelKind {
    std::string_view Name;    // as the splash shows it after "NEW: "
    std::string_view Hint;    // one line on what to do about it
    std::string_view Sprite;  // its picture on the road
};

// Every kind the game knows, in the order a splash lists them.
const std::vector<LevelKind>& AllLevelKinds();
// The kinds the level's schedules send.
std::vector<LevelKind> LevelKindsOf(const LevelDefinition& level);
// The kinds of level `number` that no lower level sends. Levels whose files cannot be read count
// as sending nothing.
std::vector<LevelKind> NewLevelKinds(int32_t number);

}  // namespace vornix
