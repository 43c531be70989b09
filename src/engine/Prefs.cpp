#include "engine/Prefs.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine::Prefs {
namespace {

constexpr const char* kFileName = "prefs.json";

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

nlohmann::json& Data() {
    Store& s = TheStore();
    const std::string path = Path();
    if (s.data && s.loadedFrom == path) return *s.data;
    s.data = nlohmann::json::object();
    s.loadedFrom = path;
    s.unreadable = false;
    if (Files::Exists(path)) {
        std::string error;
        auto bytes = Files::Read(path, &error);
        nlohmann::json parsed =
            bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                  : nlohmann::json();
        if (parsed.is_object()) {
            s.data = std::move(parsed);
        } else {
            s.unreadable = true;
            Log::Warning("Preferences file " + path +
                         " could not be read; it is left untouched and preferences are not saved");
        }
    }
    return *s.data;
}

void Persist() {
    Store& s = TheStore();
    if (s.unreadable) return;
    const std::string text = s.data->dump(2);
    std::string error;
    if (!Files::WriteAtomic(Path(), Bytes(text.begin(), text.end()), &error))
        Log::Warning("Preferences not saved: " + error);
}

}  // namespace

bool HasKey(std::string_view key) {
    return Data().contains(std::string(key));
}

std::string GetString(std::string_view key, std::string_view fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    if (it == d.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int GetInt(std::string_view key, int fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    if (it == d.end() || !it->is_number_integer()) return fallback;
    return it->get<int>();
}

void SetString(std::string_view key, std::string_view value) {
    Data()[std::string(key)] = std::string(value);
    Persist();
}

void SetInt(std::string_view key, int value) {
    Data()[std::string(key)] = value;
    Persist();
}

void DeleteKey(std::string_view key) {
    Data().erase(std::string(key));
    Persist();
}

void Reload() {
    TheStore().data.reset();
}

}  // namespace engine::Prefs
