#pragma once
// The vornix command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace engine {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool dev = false;
    bool drawEveryFrame = false;  // headless: draw each frame as a window would (for timing)
    int64_t frames = -1;          // stop after this many frames; -1 runs until quit
    double frameTime = 1.0 / 60.0;
    std::string scene = "MainMenu";
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string script;
    std::string screenshot;
    std::string trace;              // the event trace, one JSON object per line
    std::optional<DateTime> clock;  // the local clock starts here instead of the device's
    int width = 540;                // internal resolution, presented scaled
    int height = 960;
};

// Parses the arguments after the program name. On a bad flag or value returns nothing and sets
// `error` to a message naming it.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string* error);
std::string UsageText();

}  // namespace engine
