// vornix: the game, its headless runner and its record-file tools.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Log.h"
#include "profile/UnreadableFiles.h"
#include "records/RecordsCommand.h"
#include "scenes/LevelsCommand.h"
#include "scenes/Scenes.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebMain.h"
#endif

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
#ifdef __EMSCRIPTEN__
    // The page runs the frames; the app starts once saved data is back from browser storage.
    if (std::find(args.begin(), args.end(), "--resolution") == args.end())
        engine::FitResolutionToScreen(*options);
    auto web = std::make_unique<engine::App>(*options, engine::MakeWebBackend());
    vornix::RegisterScenes(web->GetEngine());
    engine::RunInBrowser(std::move(web));
    return 0;
#endif
    std::unique_ptr<engine::Backend> backend;
    if (!options->headless) backend = engine::MakeDesktopBackend();
    if (!backend) {
        if (!options->headless)
            std::fprintf(stderr,
                         "vornix: no window could be opened here; running headless instead.\n"
                         "        To play in a browser: scripts/serve-web.sh, then open "
                         "http://localhost:8080\n");
        backend = engine::MakeHeadlessBackend();
    }
    engine::App app(*options, std::move(backend));
    vornix::RegisterScenes(app.GetEngine());
    if (!app.Start(&error)) {
        std::fprintf(stderr, "vornix: %s\n", error.c_str());
        return 2;
    }
    vornix::ReportUnreadableFiles(app.GetEngine());
    return app.Run();
}
