#include "engine/Prefs.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/ui/Notice.h"

namespace engine::Prefs {
namespace {

constexpr const char* kFileName = "prefs.json";
// The game keeps a handful of keys; anything this large is not its file.
constexpr size_t kFileLimit = size_t{1} << 20;
// Frames after a failed read whose first use reads the file again.
constexpr int kFrameRetries = 3;

struct Store {
    std::optional<nlohmann::json> data;
    std::string loadedFrom;
    std::string loadError;  // non-empty: a damaged file is kept, not overwritten
    int retriesLeft = 0;
    int64_t triedAtFrame = 0;
    bool saveFailing = false;
    bool told = false;  // of the current run of failed writes
};

Store& TheStore() {
    static Store store;
    return store;
}

// The frame the game is in; 0 outside one (tools, tests without an engine).
int64_t CurrentFrame() {
    const Engine* e = Engine::Current();
    return e ? e->Time().frameCount : 0;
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

// Reads the file into the store; on failure the store keeps working in memory on what it had.
void Read(Store& s, const std::string& path) {
    std::string why;
    auto loaded = Load(path, &why);
    s.triedAtFrame = CurrentFrame();
    if (loaded) {
        s.data = std::move(loaded);
        s.loadError.clear();
        return;
    }
    if (!s.data) s.data = nlohmann::json::object();
    const bool first = s.loadError.empty();
    s.loadError = "Your preferences " + path + " could not be read (" + why +
                  "); they were left untouched and are not saved until the file is repaired or "
                  "removed.";
    if (first) Log::Warning("Preferences file " + path + " could not be read (" + why + ")");
}

// `forWrite`: a change is about to be made, so an unreadable file is read once more first.
nlohmann::json& Data(bool forWrite = false) {
    Store& s = TheStore();
    const std::string path = Path();
    if (!s.data || s.loadedFrom != path) {
        s.data.reset();
        s.loadedFrom = path;
        s.loadError.clear();
        Read(s, path);
        s.retriesLeft = kFrameRetries;
    } else if (!s.loadError.empty()) {
        if (forWrite) {
            Read(s, path);
        } else if (s.retriesLeft > 0 && CurrentFrame() != s.triedAtFrame) {
            --s.retriesLeft;
            Read(s, path);
        }
    }
    return *s.data;
}

void TellWriteFailed(Store& s, const std::string& error) {
    s.saveFailing = true;
    if (s.told) return;
    if (Engine* e = Engine::Current()) {
        const size_t colon = error.rfind(": ");
        const std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
        Notice::Show(*e, "Saved data problem",
                     "Your preferences could not be saved in " + Files::DataDir() + " (" + reason +
                         "). Nothing that depends on them is paid or lost meanwhile. Make room "
                         "or fix the folder.");
        s.told = true;
    }
}

bool Persist() {
    Store& s = TheStore();
    if (!s.loadError.empty()) return false;
    std::string error;
    try {
        // The data is flat or came from a file within the nesting limit, so printing it cannot
        // recurse deeply.
        const std::string text = s.data->dump(2);
        if (Files::WriteAtomic(Path(), Bytes(text.begin(), text.end()), &error)) {
            s.saveFailing = false;
            s.told = false;
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Warning("Preferences not saved: " + error);
    TellWriteFailed(s, error);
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

Value Get(std::string_view key) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    if (it == d.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return GetInt(key);
    return {};
}

bool SetString(std::string_view key, std::string_view value) {
    return Apply({{std::string(key), std::string(value)}});
}

bool SetInt(std::string_view key, int value) {
    return Apply({{std::string(key), value}});
}

bool DeleteKey(std::string_view key) {
    return Apply({{std::string(key), std::monostate{}}});
}

bool Apply(const std::vector<Change>& changes) {
    auto& d = Data(true);
    for (const Change& c : changes) {
        if (const int* i = std::get_if<int>(&c.value)) {
            d[c.key] = *i;
        } else if (const std::string* text = std::get_if<std::string>(&c.value)) {
            d[c.key] = *text;
        } else {
            d.erase(c.key);
        }
    }
    return Persist();
}

std::vector<std::string> KeysStartingWith(std::string_view prefix) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Data().items())
        if (std::string_view(key).starts_with(prefix)) keys.push_back(key);
    return keys;
}

const std::string& LoadError() {
    Data();
    return TheStore().loadError;
}

void Reload() {
    Store& s = TheStore();
    s.data.reset();
    s.loadError.clear();
    s.saveFailing = false;
    s.told = false;
}

}  // namespace engine::Prefs
