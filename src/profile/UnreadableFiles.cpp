/*
 * Gathers the load errors of settings, profile and preferences into one notice, and returns
 * whether there was any to show.
 */
#include "profile/UnreadableFiles.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Notice.h"
#include "profile/SaveSystem.h"
#include "world/SettingsSystem.h"

namespace vornix {

bool ReportUnreadableFiles(engine::Engine& engine) {
    // Both are asked for first because a load error is known only after a load has been tried.
    SettingsSystem::Instance();
    SaveSystem::Instance();
    std::string message;
    for (const std::string* error :
         {&SettingsSystem::LoadError(), &SaveSystem::LoadError(), &engine::Prefs::LoadError()}) {
        if (error->empty()) continue;
        // A blank line parts two errors; the first gets none before it.
        if (!message.empty()) message += "\n\n";
        message += *error;
    }
    if (message.empty()) return false;
    engine::Notice::Show(engine, "Saved data problem", message);
    return true;
}

}  // namespace vornix
