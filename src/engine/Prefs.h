#pragma once
// The preference store: strings and integers by key, persisted as a small JSON file beside the
// game's data ("prefs.json" in the data directory) on every change.
//
// A file that cannot be read (damaged, too deep, a directory, an I/O error) is left untouched:
// the store then works in memory only, every change reports that it was not saved, and the
// reason waits in LoadError for the player. The file is read again before every change and, for
// a few later frames, at the first use of a frame, so that one passing read error costs nothing.
// A change that cannot be written tells the player at once (once per run of failures).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::Prefs {
bool HasKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
// Each change returns true when it reached the file. A once-only step records itself first and
// goes ahead only on true, so that it cannot run again in a later process.
bool SetString(std::string_view key, std::string_view value);
bool SetInt(std::string_view key, int value);
bool DeleteKey(std::string_view key);

// A key's value; none is an absent key (or one that holds neither kind).
using Value = std::variant<std::monostate, int, std::string>;
Value Get(std::string_view key);

// One key's new value; none deletes it.
struct Change {
    std::string key;
    Value value;
};
// Several changes written in one replacement of the file: all of them reach it or none does.
// In memory they hold either way, as with the single changes.
bool Apply(const std::vector<Change>& changes);
// The keys that begin with `prefix`, in order.
std::vector<std::string> KeysStartingWith(std::string_view prefix);

// Why the file could not be read, for the player; empty when it could (or is not there).
const std::string& LoadError();
// Forgets the in-memory copy so the next use reads the file again (tests, a new data dir).
void Reload();
}  // namespace engine::Prefs
