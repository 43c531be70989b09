// Desktop and headless builds on Linux.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/backend/PlatformServices.h"

// Starts the game on the desktop and answers its platform questions. Launch picks a window backend
// or the headless one, builds App around it, then calls setup, Start, started and Run in that
// order. OpenUrl hands the address to a child process and leaves collecting its exit to a detached
// thread.
extern char** environ;

namespace engine::backend {

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/vornix.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vornix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vornix";
    return "vornix-data";
}

std::string ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    return ".";
}

bool CanSyncFolders() {
    return true;
}

// The desktop's files lie in the data folder, at the user's hand.
bool OfferFile(const std::string&, const std::string&) {
    return false;
}

bool PickFile(const std::string&) {
    return false;
}

bool PickedFileArrived() {
    return false;
}

std::string SystemLanguage() {
    // The order the C library gives them: the first one set wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

RuntimePlatform PlatformFor(bool dev) {
    return dev ? RuntimePlatform::DevelopmentEditor : RuntimePlatform::Desktop;
}

bool OpenUrl(const std::string& url) {
    // Argument vector, no shell: the address cannot become a command.
    // posix_spawnp takes the arguments as mutable strings: give it copies of its own.
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may wait for the browser; its exit is collected aside so that no zombie stays.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

int Launch(AppOptions options, bool, const std::function<void(Engine&)>& setup,
           const std::function<void(Engine&)>& started) {
    std::unique_ptr<Backend> window;
    if (!options.headless) window = MakeDesktopBackend();
    const bool headless = !window;
    if (!window) {
        if (!options.headless)
            std::fprintf(stderr,
                         "vornix: no window could be opened here; running headless instead.\n"
                         "        To play in a browser: scripts/serve-web.sh, then open "
                         "http://localhost:8080\n");
        window = MakeHeadlessBackend();
    }
    if (headless) {
        // Nobody is at a headless run's screen: a link is noted, never handed to a browser.
        Platform::SetUrlOpener([](const std::string& url) {
            Log::Info("Headless: not opening " + url);
            return false;
        });
    }
    App app(options, std::move(window));
    setup(app.GetEngine());
    std::string error;
    if (!app.Start(&error)) {
        std::fprintf(stderr, "vornix: %s\n", error.c_str());
        return 2;
    }
    started(app.GetEngine());
    return app.Run();
}

}  // namespace engine::backend
