// Whole levels, headless and without a picture: a 90 s level timed against the game time it
// covers (sound advanced as the headless backend does, beside mixing it as a device would), and a
// road with 1000 cars beside the same road with 100.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "traffic/SpawningEnemies.h"
#include "world/World.h"

using namespace engine;

namespace {

using bench::Game;
using bench::kFrame;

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
