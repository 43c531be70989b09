#pragma once
// Small building blocks shared by the sound-effect synthesizer and the music instruments:
// band-limited oscillators, deterministic noise, a state-variable filter and saturation. Every
// block is a plain value whose output depends only on its inputs and its own state, so replaying
// the same calls gives the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vornix::dsp {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

inline float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
// Per-sample factor of an exponential decay by `timeConstant` seconds.
inline float DecayFactor(float timeConstant) {
    return timeConstant <= 0 ? 0.0f : std::exp(-1.0f / (timeConstant * kSampleRate));
}

// Smooth saturation, close to tanh and cheap; reaches +-1 at |x| = 3.
inline float Saturate(float x) {
    if (x >= 3) return 1;
    if (x <= -3) return -1;
    const float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

// A mixing-friendly hash, used to seed noise and to vary notes without any shared state.
inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float HashUnit(uint32_t x) {
    return static_cast<float>(Hash(x) >> 8) * (1.0f / 16777216.0f);
}

struct Noise {
    uint32_t state = 0x9e3779b9U;
    Noise() = default;
    explicit Noise(uint32_t seed) : state(Hash(seed) | 1) {}
    // White noise in [-1, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
    }
};

// Removes the step discontinuity of a naive waveform at phase 0 (t in [0,1), dt the increment).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Into [0, 1); cheaper than floor, which baseline x86-64 has no instruction for.
inline float WrapPhase(float p) {
    p -= static_cast<float>(static_cast<int>(p));
    return p < 0 ? p + 1 : p;
}

inline float SawWave(float phase, float dt) {
    return 2 * phase - 1 - PolyBlep(phase, dt);
}
// Centred on zero whatever its width, so narrow pulses add no offset to the mix.
inline float PulseWave(float phase, float dt, float width) {
    const float v = phase < width ? 1.0f : -1.0f;
    return v + PolyBlep(phase, dt) - PolyBlep(WrapPhase(phase - width + 1), dt) - (2 * width - 1);
}
inline float TriangleWave(float phase) {
    return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
}
inline float SineWave(float phase) {
    return std::sin(kTwoPi * phase);
}

// Topology-preserving state-variable filter: low, band and high outputs from one update.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float a1 = 0, a2 = 0, a3 = 0, k = 1;
    float low = 0, band = 0, high = 0;

    void Set(float cutoffHz, float q) {
        const float fc = std::fmin(std::fmax(cutoffHz, 10.0f), 0.45f * kSampleRate);
        const float g = std::tan(kPi * fc / kSampleRate);
        k = 1.0f / std::fmax(q, 0.1f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    void Reset() { ic1 = ic2 = low = band = high = 0; }
};

struct OnePole {
    float y = 0, a = 0;
    void SetLowpass(float cutoffHz) { a = std::exp(-kTwoPi * cutoffHz / kSampleRate); }
    float Low(float x) { return y = x + (y - x) * a; }
    float High(float x) { return x - Low(x); }
};

// A small stereo room: parallel damped combs into two chains of allpasses, one per side.
// Setup allocates; Process does not.
class Reverb {
public:
    void Setup(int sampleRate, float seconds60, float damping) {
        constexpr int kCombMs10[kCombs] = {253, 273, 293, 311, 326, 344};  // tenths of a ms
        constexpr int kAllpassMs10[2][kAllpasses] = {{51, 17}, {58, 20}};
        for (int i = 0; i < kCombs; ++i) {
            const int length = std::max(1, kCombMs10[i] * sampleRate / 10000);
            combs_[i].buffer.assign(static_cast<size_t>(length), 0.0f);
            combs_[i].feedback = std::pow(10.0f, -3.0f * length / (seconds60 * sampleRate));
        }
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kAllpasses; ++i)
                allpasses_[side][i].buffer.assign(
                    static_cast<size_t>(std::max(1, kAllpassMs10[side][i] * sampleRate / 10000)),
                    0.0f);
        damping_ = damping;
    }
    void Reset() {
        for (Line& c : combs_) c.Clear();
        for (auto& side : allpasses_)
            for (Line& a : side) a.Clear();
    }
    void Process(float in, float& left, float& right) {
        float sum = 0;
        for (Line& c : combs_) {
            const float out = c.buffer[c.at];
            c.store = out + (c.store - out) * damping_;
            c.buffer[c.at] = in + c.store * c.feedback;
            if (++c.at == c.buffer.size()) c.at = 0;
            sum += out;
        }
        sum *= 1.0f / kCombs;
        left = Diffuse(allpasses_[0], sum);
        right = Diffuse(allpasses_[1], sum);
    }

private:
    static constexpr int kCombs = 6;
    static constexpr int kAllpasses = 2;
    struct Line {
        std::vector<float> buffer;
        size_t at = 0;
        float feedback = 0.5f;
        float store = 0;
        void Clear() {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            at = 0;
            store = 0;
        }
    };
    static float Diffuse(Line (&chain)[kAllpasses], float x) {
        for (Line& a : chain) {
            const float delayed = a.buffer[a.at];
            const float y = delayed - 0.5f * x;
            a.buffer[a.at] = x + 0.5f * y;
            if (++a.at == a.buffer.size()) a.at = 0;
            x = y;
        }
        return x;
    }

    Line combs_[kCombs];
    Line allpasses_[2][kAllpasses];
    float damping_ = 0.3f;
};

}  // namespace vornix::dsp
