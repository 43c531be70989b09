#include "core/UnreadableFiles.h"

#include <string>
#include <utility>

#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Notice.h"

namespace vornix {

bool ReportUnreadableFiles(engine::Engine& engine) {
    SettingsSystem::Instance();
    SaveSystem::Instance();
    const BestRuns& runs = BestRuns::Instance();
    // The player hears what happened and what the game does about it; the file, its folder and
    // the reason go to the log, for whoever looks into it.
    const std::pair<const std::string*, const char*> stores[] = {
        {&SaveSystem::LoadError(),
         "Your progress could not be read; it is kept safe and the game starts fresh."},
        {&SettingsSystem::LoadError(),
         "Your settings could not be read; they are kept safe and the game uses the usual ones."},
        {&engine::Prefs::LoadError(),
         "Your daily rewards could not be read; they are kept safe and wait until they can be."},
        {&runs.LoadError(),
         "Your best runs could not be read; they are kept safe and new ones are not recorded."},
    };
    std::string message;
    for (const auto& [error, told] : stores) {
        if (error->empty()) continue;
        engine::Log::Warning(*error);
        if (!message.empty()) message += "\n\n";
        message += told;
    }
    if (message.empty()) return false;
    engine::Notice::Show(engine, "Saved data problem", message);
    return true;
}

}  // namespace vornix
