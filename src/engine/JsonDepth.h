#pragma once
// JSON from outside (preferences, content, tools) is checked for its nesting before it is parsed:
// a deep enough file would otherwise overflow the stack wherever a recursive step (printing,
// copying, an error message) walks it.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// No file of the game nests anywhere near this deep.
inline constexpr int kJsonDepthLimit = 128;

// The offset of the first bracket that opens level limit + 1, or absent when the text stays
// within `limit`. Brackets inside strings do not count; the text need not be valid JSON.
std::optional<size_t> JsonTooDeepAt(std::string_view text, int limit = kJsonDepthLimit);

}  // namespace engine
