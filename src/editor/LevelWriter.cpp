/*
 * Merges a level model into the text of an existing level file and returns the new text; nothing
 * is written to disk here. Merge parses the current text, overwrites the keys that the chosen
 * parts cover and hands the tree to Format, which lays it out row by row. A schedule is rebuilt
 * from the model alone, sorted by time on a copy, so its old rows are replaced as a whole rather
 * than matched one by one.
 */
#include "editor/LevelWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"

namespace vornix {
namespace {

// Key order is the authors' order, kept as it was.
using Json = nlohmann::ordered_json;

// The float's shortest decimal form: 4.61f is 4.61, not 4.610000133.
Json Number(float value) {
    // Without a precision, to_chars gives the fewest digits that read back as the same float, and
    // 32 characters are enough for that. Widening the float straight to double would carry its
    // rounding error into the file.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

std::string Hex(const engine::Color& c) {
    static const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (float channel : {c.r, c.g, c.b}) {
        // Clamping keeps v within 0 to 255, so both digit lookups stay inside the table. A channel
        // of 0.5 gives 127.5, which rounds to 128 and is written as "80". Alpha is left out.
        const int v = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
        out += digits[v / 16];
        out += digits[v % 16];
    }
    return out;
}

// One row per line, as the level files are written by hand.
std::string Inline(const Json& value) {
    if (!value.is_object()) return value.dump();
    std::string out = "{";
    bool first = true;
    for (const auto& [key, field] : value.items()) {
        if (!first) out += ", ";
        first = false;
        // Dumping the key as a JSON value adds its quotes and escapes.
        out += Json(key).dump() + ": " + field.dump();
    }
    return out + "}";
}

std::string Format(const Json& root) {
    std::string out = "{\n";
    size_t index = 0;
    for (const auto& [key, value] : root.items()) {
        out += "  " + Json(key).dump() + ": ";
        // Non-empty arrays directly under the root are spread over lines; an empty one takes the
        // else branch and becomes "[]".
        if (value.is_array() && !value.empty()) {
            out += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out += "    " + Inline(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += value.dump();
        }
        // The index counts the keys written so far, so the last one gets no comma: with three keys
        // it reaches 3, and 3 < 3 fails.
        out += ++index < root.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

// The game sorts each schedule by time, keeping the order of equal times; so does the file.
template <class Row, class Time>
std::vector<Row> ByTime(std::vector<Row> rows, Time time) {
    // The rows were taken by value, so sorting them leaves the caller's level in its own order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return time(a) < time(b); });
    return rows;
}

}  // namespace

std::optional<std::string> LevelWriter::Merge(std::string_view current,
                                              const LevelDefinition& level, Parts parts,
                                              std::string* error) {
    std::string why;
    auto parsed = engine::ParseJson<Json>(current, &why);
    if (!parsed || !parsed->is_object()) {
        // The reason from the parser is used only when parsing failed; text that parses to an
        // array or a number gets the first message.
        if (error) *error = parsed ? "must be an object" : "is not JSON: " + why;
        return std::nullopt;
    }
    // From here on, assigning to a key the file already has keeps its place, and a key it lacks is
    // appended at the end.
    Json root = std::move(*parsed);
    if (parts == Parts::Whole) {
        root["number"] = level.Number;
        root["music"] = level.Music;
        root["musicStartPosition"] = Number(level.MusicStartPosition);
        root["moneyReward"] = level.MoneyReward;
        root["darkness"] = level.Darkness;
        root["scenery"] = level.Scenery;
    }
    // Each braced list of name and value pairs below becomes one JSON object, its keys in the
    // order listed.
    Json enemies = Json::array();
    for (const auto& [car, row] :
         ByTime(level.Enemies, [](const auto& r) { return r.Row.SpawnTime; }))
        enemies.push_back({{"time", Number(row.SpawnTime)},
                           {"lane", row.Lane},
                           {"car", car},
                           {"speed", Number(row.Speed)},
                           {"color", Hex(row.Color)}});
    root["scrollSpeed"] = Number(level.ScrollSpeed);
    root["lanes"] = level.LaneCount;
    root["enemies"] = std::move(enemies);
    // Everything and Whole both pass this test; with Traffic these four keys stay as the file had
    // them.
    if (parts != Parts::Traffic) {
        root["levelTime"] = Number(level.LevelTime);
        Json police = Json::array();
        for (const auto& [car, row] :
             ByTime(level.Police, [](const auto& r) { return r.Row.SpawnTime; }))
            police.push_back({{"time", Number(row.SpawnTime)},
                              {"lane", row.Lane},
                              {"car", car},
                              {"speed", Number(row.Speed)},
                              {"follow", row.Follow},
                              {"delay", Number(row.Delay)},
                              {"slowDuration", Number(row.SlowDuration)}});
        Json obstacles = Json::array();
        for (const auto& [obstacle, row] :
             ByTime(level.Obstacles, [](const auto& r) { return r.Row.SpawnTime; }))
            obstacles.push_back({{"time", Number(row.SpawnTime)},
                                 {"x", Number(row.XCoord)},
                                 {"obstacle", obstacle}});
        Json pickups = Json::array();
        for (const SpawnPickupRecord& row :
             ByTime(level.Pickups, [](const auto& r) { return r.SpawnTime; }))
            pickups.push_back({{"time", Number(row.SpawnTime)},
                               {"lane", row.Lane},
                               {"type", PickupTypeName(row.PickupType)},
                               {"value", Number(row.Value)}});
        root["police"] = std::move(police);
        root["obstacles"] = std::move(obstacles);
        root["pickups"] = std::move(pickups);
    }
    return Format(root);
}

}  // namespace vornix
