// vornix: the game, its headless runner and its record-file tools.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/UnreadableFiles.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/backend/PlatformServices.h"
#include "scenes/Scenes.h"
#include "tools/EditorSolver.h"
#include "tools/LevelsCommand.h"
#include "tools/RecordsCommand.h"

// Chooses what the program does from its arguments. A first argument of "records" or "levels"
// passes the remaining ones to that tool before the general parser can see them, and the tool's
// result becomes the exit code. Otherwise a failed parse ends with 2, help and version print and
// end with 0, and anything else launches the engine with the scene registration.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "records")
        return vornix::records::RunRecordsCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "levels")
        return vornix::RunLevelsCommand({args.begin() + 1, args.end()});
    std::string error;
    auto options = engine::ParseCommandLine(args, &error);
    if (!options) {
        std::fprintf(stderr, "vornix: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("vornix %s\n", VORNIX_VERSION);
        return 0;
    }
    vornix::EditorSolver::Install();
    // Only the exact word counts, wherever it stands among the arguments.
    const bool resolutionGiven = std::find(args.begin(), args.end(), "--resolution") != args.end();
    return engine::backend::Launch(*options, resolutionGiven, vornix::RegisterScenes,
                                   vornix::ReportUnreadableFiles);
}
