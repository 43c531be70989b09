// The browser's file system lives in memory and is pushed to the page's storage after writes.
#include "engine/backend/FileDefaults.h"

namespace engine::backend {

std::string DefaultDataDir() {
    return "/vornix";
}

std::string ExecutableDir() {
    return ".";
}

bool CanSyncFolders() {
    return false;
}

}  // namespace engine::backend
