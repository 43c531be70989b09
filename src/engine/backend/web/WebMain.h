#pragma once
// The browser build's start: the page, not main, runs the frames.
#include <memory>

namespace engine {

class App;

// Loads the saved data from browser storage, then starts the app and runs one frame per animation
// frame of the page. Returns at once; the app lives as long as the page.
void RunInBrowser(std::unique_ptr<App> app);

}  // namespace engine
