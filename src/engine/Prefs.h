#pragma once
// The preference store: strings and integers by key, persisted as a small JSON file beside the
// game's data ("prefs.json" in the data directory) on every change.
//
// A file that cannot be read (damaged, too deep, a directory, an I/O error) is left untouched:
// the store then works in memory only and every change reports that it was not saved.
#include <string>
#include <string_view>

namespace engine::Prefs {
bool HasKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
// Each change returns true when it reached the file. A once-only step records itself first and
// goes ahead only on true, so that it cannot run again in a later process.
bool SetString(std::string_view key, std::string_view value);
bool SetInt(std::string_view key, int value);
bool DeleteKey(std::string_view key);
// Forgets the in-memory copy so the next use reads the file again (tests, a new data dir).
void Reload();
}  // namespace engine::Prefs
