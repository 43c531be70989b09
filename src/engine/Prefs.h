#pragma once
// The preference store: strings and integers by key, persisted as a small JSON file beside the
// game's data ("prefs.json" in the data directory) on every change.
#include <string>
#include <string_view>

namespace engine::Prefs {
bool HasKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void DeleteKey(std::string_view key);
// Forgets the in-memory copy so the next use reads the file again (tests, a new data dir).
void Reload();
}  // namespace engine::Prefs
