// The software mixer under a busy scene: sixteen voices (pitched, looping and one-shot, mono
// and stereo) mixed for one second of audio in the pulls a backend makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Mixer.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Tone(float hz, float seconds, int channels, int rate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * std::sin(6.2831853f * hz * static_cast<float>(i / channels) / rate);
    return std::make_shared<SampleClip>("tone", rate, channels, std::move(s));
}

void BM_MixSixteenVoicesOneSecond(benchmark::State& state) {
    Mixer mixer;
    for (int i = 0; i < 16; ++i) {
        Voice& v = *mixer.Find(mixer.CreateVoice());
        v.clip = Tone(200.0f + 37 * i, i % 3 == 0 ? 4.0f : 0.7f, i % 4 == 0 ? 2 : 1,
                      i % 5 == 0 ? 22050 : 44100);
        v.pitch = i % 2 ? 1.0f : 0.5f + 0.1f * i;
        v.loop = true;
        v.volume = 0.3f;
        v.playing = true;
    }
    constexpr int kPull = 512;
    std::vector<float> out(2 * kPull);
    for (auto _ : state) {
        for (int done = 0; done < Mixer::kSampleRate; done += kPull) {
            mixer.Mix(out.data(), kPull);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Share of one core that real-time mixing takes.
    state.counters["core_share"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixSixteenVoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
