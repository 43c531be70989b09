#include "engine/Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
extern char** environ;
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::Platform {
namespace {

struct PlatformState {
#ifdef __EMSCRIPTEN__
    RuntimePlatform current = RuntimePlatform::WebPlayer;
#else
    RuntimePlatform current = RuntimePlatform::Desktop;
#endif
    bool dev = false;
    bool touch = false;
    UrlOpener opener = nullptr;
    std::string lastUrl;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

bool SafeUrl(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'' || c == '\\')
            return false;
    return true;
}

bool SystemOpen(const std::string& url) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#elif defined(_WIN32)
    return false;
#else
    // Argument vector, no shell: the address cannot become a command.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0)
        return false;
    // xdg-open hands the address on and exits; wait for it off the frame so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace

RuntimePlatform Current() {
    return State().current;
}
void SetCurrent(RuntimePlatform platform) {
    State().current = platform;
}
bool IsDevelopmentBuild() {
    return State().dev;
}
void SetDevelopmentBuild(bool dev) {
    State().dev = dev;
}

bool IsKeyboardPlatform() {
    return Current() != RuntimePlatform::Android;
}

bool HasTouchScreen() {
    return Current() == RuntimePlatform::Android || State().touch;
}

void SetTouchScreen(bool touch) {
    State().touch = touch;
}

const char* Name(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::WebPlayer:
            return "WebPlayer";
        case RuntimePlatform::DevelopmentEditor:
            return "DevelopmentEditor";
        case RuntimePlatform::Desktop:
            return "Desktop";
    }
    return "?";
}

std::string PackageId() {
    return "com.vornix.game";
}

bool OpenUrl(std::string_view url) {
    if (!SafeUrl(url)) {
        Log::Warning("Refusing to open an address that is not a plain http(s) link: " +
                     std::string(url));
        return false;
    }
    State().lastUrl = std::string(url);
    if (State().opener) return State().opener(State().lastUrl);
    return SystemOpen(State().lastUrl);
}

void SetUrlOpener(UrlOpener opener) {
    State().opener = opener;
}
const std::string& LastOpenedUrl() {
    return State().lastUrl;
}

void Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

}  // namespace engine::Platform
