#include "core/UnreadableFiles.h"

#include <string>

#include "core/BestRuns.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Notice.h"

namespace vornix {

bool ReportUnreadableFiles(engine::Engine& engine) {
    SettingsSystem::Instance();
    SaveSystem::Instance();
    const BestRuns& runs = BestRuns::Instance();
    std::string message;
    for (const std::string* error : {&SettingsSystem::LoadError(), &SaveSystem::LoadError(),
                                     &engine::Prefs::LoadError(), &runs.LoadError()}) {
        if (error->empty()) continue;
        if (!message.empty()) message += "\n\n";
        message += *error;
    }
    if (message.empty()) return false;
    engine::Notice::Show(engine, "Saved data problem", message);
    return true;
}

}  // namespace vornix
