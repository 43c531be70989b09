#pragma once
// Tells the player, in plain words, when the settings, the profile, the preference or the
// best-runs file could not be read: which file, where it is, and that it was left untouched.
namespace engine {
class Engine;
}

namespace vornix {
// Loads the stores if nothing has yet, and puts a notice up when any file was unreadable.
// Returns true when it showed one.
bool ReportUnreadableFiles(engine::Engine& engine);
}  // namespace vornix
