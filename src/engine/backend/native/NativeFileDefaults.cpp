// Desktop and headless builds on Linux.
#include <cstdlib>
#include <filesystem>

#include "engine/backend/FileDefaults.h"

namespace engine::backend {

// Finds the data folder from the environment, XDG_DATA_HOME before HOME and a relative folder
// last, and the executable's folder from the /proc/self/exe link, or "." when that link cannot be
// read.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vornix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vornix";
    return "vornix-data";
}

std::string ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    return ".";
}

bool CanSyncFolders() {
    return true;
}

}  // namespace engine::backend
