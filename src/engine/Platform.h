#pragma once
// Platform identity and services: which build is running, the development flag, the package
// identifier, opening a URL (never through a shell) and quitting.
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, WebPlayer, DevelopmentEditor, Desktop };

namespace Platform {
RuntimePlatform Current();
void SetCurrent(RuntimePlatform platform);  // tests, and the backends at start
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool dev);
// True where the keyboard steers: the web player, the desktop and the development editor.
bool IsKeyboardPlatform();
// True where the screen is touched rather than pointed at (the phone, a browser on a phone);
// the backends say so at start. Hints name taps or keys by it.
bool HasTouchScreen();
void SetTouchScreen(bool touch);
const char* Name(RuntimePlatform platform);
std::string PackageId();

// Opens an http(s) address in the user's browser. Anything else is refused and logged. Tests
// install a recorder instead of launching anything.
bool OpenUrl(std::string_view url);
using UrlOpener = bool (*)(const std::string& url);
void SetUrlOpener(UrlOpener opener);
const std::string& LastOpenedUrl();

// Files the user keeps outside the game: offered for download and picked to bring in, in the
// browser. False where the platform has no such thing (the desktop: its files are at hand).
bool OfferFile(std::string_view name, const std::string& path);
bool PickFile(const std::string& path);
bool PickedFileArrived();

void Quit();
}  // namespace Platform

}  // namespace engine
