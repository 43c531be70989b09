#pragma once
// JSON from outside (preferences, content, tools) is checked for its nesting before it is parsed:
// a deep enough file would otherwise overflow the stack wherever a recursive step (printing,
// copying, an error message) walks it.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// No file of the game nests anywhere near this deep.
inline constexpr int kJsonDepthLimit = 128;

// The offset of the first bracket that opens level limit + 1, or absent when the text stays
// within `limit`. Brackets inside strings do not count; the text need not be valid JSON.
std::optional<size_t> JsonTooDeepAt(std::string_view text, int limit = kJsonDepthLimit);

// Parses text nested at most `limit` deep. Absent when it cannot be had, with `error` saying why
// ("nested more than 128 levels deep at offset 17", the parser's message); never throws.
template <class Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string* error,
                              int limit = kJsonDepthLimit) {
    if (const auto at = JsonTooDeepAt(text, limit)) {
        if (error)
            *error = "nested more than " + std::to_string(limit) + " levels deep at offset " +
                     std::to_string(*at);
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        // Out-of-range numbers (1e400) and memory both land here, not only syntax errors.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace engine
