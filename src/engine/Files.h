#pragma once
// The persistent data directory and the file operations game code may use. Game code never
// touches the file system except through here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

namespace Files {

// The per-user data directory of the game. Desktop default: $XDG_DATA_HOME/vornix (or
// ~/.local/share/vornix); VORNIX_DATA_DIR or --data-dir override it. Created on first use.
const std::string& DataDir();
void SetDataDir(std::string dir);  // --data-dir and tests
// Resets to the environment's choice (VORNIX_DATA_DIR, then XDG).
void ResetDataDir();

std::string Join(std::string_view dir, std::string_view name);
bool Exists(const std::string& path);

// Whole-file read. Absent when the file cannot be opened; `error` then says why.
std::optional<Bytes> Read(const std::string& path, std::string* error = nullptr);

// Replaces the file atomically: writes a temporary file in the same directory, flushes it to
// disk, then renames it over the target. A crash leaves the old file or the new, never a torn one.
bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr);

// Called after every successful write; the browser backend uses it to push files to storage.
using WriteHook = void (*)(const std::string& path);
void SetWriteHook(WriteHook hook);

// The folder the game's built assets live in (sprites, fonts). Found beside the executable,
// overridable with VORNIX_ASSETS_DIR.
const std::string& AssetsDir();
void SetAssetsDir(std::string dir);
// The folder of the authored content (levels, catalogues, achievements, rewards as JSON): beside
// the executable, overridable with VORNIX_CONTENT_DIR.
const std::string& ContentDir();
void SetContentDir(std::string dir);

}  // namespace Files
}  // namespace engine
