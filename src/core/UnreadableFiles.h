#pragma once
// Tells the player, in plain words, when the settings or the profile file could not be read:
// which file, where it is, and that it was left untouched.
namespace engine {
class Engine;
}

namespace vornix {
// Loads both stores if nothing has yet, and puts a notice up when either file was unreadable.
// Returns true when it showed one.
bool ReportUnreadableFiles(engine::Engine& engine);
}  // namespace vornix
