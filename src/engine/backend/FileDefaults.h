#pragma once
// What the file layer asks of the platform: where the data folder is by default, where the
// executable lies, and whether a folder can be flushed to make a rename durable.
#include <string>

namespace engine::backend {
std::string DefaultDataDir();
std::string ExecutableDir();
bool CanSyncFolders();
}  // namespace engine::backend
