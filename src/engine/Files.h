#pragma once
// The persistent data directory and the file operations game code may use. Game code never
// touches the file system except through here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

namespace Files {

// The per-user data directory of the game, always a full path. The backend chooses the default
// (desktop: $XDG_DATA_HOME/vornix or ~/.local/share/vornix); VORNIX_DATA_DIR or --data-dir
// override it. Created on first use.
const std::string& DataDir();
void SetDataDir(std::string dir);  // --data-dir and tests; a relative folder is made full
// Resets to the environment's choice (VORNIX_DATA_DIR, then the backend's default).
void ResetDataDir();

std::string Join(std::string_view dir, std::string_view name);
// The path made full against the working folder, for messages the player reads.
std::string FullPath(const std::string& path);

// What is at a path. Only Missing means that nothing is there: a file that cannot be reached
// (an unsearchable folder, an I/O error) is Unreachable, never Missing, so that nobody writes
// defaults over it.
enum class PathKind : uint8_t { Missing, File, Directory, Other, Unreachable };
struct PathStatus {
    PathKind kind = PathKind::Missing;
    std::string reason;  // for Directory, Other and Unreachable: what the player is told
};
PathStatus Status(const std::string& path);
bool Exists(const std::string& path);  // a regular file is there

// Files read whole are refused above this size unless the caller names its own limit.
inline constexpr size_t kReadLimit = size_t{64} << 20;

// Whole-file read of a regular file. Absent when it cannot be read; `error` then says why (the
// path and the reason: not there, a directory, not a regular file, larger than `limit`, an I/O
// error, not enough memory). Never throws.
std::optional<Bytes> Read(const std::string& path, std::string* error = nullptr,
                          size_t limit = kReadLimit);

// Replaces the file atomically: writes a new temporary file of a unique name in the target's
// folder (created exclusively, never through a link), flushes it to disk, then renames it over
// the target. A crash leaves the old file or the new, never a torn one. When the path is a
// symbolic link, the file it points to is replaced and the link stays. Temporary files that a
// killed save left beside the target are removed.
bool WriteAtomic(const std::string& path, const Bytes& data, std::string* error = nullptr);

// Removes the temporary files that saves killed before their rename left in the data directory
// (each named after its target with ".tmp." and six characters), so that none waits for its
// file's next save. The game calls it once at start.
void RemoveLeftoverTemps();

// A new empty folder under the system's temporary folder, for runs that must leave the player's
// data alone (the level checker). Absent when it cannot be made.
std::optional<std::string> MakeScratchDir(std::string_view prefix);
// Removes a folder made by MakeScratchDir with everything in it.
void RemoveScratchDir(const std::string& dir);

// Called after every successful write; the browser backend uses it to push files to storage.
using WriteHook = void (*)(const std::string& path);
void SetWriteHook(WriteHook hook);

// Fault injection for tests: before each operation on a path the hook may return an errno value,
// which the operation then fails with as if the system had. 0 lets it run.
enum class FileOp : uint8_t { Status, Open, Read, Write, Sync, Rename };
using FaultHook = int (*)(FileOp op, const std::string& path);
void SetFaultHook(FaultHook hook);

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
