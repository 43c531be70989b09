// The synthesized music while it plays: one second of each track rendered as the mixer pulls it
// (the share of a core that costs), a cold seek such as a level's start position, reading and
// checking the twelve score files as each scene's load does, and rendering every sound effect
// once at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/MusicSequencer.h"
#include "audio/SoundSynth.h"
#include "engine/ContentCheck.h"

using namespace vornix;

namespace {

void BM_MusicOneSecond(benchmark::State& state) {
    const auto track = static_cast<MusicNames>(state.range(0));
    state.SetLabel(std::string(MusicName(track)));
    const auto clip = MusicClip(track);
    constexpr int kPull = 1024;
    std::vector<float> out(2 * kPull);
    int64_t at = 0;
    for (auto _ : state) {
        // Straight on through the loop, wrapping at its end as a looping voice does.
        for (int done = 0; done < 44100; done += kPull) {
            clip->Read(at, kPull, out.data());
            benchmark::DoNotOptimize(out.data());
            at = (at + kPull) % clip->Frames();
        }
    }
    state.counters["core_share"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MusicOneSecond)->DenseRange(0, kMusicNamesCount - 1)->Unit(benchmark::kMillisecond);

void BM_MusicColdSeek(benchmark::State& state) {
    const auto track = static_cast<MusicNames>(state.range(0));
    state.SetLabel(std::string(MusicName(track)));
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        const auto clip = MusicClip(track);
        clip->Read(static_cast<int64_t>(31.3 * 44100), 1024, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicColdSeek)->DenseRange(0, kMusicNamesCount - 1, 4)->Unit(benchmark::kMillisecond);

void BM_MusicScoresRead(benchmark::State& state) {
    for (auto _ : state) {
        engine::ContentCheck check;
        benchmark::DoNotOptimize(MusicTrackClips(check));
        if (!check.Ok()) state.SkipWithError(check.Errors()[0].Text().c_str());
    }
}
BENCHMARK(BM_MusicScoresRead)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEverySound(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : SoundNames()) benchmark::DoNotOptimize(SynthesizeSound(name));
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
