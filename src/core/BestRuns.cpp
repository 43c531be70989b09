/*
 * Keeps one entry per mode and level, plus a near-miss total, in memory and converts them to and
 * from JSON. The first Instance call loads the file; Record and AddNearMisses then change memory
 * only, and nothing reaches the disk until Save writes the whole table. Load turns a failure into
 * empty records carrying an error text, and that text later makes Save refuse. ToJson and FromJson
 * mirror each other, so a change to one needs the same change in the other.
 */
#include "core/BestRuns.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/ui/Notice.h"
#include "records/RecordFile.h"

namespace vornix {
namespace {

using Json = nlohmann::ordered_json;

// Stable names in the file: the modes' shown names may change.
constexpr std::array<const char*, kGameModeCount> kModeKeys = {"normal", "newGamePlus", "hardcore",
                                                               "trueGamer"};
constexpr const char* kWhat = "best runs";
// The game writes a few kilobytes; anything far larger is not its file.
constexpr size_t kFileLimit = size_t{1} << 20;

// The index of the matching key is the mode's numeric value, so kModeKeys must keep the order of
// GameModeId: "hardcore" sits at index 2 and gives GameModeId::Hardcore. The match is exact,
// including case.
std::optional<GameModeId> ModeOfKey(const std::string& key) {
    for (int i = 0; i < kGameModeCount; ++i)
        if (key == kModeKeys[static_cast<size_t>(i)]) return static_cast<GameModeId>(i);
    return std::nullopt;
}

// The process-wide records, absent until the first use.
std::optional<BestRuns>& Holder() {
    static std::optional<BestRuns> runs;
    return runs;
}

}  // namespace

BestRuns& BestRuns::Instance() {
    // Load returns a value on every path, failures included, so the dereference below always has
    // an object.
    if (!Holder()) Holder() = Load();
    return *Holder();
}

void BestRuns::ResetForTests() {
    // References handed out earlier by Instance are dangling after this; the next Instance call
    // reads the file again.
    Holder().reset();
}

std::string BestRuns::FilePath() {
    return engine::Files::Join(engine::Files::DataDir(), kFileName);
}

std::optional<BestRuns> BestRuns::Load() {
    const std::string path = FilePath();
    BestRuns unreadable;
    // Returns records with an empty table and the reason set, so callers of Instance never have to
    // handle a missing object.
    auto fail = [&](const std::string& reason) {
        unreadable._loadError = records::UnreadableFileMessage(kWhat, path, reason);
        engine::Log::Warning(unreadable._loadError);
        return unreadable;
    };
    const engine::Files::PathStatus status = engine::Files::Status(path);
    // A missing file is no failure: no error text is set, so Save is free to create it.
    if (status.kind == engine::Files::PathKind::Missing) return BestRuns{};
    if (status.kind != engine::Files::PathKind::File) return fail(status.reason);
    std::string error;
    const auto bytes = engine::Files::Read(path, &error, kFileLimit);
    if (!bytes) return fail(error);
    auto runs = FromJson(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!runs) return fail(error);
    return runs;
}

// Levels count from 1 and the array from 0, so Hardcore level 30 is _entries[2][29]. The range is
// checked before the casts to size_t, where a negative index would become huge. Null means there
// is no such mode or level.
BestRuns::Entry* BestRuns::Slot(BestRuns& runs, GameModeId mode, int32_t level) {
    const auto m = static_cast<int32_t>(mode);
    if (m < 0 || m >= kGameModeCount || level < 1 || level > kLevelCount) return nullptr;
    return &runs._entries[static_cast<size_t>(m)][static_cast<size_t>(level - 1)];
}

// Applies the same limits as Slot but returns a copy, with an empty entry for anything out of
// range.
BestRuns::Entry BestRuns::Of(GameModeId mode, int32_t level) const {
    const auto m = static_cast<int32_t>(mode);
    if (m < 0 || m >= kGameModeCount || level < 1 || level > kLevelCount) return {};
    return _entries[static_cast<size_t>(m)][static_cast<size_t>(level - 1)];
}

int32_t BestRuns::StarsIn(GameModeId mode) const {
    int32_t stars = 0;
    for (int32_t level = 1; level <= kLevelCount; ++level) {
        const uint8_t mask = Of(mode, level).Stars;
        // Tests the bits 1, 2 and 4, then stops when the shift reaches 8. A mask of 5 counts as
        // two stars.
        for (uint8_t bit = 1; bit <= 4; bit = static_cast<uint8_t>(bit << 1))
            if (mask & bit) ++stars;
    }
    return stars;
}

int32_t BestRuns::StarsInAllModes() const {
    int32_t stars = 0;
    for (int m = 0; m < kGameModeCount; ++m) stars += StarsIn(static_cast<GameModeId>(m));
    return stars;
}

int32_t BestRuns::MostStarsInOneMode() const {
    int32_t most = 0;
    for (int m = 0; m < kGameModeCount; ++m)
        most = std::max(most, StarsIn(static_cast<GameModeId>(m)));
    return most;
}

void BestRuns::AddNearMisses(int32_t count) {
    if (count <= 0) return;
    // The sum is made in 64 bits, where two int32 values cannot overflow, and capped before
    // narrowing: 2147483640 plus 10 is held at 2147483647.
    _nearMisses = static_cast<int32_t>(
        std::min<int64_t>(int64_t{_nearMisses} + count, std::numeric_limits<int32_t>::max()));
}

BestRuns::Recorded BestRuns::Record(GameModeId mode, int32_t level, int32_t score, uint8_t stars) {
    Recorded recorded;
    Entry* entry = Slot(*this, mode, level);
    if (!entry) return recorded;
    // Drops bits beyond the three stars, since ToJson writes just those three.
    stars &= 7;
    // Both results compare against the old entry, so they must be worked out before it is updated.
    // With a stored best of 900 and mask 1, a run of 1250 with mask 3 gives NewBest true and
    // NewStars 2, and leaves 1250 and mask 3. Equalling the best is not a new best.
    recorded.NewBest = score > entry->Best;
    recorded.NewStars = static_cast<uint8_t>(stars & ~entry->Stars);
    entry->Best = std::max(entry->Best, score);
    entry->Stars |= stars;
    return recorded;
}

bool BestRuns::Save() {
    const std::string path = FilePath();
    // Save does not clear the load error, so after a failed load it keeps refusing for as long as
    // these records live.
    if (!Readable()) {
        engine::Log::Warning("Best runs not saved: " + _loadError);
        return false;
    }
    const std::string text = ToJson();
    std::string error;
    if (engine::Files::WriteAtomic(path, engine::Bytes(text.begin(), text.end()), &error)) {
        // A success ends the run of failures, so the next failure is shown to the player again.
        _told = false;
        return true;
    }
    engine::Log::Warning("Best runs not saved: " + error);
    // Told at once, once per run of failures, through the same notice as the profile's.
    if (engine::Engine* e = engine::Engine::Current(); e && !_told) {
        engine::Notice::Show(*e, "Saved data problem",
                             records::SaveFailedMessage(kWhat, path, error));
        // Set only after the notice was shown; a failure with no current engine leaves it false,
        // so a later one can still be told.
        _told = true;
    }
    return false;
}

std::string BestRuns::ToJson() const {
    Json runs = Json::array();
    for (int m = 0; m < kGameModeCount; ++m)
        for (int32_t level = 1; level <= kLevelCount; ++level) {
            const Entry& entry = _entries[static_cast<size_t>(m)][static_cast<size_t>(level - 1)];
            // Untouched levels are left out. FromJson starts from the same zero defaults, so they
            // read back unchanged.
            if (entry.Best == 0 && entry.Stars == 0) continue;
            runs.push_back(
                {{"mode", kModeKeys[static_cast<size_t>(m)]},
                 {"level", level},
                 {"best", entry.Best},
                 {"stars",
                  {(entry.Stars & 1) != 0, (entry.Stars & 2) != 0, (entry.Stars & 4) != 0}}});
        }
    Json root = {{"version", kVersion}, {"runs", runs}, {"nearMisses", _nearMisses}};
    return root.dump(2) + "\n";
}

std::optional<BestRuns> BestRuns::FromJson(std::string_view text, std::string* error) {
    // Yields nullopt, so each check can set its message and leave in one return statement.
    auto set = [&](std::string message) {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    const auto root = engine::ParseJson<Json>(text, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) return set("not an object");
    const auto version = root->find("version");
    // The type is checked before the value, and the `end()` test comes first because that iterator
    // must not be dereferenced.
    if (version == root->end() || !version->is_number_integer() || *version != kVersion)
        return set("\"version\" must be " + std::to_string(kVersion));
    const auto list = root->find("runs");
    if (list == root->end() || !list->is_array()) return set("\"runs\" must be a list");
    // Filled locally and returned only at the end, so a single bad row rejects the whole text
    // instead of giving partial records.
    BestRuns runs;
    // Absent in files written before near misses were counted.
    if (const auto misses = root->find("nearMisses"); misses != root->end()) {
        // The range is tested on the JSON number before `get` narrows it: 2147483648 is refused
        // rather than wrapped.
        if (!misses->is_number_integer() || *misses < 0 || *misses > INT32_MAX)
            return set("\"nearMisses\" must be a whole number from 0");
        runs._nearMisses = misses->get<int32_t>();
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        const std::string at = "runs[" + std::to_string(i) + "]";
        if (!row.is_object()) return set(at + " is not an object");
        // `contains` must come first, because `[]` on a const JSON object requires the key to
        // exist.
        const auto mode = row.contains("mode") && row["mode"].is_string()
                              ? ModeOfKey(row["mode"].get<std::string>())
                              : std::nullopt;
        if (!mode) return set(at + ".mode names no mode");
        const bool levelOk = row.contains("level") && row["level"].is_number_integer() &&
                             row["level"] >= 1 && row["level"] <= kLevelCount;
        if (!levelOk) return set(at + ".level must be 1 to " + std::to_string(kLevelCount));
        const bool bestOk = row.contains("best") && row["best"].is_number_integer() &&
                            row["best"] >= 0 && row["best"] <= INT32_MAX;
        if (!bestOk) return set(at + ".best must be a whole number from 0");
        const auto stars = row.find("stars");
        if (stars == row.end() || !stars->is_array() || stars->size() != 3 ||
            !std::all_of(stars->begin(), stars->end(),
                         [](const Json& s) { return s.is_boolean(); }))
            return set(at + ".stars must be three true or false");
        // Cannot be null here: the mode came from ModeOfKey and the level was checked above.
        Entry* entry = Slot(runs, *mode, row["level"].get<int32_t>());
        // Rows for the same level are merged. One with 500 and the first star and one with 900 and
        // the second star give 900 and mask 3.
        entry->Best = std::max(entry->Best, row["best"].get<int32_t>());
        for (size_t s = 0; s < 3; ++s)
            if ((*stars)[s].get<bool>()) entry->Stars |= static_cast<uint8_t>(1u << s);
    }
    return runs;
}

}  // namespace vornix
