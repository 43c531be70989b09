// A day level in a desktop window at the limiter's 60 frames a second: the share of one core
// the process uses and the frame intervals' pace. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"

namespace {

// User and system time of the whole process, summed over its threads. Only the difference between
// two calls is used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_DesktopDayLevel(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vornix-desktop-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "start.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the app starts.
    std::ofstream(script) << "5 click StartButton\n";
    // At 60 frames a second, one second of warm-up and ten seconds measured.
    constexpr int kWarm = 60, kTimed = 600;
    std::vector<double> intervals;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        engine::AppOptions options;
        options.scene = "Level5";
        options.dataDir = (dir / "data").string();
        options.script = script.string();
        options.seed = 1;
        engine::App app(options, engine::MakeDesktopBackend());
        vornix::RegisterScenes(app.GetEngine());
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError(error.c_str());
            // Leaves the loop rather than the function, so the folder is still removed below.
            break;
        }
        for (int i = 0; i < kWarm; ++i) app.Step();
        auto last = std::chrono::steady_clock::now();
        const auto start = last;
        const double cpuStart = CpuSeconds();
        for (int i = 0; i < kTimed; ++i) {
            app.Step();
            const auto now = std::chrono::steady_clock::now();
            // Runs from the end of one step to the end of the next, so any wait inside Step
            // counts, and the intervals add up to the wall time.
            intervals.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        // Taken before Finish, which keeps shutdown out of the figure.
        cpu += CpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(last - start).count();
        app.Finish();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    // Nothing was timed when the start failed; going on would divide by a zero wall time and index
    // an empty vector.
    if (intervals.empty()) return;
    std::sort(intervals.begin(), intervals.end());
    // Can pass 1 when several threads are busy at once.
    state.counters["core_share"] = cpu / wall;
    state.counters["fps"] = double(intervals.size()) / wall;
    state.counters["p50_ms"] = 1000 * intervals[intervals.size() / 2];
    // With 600 intervals this is index 594, the sixth longest.
    state.counters["p99_ms"] = 1000 * intervals[intervals.size() * 99 / 100];
    state.counters["max_ms"] = 1000 * intervals.back();
}
BENCHMARK(BM_DesktopDayLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
