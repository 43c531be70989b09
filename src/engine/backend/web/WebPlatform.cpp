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
    // Takes the first preferred language, then the single language setting, then an empty string.
    // The returned buffer belongs to the runtime and is reused by the next such call, so the text
    // is copied into the result at once.
    const char* tag = emscripten_run_script_string(
        "(navigator.languages && navigator.languages[0]) || navigator.language || ''");
    return tag ? tag : "";
}

RuntimePlatform PlatformFor(bool) {
    return RuntimePlatform::WebPlayer;
}

bool OpenUrl(const std::string& url) {
    // With noopener, window.open gives back null even on success, so a blocked window can't be
    // told apart and the result is true regardless.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

// True means the download was handed to the browser, not that it was saved; a failed read throws
// and gives false.
bool OfferFile(const std::string& name, const std::string& path) {
    return EM_ASM_INT(
        {
            try {
                var data = FS.readFile(UTF8ToString($1));
                var a = document.createElement('a');
                a.href = URL.createObjectURL(new Blob([data], {
                    type:
                        'application/octet-stream'
                }));
                a.download = UTF8ToString($0);
                document.body.appendChild(a);
                a.click();
                a.remove();
                // The browser may still be reading the blob after click returns, so its URL is
                // kept for ten seconds.
                setTimeout(
                    function() { URL.revokeObjectURL(a.href); }, 10000);
                return 1;
            } catch (e) {
                return 0;
            }
        },
        name.c_str(), path.c_str());
}

bool PickFile(const std::string& path) {
    // The path is copied into a JavaScript string now, because the change handler runs after this
    // call has returned.
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var input = document.createElement('input');
            input.type = 'file';
            input.accept = '.level';
            input.onchange = function() {
                var file = input.files[0];
                if (!file) return;
                file.arrayBuffer().then(function(buffer) {
                    FS.writeFile(path, new Uint8Array(buffer));
                    // Set only after the write, so a poll that sees the flag finds the whole file.
                    Module.vornixPicked = true;
                });
            };
            input.click();
        },
        path.c_str());
    return true;
}

// Reading clears the flag, so two picks between polls count as one.
bool PickedFileArrived() {
    return EM_ASM_INT({
        var arrived = !!Module.vornixPicked;
        Module.vornixPicked = false;
        return arrived ? 1 : 0;
    });
}

int Launch(AppOptions options, bool resolutionGiven, const std::function<void(Engine&)>& setup,
           const std::function<void(Engine&)>& started) {
    // Must precede the App, which takes the options: a 360 x 800 screen at pixel ratio 2 gives
    // 1280 rows, hence 720 x 1280.
    if (!resolutionGiven) FitResolutionToScreen(options);
    auto app = std::make_unique<App>(options, MakeWebBackend());
    setup(app->GetEngine());
    // Returns before storage has loaded; setup has already run, while started waits until the app
    // starts.
    RunInBrowser(std::move(app), started);
    return 0;
}

}  // namespace engine::backend
