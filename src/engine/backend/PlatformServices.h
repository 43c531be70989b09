#pragma once
// What the engine asks of the platform it runs on. Each platform's folder (native/, web/) answers
// in one file, so that no shared engine file needs to know where it runs.
#include <functional>
#include <string>

#include "engine/Platform.h"

namespace engine {
struct AppOptions;
class Engine;
}  // namespace engine

namespace engine::backend {

// Files: where the data folder is by default, where the executable lies, and whether a folder can
// be flushed to make a rename durable.
std::string DefaultDataDir();
std::string ExecutableDir();
bool CanSyncFolders();

// The user's language as the system names it ("de_DE.UTF-8", "pt-BR"); empty when unknown.
std::string SystemLanguage();

// The platform the game reports; `dev` asks for the development build's.
RuntimePlatform PlatformFor(bool dev);

// Opens a plain web address (checked by the caller) in the system's browser; false when nothing
// could be started. Nothing it starts is left behind as a zombie.
bool OpenUrl(const std::string& url);

// Hands the file at `path` to the user to keep under `name` (the browser downloads it); false
// where files are the user's already (the desktop: they lie in the data folder).
bool OfferFile(const std::string& name, const std::string& path);
// Asks the user for a file (the browser's chooser); it arrives later at `path`. False where there
// is no chooser.
bool PickFile(const std::string& path);
// True once when a picked file has arrived.
bool PickedFileArrived();

// Runs the game the way this platform drives frames: a blocking loop on the desktop and headless,
// the page's frame callback in the browser. Without `resolutionGiven` (--resolution) the browser
// fits the resolution to the screen. `setup` registers the scenes before the start; `started`
// runs once the game has started (in the browser, after the saved data is back from its
// storage). Returns the process's exit code.
int Launch(AppOptions options, bool resolutionGiven, const std::function<void(Engine&)>& setup,
           const std::function<void(Engine&)>& started);

}  // namespace engine::backend
