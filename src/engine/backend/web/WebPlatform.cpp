// The browser: its file system lives in memory and is pushed to the page's storage after writes;
// the page runs the frames.
#include <emscripten.h>

#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/backend/PlatformServices.h"
#include "engine/backend/web/WebMain.h"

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

std::string SystemLanguage() {
    const char* tag = emscripten_run_script_string(
        "(navigator.languages && navigator.languages[0]) || navigator.language || ''");
    return tag ? tag : "";
}

RuntimePlatform PlatformFor(bool) {
    return RuntimePlatform::WebPlayer;
}

bool OpenUrl(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

int Launch(AppOptions options, bool resolutionGiven, const std::function<void(Engine&)>& setup,
           const std::function<void(Engine&)>& started) {
    if (!resolutionGiven) FitResolutionToScreen(options);
    auto app = std::make_unique<App>(options, MakeWebBackend());
    setup(app->GetEngine());
    RunInBrowser(std::move(app), started);
    return 0;
}

}  // namespace engine::backend
