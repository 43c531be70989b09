/*
 * Serves preferences from an in-memory JSON object that is loaded on first use. Reads and changes
 * go through Data, which loads the file again when the path has changed or Reload dropped the
 * copy. A change alters the object first and then Persist rewrites the whole file, so a value that
 * could not be saved is still read back in this process until the next load.
 */
#include "engine/Prefs.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Files.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"

namespace engine::Prefs {
namespace {

constexpr const char* kFileName = "prefs.json";
// The game keeps a handful of keys; anything this large is not its file.
constexpr size_t kFileLimit = size_t{1} << 20;

struct Store {
    std::optional<nlohmann::json> data;
    std::string loadedFrom;
    bool unreadable = false;  // a damaged file is kept, not overwritten
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Path() {
    return Files::Join(Files::DataDir(), kFileName);
}

// The preferences in the file, or the reason they cannot be had.
std::optional<nlohmann::json> Load(const std::string& path, std::string* why) {
    const Files::PathStatus status = Files::Status(path);
    // A missing file is a normal first run: it gives an empty object that may be saved, unlike the
    // failures below.
    if (status.kind == Files::PathKind::Missing) return nlohmann::json::object();
    if (status.kind != Files::PathKind::File) {
        *why = status.reason;
        return std::nullopt;
    }
    std::string error;
    const auto bytes = Files::Read(path, &error, kFileLimit);
    if (!bytes) {
        *why = error;
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto parsed = ParseJson(text, why);
    if (!parsed) return std::nullopt;
    if (parsed->is_object()) return parsed;
    *why = "it is not a JSON object";
    return std::nullopt;
}

nlohmann::json& Data() {
    Store& s = TheStore();
    const std::string path = Path();
    if (s.data && s.loadedFrom == path) return *s.data;
    s.loadedFrom = path;
    s.unreadable = false;
    std::string why;
    s.data = Load(path, &why);
    if (!s.data) {
        // An empty object stands in so that callers still work, and the flag makes Persist refuse,
        // which keeps the file as it was.
        s.data = nlohmann::json::object();
        s.unreadable = true;
        Log::Warning("Preferences file " + path + " could not be read (" + why +
                     "); it is left untouched and preferences are not saved");
    }
    return *s.data;
}

// Relies on the caller having called Data first, since it dereferences the loaded object.
bool Persist() {
    Store& s = TheStore();
    if (s.unreadable) return false;
    std::string error;
    // dump throws on a string that is not valid UTF-8; that becomes a failed save.
    try {
        // The data is flat or came from a file within the nesting limit, so printing it cannot
        // recurse deeply.
        const std::string text = s.data->dump(2);
        if (Files::WriteAtomic(Path(), Bytes(text.begin(), text.end()), &error)) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Warning("Preferences not saved: " + error);
    return false;
}

}  // namespace

bool HasKey(std::string_view key) {
    return Data().contains(std::string(key));
}

std::string GetString(std::string_view key, std::string_view fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    // A value of another type gives the fallback; nothing is converted.
    if (it == d.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int GetInt(std::string_view key, int fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    if (it == d.end() || !it->is_number_integer()) return fallback;
    // A number outside int's range in a hand-edited file is not ours.
    if (it->is_number_unsigned()) {
        // Checked as unsigned first: 18446744073709551615 read as int64_t would turn into -1 and
        // pass the range test below.
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(INT32_MAX) ? static_cast<int>(v) : fallback;
    }
    const auto v = it->get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : fallback;
}

bool SetString(std::string_view key, std::string_view value) {
    Data()[std::string(key)] = std::string(value);
    return Persist();
}

bool SetInt(std::string_view key, int value) {
    Data()[std::string(key)] = value;
    return Persist();
}

bool DeleteKey(std::string_view key) {
    // Erasing an absent key changes nothing, yet the file is still rewritten.
    Data().erase(std::string(key));
    return Persist();
}

void Reload() {
    TheStore().data.reset();
}

}  // namespace engine::Prefs
