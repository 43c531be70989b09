// Whole levels, headless and without a picture: a 90 s level timed against the game time it
// covers (sound advanced as the headless backend does, beside mixing it as a device would), and a
// road with 1000 cars beside the same road with 100.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "scenes/Scenes.h"
#include "traffic/SpawningEnemies.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game's scenes on a fresh data folder; the player cannot crash, so a level runs its length.
class Game {
public:
    // `heard` false: as headless, where nobody hears the sound.
    explicit Game(bool heard = true)
        : dir_(fs::temp_directory_path() / ("vornix-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        Files::SetDataDir(dir_.string());
        Files::SetContentDir(std::string(VORNIX_SOURCE_DIR) + "/content");
        Prefs::Reload();
        Ads::Reset();
        vornix::SceneRestartParams::ResetParams();
        vornix::PauseMenu::IsPaused = false;
        Platform::SetDevelopmentBuild(true);
        engine_ = std::make_unique<Engine>();
        engine_->Audio().SetHeard(heard);
        vornix::RegisterScenes(*engine_);
    }
    ~Game() {
        engine_.reset();
        Platform::SetDevelopmentBuild(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Engine& Get() { return *engine_; }

    vornix::World& Load(const std::string& scene) {
        engine_->LoadSceneNow(scene);
        vornix::World* world = engine_->Find<vornix::World>();
        world->GodMode = true;
        return *world;
    }
    void PressStart() {
        engine_->Frame(kFrame);
        std::string error;
        auto script = InputScript::Parse("0 click StartButton\n", "bench", &error);
        script->Feed(*engine_, 0, &error);
        engine_->Frame(kFrame);
    }

private:
    fs::path dir_;
    std::unique_ptr<Engine> engine_;
};

// range(0): 1 = sound made and mixed into a buffer as for a device (what headless did before),
// 0 = as headless does now: nobody hears it, so nothing is synthesized and the mixer only
// advances. The time runs from the scene load on, so the sounds' making counts too.
void BM_Level90Seconds(benchmark::State& state) {
    const bool mix = state.range(0) == 1;
    double simulated = 0, real = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Game game(mix);
        game.Load("Level5").LevelTime = 90;
        game.PressStart();
        std::vector<float> scratch;
        double owed = 0;
        for (int frame = 0; frame < 90 * 60; ++frame) {
            game.Get().Frame(kFrame);
            owed += kFrame * Mixer::kSampleRate;
            const int frames = static_cast<int>(owed);
            owed -= frames;
            if (mix) {
                scratch.resize(static_cast<size_t>(frames) * Mixer::kChannels);
                game.Get().Audio().Mix(scratch.data(), frames);
            } else {
                game.Get().Audio().Advance(frames);
            }
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += 90;
    }
    state.counters["x_realtime"] = simulated / real;
    state.SetLabel(mix ? "mixed (reference)" : "advanced");
}
BENCHMARK(BM_Level90Seconds)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// `cars` cars spread over the road ahead in every lane, then 300 frames; seconds taken.
double TrafficSeconds(int cars) {
    Game game;
    vornix::World& world = game.Load("Level5");
    auto* spawner = game.Get().Find<vornix::SpawningEnemies>();
    // The level's own cars and colours, none of them coming by schedule.
    const std::vector<vornix::SpawnEnemyRecord> rows = spawner->Enemies;
    spawner->Enemies.clear();
    game.PressStart();
    const int lanes = static_cast<int>(world.Lanes.size());
    for (int i = 0; i < cars; ++i) {
        vornix::SpawnEnemyRecord row = rows[static_cast<size_t>(i) % rows.size()];
        row.Lane = i % lanes;
        if (Object* car = spawner->SpawnEnemyCar(row)) {
            Vec3 p = car->transform.localPosition;
            p.y += static_cast<float>(i / lanes) * 3.0f;
            car->transform.localPosition = p;
        }
    }
    // Sounds still to be made would land in the timed frames of one run and not the other.
    for (int frame = 0; frame < 30; ++frame) game.Get().Frame(kFrame);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 300; ++frame) {
        game.Get().Frame(kFrame);
        game.Get().Audio().Advance(Mixer::kSampleRate / 60);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TrafficThousandOverHundred(benchmark::State& state) {
    double many = 0, few = 0;
    for (auto _ : state) {
        few += TrafficSeconds(100);
        many += TrafficSeconds(1000);
    }
    state.counters["ms_100"] = 1000 * few / static_cast<double>(state.iterations());
    state.counters["ms_1000"] = 1000 * many / static_cast<double>(state.iterations());
    state.counters["x_100"] = many / few;
}
BENCHMARK(BM_TrafficThousandOverHundred)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
