/*
 * Keeps the process-wide platform settings and passes service requests on to the backend or the
 * current engine. The settings live in one shared state that the getters and setters reach through
 * State(). Opening an address first checks its text, then records it, then calls the installed
 * opener or, without one, the backend.
 */
#include "engine/Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include "engine/backend/PlatformServices.h"

namespace engine::Platform {
namespace {

struct PlatformState {
    RuntimePlatform current = backend::PlatformFor(false);
    bool dev = false;
    bool touch = false;
    UrlOpener opener = nullptr;
    std::string lastUrl;
};

PlatformState& State() {
    // Built on first use, so the settings are ready even for a caller that runs during static
    // initialization.
    static PlatformState state;
    return state;
}

bool SafeUrl(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    // Refuses control characters, spaces, quotes and backslashes. The cast matters where char is
    // signed: a UTF-8 byte such as 0xC3 would otherwise be negative and count as below 0x20.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\'' || c == '\\')
            return false;
    return true;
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
    // Android counts as touch whatever the flag says; the flag matters for the other platforms.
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
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new platform has no name.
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
    // Recorded before the call, so it is kept even when opening fails. A refused address leaves
    // the previous one in place.
    State().lastUrl = std::string(url);
    if (State().opener) return State().opener(State().lastUrl);
    return backend::OpenUrl(State().lastUrl);
}

void SetUrlOpener(UrlOpener opener) {
    State().opener = opener;
}
const std::string& LastOpenedUrl() {
    // Refers to the shared state, so the next accepted OpenUrl changes the text; copy it to keep
    // it.
    return State().lastUrl;
}

bool OfferFile(std::string_view name, const std::string& path) {
    return backend::OfferFile(std::string(name), path);
}

bool PickFile(const std::string& path) {
    return backend::PickFile(path);
}

bool PickedFileArrived() {
    return backend::PickedFileArrived();
}

void Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

}  // namespace engine::Platform
