/*
 * Turns the program's arguments into an AppOptions, or into a message about the first argument
 * that cannot be used. ParseCommandLine walks them once from left to right, starting from the
 * defaults in AppOptions, and two converters accept a number only when the whole text is one. A
 * repeated option overwrites the earlier one, and --help does not end the walk, so a bad argument
 * after it still fails. File, directory and scene names are only checked for being non-empty.
 */
#include "engine/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// strtoll reports overflow through errno and leaves it alone on success, hence the reset first.
// The end check refuses trailing text: "12" passes, "12x" and "1.5" fail. `out` is written only on
// success.
bool ToInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan", and turns an overflow such as 1e999 into infinity; the
    // finite check refuses them all. `out` is already overwritten by then, so a caller must not
    // use it after a false.
    return *end == '\0' && std::isfinite(out);
}

}  // namespace

// The defaults and ranges quoted here are plain text: change them together with AppOptions and the
// checks in ParseCommandLine.
std::string UsageText() {
    return R"(Usage: vornix [options]
       vornix records dump FILE
       vornix records encode JSON OUT
       vornix levels import FILE.level N
       vornix levels export N FILE.level
       vornix levels check [--reaction S] [N...]

Options:
  --help              show this help and exit
  --version           show the version and exit
  --headless          run without a window or sound device
  --frames N          stop after N frames
  --frame-time S      seconds per frame headless or under --script, 0.001 to 1 (default 1/60)
  --scene NAME        first scene (default MainMenu; Level1 .. Level30, LevelEditor)
  --seed N            seed the random source (runs repeat exactly)
  --dev               development build (on the desktop: the development editor)
  --data-dir DIR      where settings and saves live (also VORNIX_DATA_DIR)
  --script FILE       feed scripted input (see README)
  --screenshot FILE   headless: write the last frame as PNG
  --draw-every-frame  headless: draw every frame, as a window would (to time a real level)
  --trace FILE        write what happens in the run, one JSON object per line (see README)
  --resolution WxH    internal resolution (default 540x960; the largest 9:16 inside)
  --clock TIME        start the local clock at an ISO 8601 time, such as
                      2026-12-24T10:00:00+01:00 (without an offset: this machine's zone)
)";
}

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string* error) {
    AppOptions o;
    // Returning nothing drops the half-filled options, so a branch may write straight into `o`
    // before its value is checked.
    auto fail = [&](const std::string& what) -> std::optional<AppOptions> {
        if (error) *error = what;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` past the value so the loop does not read it as an option. The next argument is
        // taken whatever it looks like, which lets "--frames -5" reach the range check and be
        // named in its message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!ToInt64(v, o.frames) || o.frames < 1)
                return fail("--frames: expected a whole number of 1 or more, got \"" + v + "\"");
        } else if (a == "--frame-time") {
            if (!value(v)) return fail("--frame-time needs seconds");
            // Shorter frames than a millisecond would leave the game standing still.
            if (!ToDouble(v, o.frameTime) || o.frameTime < 0.001 || o.frameTime > 1)
                return fail("--frame-time: expected seconds from 0.001 to 1, got \"" + v + "\"");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--seed") {
            int64_t seed = 0;
            if (!value(v)) return fail("--seed needs a number");
            // Parsed as 64 bits so that a value above the 32-bit range is refused rather than
            // wrapped; the cast below then loses nothing.
            if (!ToInt64(v, seed) || seed < 0 || seed > 0xFFFFFFFFll)
                return fail("--seed: expected a whole number from 0 to 4294967295, got \"" + v +
                            "\"");
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--trace") {
            if (!value(o.trace) || o.trace.empty()) return fail("--trace needs a file");
        } else if (a == "--resolution") {
            if (!value(v)) return fail("--resolution needs WIDTHxHEIGHT");
            const size_t x = v.find('x');
            int64_t w = 0, h = 0;
            // An empty side fails in ToInt64, so "540x" and "x960" are refused, as is "540x960x2",
            // whose second part has trailing text. The limits also keep the products below far
            // from overflow.
            if (x == std::string::npos || !ToInt64(v.substr(0, x), w) ||
                !ToInt64(v.substr(x + 1), h) || w < 90 || h < 160 || w > 4320 || h > 7680)
                return fail("--resolution: expected WIDTHxHEIGHT such as 540x960, got \"" + v +
                            "\"");
            // The picture is always 9:16: another shape gets the largest 9:16 frame inside it,
            // which the window shows letterboxed, rather than a stretched picture.
            const int64_t fitW = std::min(w, h * 9 / 16);
            // Integer division rounds down: 1000x1000 gives a width of min(1000, 562) = 562 and a
            // height of 562 * 16 / 9 = 999. The smallest input allowed, 90x160, comes out
            // unchanged, so the result never drops below it.
            o.width = static_cast<int>(fitW);
            o.height = static_cast<int>(fitW * 16 / 9);
        } else if (a == "--clock") {
            if (!value(v)) return fail("--clock needs a time such as 2026-12-24T10:00:00+01:00");
            // The function passed in supplies the offset for a time written without one. An empty
            // result means the text could not be read.
            o.clock = DateTime::ParseIso8601(v, DeviceUtcOffsetMinutesAt);
            if (!o.clock)
                return fail(
                    "--clock: expected an ISO 8601 time such as 2026-12-24T10:00:00+01:00, "
                    "got \"" +
                    v + "\"");
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    return o;
}

}  // namespace engine
