// Cold start of the desktop game to its first presented frame (`vornix --frames 1`, which quits
// after it) beside a bare SDL2 window that presents one cleared frame the same way the game does
// (this binary with --bare-window), and the peak memory of both. Needs a display: run under
// xvfb-run. Beside it, the first frame's biggest piece of drawing: a menu layer's resized copy,
// against a clear.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

#if VORNIX_HAVE_SDL
#include <SDL.h>
#endif

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakKiB = usage.ru_maxrss;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ColdStartOverBareWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // VORNIX_GAME=<binary> measures another build of the game, such as an older one.
    const char* other = std::getenv("VORNIX_GAME");
    const std::string game = other ? other : std::string(VORNIX_BINARY_DIR) + "/vornix";
    const std::string data =
        (std::filesystem::temp_directory_path() / ("vornix-start-" + std::to_string(getpid())))
            .string();
    std::vector<double> gameTimes, bareTimes;
    long gamePeak = 0, barePeak = 0;
    for (auto _ : state) {
        // Alternating, so that a busy moment of the machine falls on both.
        for (int i = 0; i < 9; ++i) {
            const Run g = Spawn({game, "--frames", "1", "--data-dir", data});
            const Run b = Spawn({self, "--bare-window"});
            if (!g.ok || !b.ok) {
                state.SkipWithError(!g.ok ? "the game did not start" : "no SDL2 window");
                return;
            }
            gameTimes.push_back(g.seconds);
            bareTimes.push_back(b.seconds);
            gamePeak = std::max(gamePeak, g.peakKiB);
            barePeak = std::max(barePeak, b.peakKiB);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    state.counters["game_ms"] = 1000 * Median(gameTimes);
    state.counters["bare_ms"] = 1000 * Median(bareTimes);
    state.counters["x_bare"] = Median(gameTimes) / Median(bareTimes);
    state.counters["extra_MiB"] = static_cast<double>(gamePeak - barePeak) / 1024.0;
}
BENCHMARK(BM_ColdStartOverBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// The menu's sky: a quarter-size layer resized to a 540 x 960 frame, as its first frame does
// (the copy's memory is reused, as a changed image's is), over clearing that frame.
void BM_ScaledCopyOverClear(benchmark::State& state) {
    engine::Image image(135, 240);
    uint32_t seed = 7;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.SetPixel(x, y,
                           engine::Color::FromRgba8(uint8_t(seed >> 24), uint8_t(seed >> 16),
                                                    uint8_t(seed >> 8), 255));
        }
    }
    engine::Framebuffer frame(540, 960);
    auto time = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double scaled = 0, cleared = 0;
    for (auto _ : state) {
        image.Row(0);  // a change: the next copy is made afresh
        scaled += time([&] { benchmark::DoNotOptimize(image.Scaled({0, 0, 135, 240}, 540, 960)); });
        cleared += time([&] { frame.Clear(engine::Color::Black()); });
        benchmark::ClobberMemory();
    }
    state.counters["x_clear"] = scaled / cleared;
    state.counters["copy_us"] = 1e6 * scaled / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScaledCopyOverClear)->Unit(benchmark::kMicrosecond);

}  // namespace

// As the game chooses (VORNIX_PRESENT, else a render node means a GPU).
static bool ThroughGpu() {
    if (const char* present = std::getenv("VORNIX_PRESENT")) {
        if (std::string(present) == "gpu") return true;
        if (std::string(present) == "window") return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The reference: an SDL2 window of the game's size with one cleared frame presented the way the
// game presents: into the window's own pixels where there is no GPU (this machine), so neither
// loads a GL driver, else through a renderer.
int BareWindow() {
#if VORNIX_HAVE_SDL
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    int status = 1;
    if (ThroughGpu()) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) {
            SDL_PumpEvents();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
            status = 0;
        }
    } else if (SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
               SDL_Surface* pixels = SDL_GetWindowSurface(window)) {
        SDL_PumpEvents();
        SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
        status = SDL_UpdateWindowSurface(window) == 0 ? 0 : 1;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
#else
    return 1;
#endif
}
