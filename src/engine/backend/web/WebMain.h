#pragma once
// The browser build's start: the page, not main, runs the frames.
#include <functional>
#include <memory>

namespace engine {

class App;
class Engine;
struct AppOptions;

// Sets the internal resolution to the picture's largest size on this screen in device pixels
// (so text stays sharp on dense phone screens), from 540 x 960 up to the art's 1080 x 1920.
void FitResolutionToScreen(AppOptions& options);

// Loads the saved data from browser storage, then starts the app, calls `started` and runs one
// frame per animation frame of the page. Returns at once; the app lives as long as the page.
void RunInBrowser(std::unique_ptr<App> app, std::function<void(Engine&)> started);

}  // namespace engine
