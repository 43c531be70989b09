// The screens players see, drawn by the game's SceneRenderer as a window gets them: a night
// level beside the same level by day, the main menu and the completed panel, each frame's time
// against the day level's and against a clear of the same framebuffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SceneRenderer.h"
#include "traffic/SpawningEnemies.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNightLevel = "Level7";
constexpr int kWarmFrames = 30, kTimedFrames = 240;

// The game's content with the night level's darkness off: the same road, traffic and HUD by day.
class DayContent {
public:
    DayContent() : dir_(fs::temp_directory_path() / "vornix-bench-day-content") {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::copy(fs::path(VORNIX_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
        const fs::path level = dir_ / "levels" / (std::string(kNightLevel) + ".json");
        std::stringstream text;
        text << std::ifstream(level).rdbuf();
        std::string json = text.str();
        const std::string night = "\"darkness\": true";
        json.replace(json.find(night), night.size(), "\"darkness\": false");
        std::ofstream(level) << json;
    }
    ~DayContent() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Dir() const { return dir_.string(); }

private:
    fs::path dir_;
};

// The mean time to draw a frame of the game as `ready` leaves it, frames advancing between.
double FrameMicros(const std::string& content, int width, int height,
                   const std::function<void(bench::Game&)>& ready) {
    bench::Game game(false, content);
    ready(game);
    SceneRenderer renderer;
    Framebuffer frame(width, height);
    double seconds = 0;
    for (int i = 0; i < kWarmFrames + kTimedFrames; ++i) {
        game.Get().Frame(bench::kFrame);
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(game.Get(), frame);
        const auto end = std::chrono::steady_clock::now();
        if (i >= kWarmFrames) seconds += std::chrono::duration<double>(end - start).count();
    }
    benchmark::DoNotOptimize(frame.Row(0)[0]);
    return seconds / kTimedFrames * 1e6;
}

void Drive(bench::Game& game) {
    game.Load(kNightLevel);
    game.PressStart();
}

void Complete(bench::Game& game) {
    vornix::World& world = game.Load(kNightLevel);
    world.LevelTime = 0.5f;
    game.Get().Find<vornix::SpawningEnemies>()->Enemies.clear();
    game.PressStart();
    for (int i = 0; i < 600 && !game.Get().FindByName("LevelCompleted"); ++i)
        game.Get().Frame(bench::kFrame);
}

double ClearMicros(int width, int height) {
    Framebuffer frame(width, height);
    const int n = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        frame.Clear(Color{0.1f, 0.2f, 0.3f, 1});
        benchmark::DoNotOptimize(frame.Row(0)[0]);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n *
           1e6;
}

// range(0) x range(1): the frame's size.
void BM_Screens(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const DayContent day;
    double clear = 0, dayUs = 0, night = 0, menu = 0, completed = 0;
    for (auto _ : state) {
        clear += ClearMicros(w, h);
        dayUs += FrameMicros(day.Dir(), w, h, Drive);
        night += FrameMicros({}, w, h, Drive);
        menu += FrameMicros({}, w, h, [](bench::Game& g) { g.Get().LoadSceneNow("MainMenu"); });
        completed += FrameMicros(day.Dir(), w, h, Complete);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["clear_us"] = clear / n;
    state.counters["day_us"] = dayUs / n;
    state.counters["night_us"] = night / n;
    state.counters["menu_us"] = menu / n;
    state.counters["completed_us"] = completed / n;
    state.counters["night_x_day"] = night / dayUs;
    state.counters["menu_x_day"] = menu / dayUs;
    state.counters["completed_x_day"] = completed / dayUs;
    state.counters["day_x_clear"] = dayUs / clear;
}
BENCHMARK(BM_Screens)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
