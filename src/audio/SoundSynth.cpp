#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "audio/SynthDsp.h"

namespace vornix {
namespace {

using namespace dsp;
constexpr float kRate = static_cast<float>(kSampleRate);

enum class Pass { Low, Band, High };

// ---- Building blocks ------------------------------------------------------------------------

struct Osc {
    float phase = 0;
    float Step(float hz) {
        const float p = phase;
        phase += hz / kRate;
        phase -= std::floor(phase);
        return p;
    }
    float Sine(float hz) { return std::sin(kTwoPi * Step(hz)); }
    float Saw(float hz) { return SawWave(Step(hz), hz / kRate); }
    float Square(float hz, float width = 0.5f) { return PulseWave(Step(hz), hz / kRate, width); }
    float Triangle(float hz) { return TriangleWave(Step(hz)); }
};

// A filter whose cutoff moves: retuned every few samples, which a sweep cannot tell apart from
// every sample and which saves most of the tangents.
struct Sweep {
    Svf svf;
    int n = 0;
    void Set(float hz, float q) {
        if (n++ % 8 == 0) svf.Set(hz, q);
    }
    void Process(float x) { svf.Process(x); }
    float low() const { return svf.low; }
    float band() const { return svf.band; }
    float high() const { return svf.high; }
};

// Linear attack, then an exponential fall with time constant `decay`.
float Env(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Rises over `attack`, holds, and falls to nothing over the last `release` of `length`.
float Gate(float t, float attack, float length, float release) {
    if (t < 0 || t > length) return 0;
    float g = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    if (t > length - release) g *= std::max(0.0f, (length - t) / release);
    return g;
}
// From `from` towards `to` exponentially as x runs over 0..1.
float Glide(float from, float to, float x) {
    return from * std::pow(to / from, std::clamp(x, 0.0f, 1.0f));
}
float Lerp(float a, float b, float x) {
    return a + (b - a) * std::clamp(x, 0.0f, 1.0f);
}

// A mono sound under construction: layers are added over time ranges, then it is finished.
class Sound {
public:
    explicit Sound(float seconds) : s_(static_cast<size_t>(seconds * kRate)) {}

    // Adds fn(t) over [start, start + length), t counted from `start`.
    void Add(float start, float length, const std::function<float(float)>& fn) {
        const int a = static_cast<int>(start * kRate);
        const int b = std::min(Frames(), static_cast<int>((start + length) * kRate));
        for (int i = std::max(a, 0); i < b; ++i) s_[i] += fn(static_cast<float>(i - a) / kRate);
    }
    // A noise layer through a state-variable filter whose cutoff follows `cutoff(t)`.
    void AddNoise(float start, float length, uint32_t seed, Pass mode, float q,
                  const std::function<float(float)>& cutoff,
                  const std::function<float(float)>& env) {
        Noise noise(seed);
        Sweep filter;
        Add(start, length, [&](float t) {
            filter.Set(cutoff(t), q);
            filter.Process(noise.Next());
            const float y = mode == Pass::Low    ? filter.low()
                            : mode == Pass::Band ? filter.band()
                                                 : filter.high();
            return y * env(t);
        });
    }
    // A short resonant ping: a decaying sine, for glass, coins and metal.
    void AddPing(float start, float hz, float decay, float gain) {
        const std::complex<float> turn = std::polar(1.0f, kTwoPi * hz / kRate);
        std::complex<float> phasor = 1;
        const float fall = DecayFactor(decay);
        const int attack = static_cast<int>(0.0005f * kRate);
        float env = gain;
        const int first = static_cast<int>(start * kRate);
        const int last = std::min(Frames(), first + static_cast<int>(decay * 7 * kRate));
        for (int i = std::max(first, 0); i < last; ++i) {
            const int n = i - first;
            s_[i] += phasor.imag() * (n < attack ? gain * n / attack : env);
            phasor *= turn;
            if (n >= attack) env *= fall;
        }
    }
    // Pings scattered at random over a span, bunched towards its start by `bunching` (1 spreads
    // them evenly), at random pitches: glass, falling bits, sparkles.
    struct Scatter {
        float start, span;
        int count;
        float bunching, lowHz, highHz, decay, gain;
        uint32_t seed;
    };
    void AddScatter(const Scatter& a) {
        Noise random(a.seed);
        for (int k = 0; k < a.count; ++k) {
            const float slot = (k + 0.5f + 0.5f * random.Next()) / a.count;
            const float hz = a.lowHz + (a.highHz - a.lowHz) * (0.5f + 0.5f * random.Next());
            AddPing(a.start + a.span * std::pow(slot, a.bunching), hz, a.decay, a.gain);
        }
    }
    void Drive(float amount) {
        for (float& x : s_) x = Saturate(x * amount);
    }
    void Lowpass(float hz) {
        Svf f;
        f.Set(hz, 0.707f);
        for (float& x : s_) f.Process(x), x = f.low;
    }
    void Room(float seconds, float damping, float wet) {
        Reverb reverb;
        reverb.Setup(kSampleRate, seconds, damping);
        for (float& x : s_) {
            float l, r;
            reverb.Process(x, l, r);
            x += wet * 0.5f * (l + r);
        }
    }

    int Frames() const { return static_cast<int>(s_.size()); }

    // Removes any DC, fades the very end to silence and sets the peak level.
    std::vector<float> Finish(float peak) {
        OnePole dc;
        dc.SetLowpass(15);
        for (float& x : s_) x = dc.High(x);
        const int fade = std::min(Frames(), static_cast<int>(0.02f * kRate));
        for (int i = 0; i < fade; ++i) s_[Frames() - 1 - i] *= static_cast<float>(i) / fade;
        Normalize(peak);
        return std::move(s_);
    }
    // For a loop rendered `overlap` seconds longer than the loop: the overlap is crossfaded
    // into the start, so the end runs on into the beginning without a seam.
    std::vector<float> FinishLoop(float peak, float overlap, bool periodic) {
        const int x = static_cast<int>(overlap * kRate);
        const int length = Frames() - x;
        for (int i = 0; i < x; ++i) {
            const float f = static_cast<float>(i) / x;
            // A periodic sound lines up with itself, so a straight crossfade keeps its level; a
            // noisy one needs equal power.
            const float in = periodic ? f : std::sin(f * kPi / 2);
            const float out = periodic ? 1 - f : std::cos(f * kPi / 2);
            s_[i] = s_[i] * in + s_[length + i] * out;
        }
        s_.resize(length);
        Normalize(peak);
        return std::move(s_);
    }

private:
    void Normalize(float peak) {
        float top = 0;
        for (float x : s_) top = std::max(top, std::fabs(x));
        if (top > 0)
            for (float& x : s_) x *= peak / top;
    }

    std::vector<float> s_;
};

// ---- The sounds -----------------------------------------------------------------------------

std::vector<float> ButtonPressed() {
    Sound s(0.14f);
    Osc body, overtone;
    s.Add(0, 0.14f, [&](float t) {
        const float hz = Glide(1250, 820, t / 0.03f);
        return body.Sine(hz) * Env(t, 0.001f, 0.03f) +
               overtone.Sine(hz * 2.01f) * Env(t, 0.0005f, 0.01f) * 0.4f;
    });
    s.AddNoise(
        0, 0.02f, 11, Pass::Band, 1.5f, [](float) { return 3500.0f; },
        [](float t) { return Env(t, 0.0003f, 0.003f) * 1.5f; });
    return s.Finish(0.8f);
}

std::vector<float> ButtonBack() {
    Sound s(0.18f);
    Osc a;
    s.Add(0, 0.18f, [&](float t) {
        const float hz = t < 0.05f ? 880.0f : Glide(880, 590, (t - 0.05f) / 0.02f);
        const float tone = a.Sine(hz) + 0.25f * std::sin(3 * kTwoPi * a.phase);
        return tone * (t < 0.05f ? Env(t, 0.001f, 0.05f) : 0.7f * Env(t - 0.05f, 0.001f, 0.04f));
    });
    return s.Finish(0.75f);
}

std::vector<float> CashSound() {
    Sound s(1.1f);
    // The drawer's "ka": a dull knock and a rattle of metal.
    Osc knock;
    s.Add(0, 0.08f, [&](float t) {
        return knock.Sine(Glide(240, 140, t / 0.04f)) * Env(t, 0.001f, 0.02f) * 0.7f;
    });
    s.AddNoise(
        0, 0.06f, 21, Pass::Band, 2.0f, [](float) { return 2600.0f; },
        [](float t) { return Env(t, 0.0005f, 0.012f) * 2.0f; });
    // The bell's "ching": two bright inharmonic strikes with a shimmer.
    for (const auto& [start, hz, gain] :
         {std::tuple{0.07f, 2093.0f, 1.0f}, std::tuple{0.07f, 2637.0f, 0.7f},
          std::tuple{0.19f, 3136.0f, 0.8f}, std::tuple{0.19f, 4186.0f, 0.35f}}) {
        Osc p1, p2, p3;
        s.Add(start, 0.9f, [&, hz = hz, gain = gain](float t) {
            const float shimmer = 1 + 0.25f * std::sin(kTwoPi * 17 * t);
            return (p1.Sine(hz) + 0.45f * p2.Sine(hz * 2.76f) * Env(t, 0.0005f, 0.08f) +
                    0.25f * p3.Sine(hz * 5.4f) * Env(t, 0.0005f, 0.03f)) *
                   Env(t, 0.001f, 0.28f) * shimmer * gain * 0.5f;
        });
    }
    s.Room(0.8f, 0.4f, 0.25f);
    return s.Finish(0.85f);
}

std::vector<float> SpraySound() {
    Sound s(1.0f);
    // The ball rattling in the can, then the hiss.
    for (float at : {0.0f, 0.055f, 0.11f}) {
        s.AddNoise(
            at, 0.03f, 31 + static_cast<uint32_t>(at * 100), Pass::Band, 3,
            [](float) { return 4200.0f; }, [](float t) { return Env(t, 0.0003f, 0.004f) * 1.4f; });
        s.AddPing(at, 2300, 0.008f, 0.35f);
    }
    Noise flutter(37);
    float wobble = 1;
    s.AddNoise(
        0.17f, 0.83f, 41, Pass::Band, 0.6f, [](float t) { return 6500 + 800 * std::sin(t * 9); },
        [&](float t) {
            wobble += (0.85f + 0.15f * flutter.Next() - wobble) * 0.002f;
            return Gate(t, 0.025f, 0.83f, 0.18f) * wobble * 0.9f;
        });
    s.AddNoise(
        0.17f, 0.83f, 43, Pass::High, 0.7f, [](float) { return 9000.0f; },
        [](float t) { return Gate(t, 0.02f, 0.83f, 0.2f) * 0.35f; });
    return s.Finish(0.6f);
}

std::vector<float> Screwdriver() {
    Sound s(0.8f);
    Osc motor, whine;
    Svf tone;
    tone.Set(1800, 1.2f);
    s.Add(0, 0.72f, [&](float t) {
        const float speed =
            Lerp(0.6f, 1.0f, t / 0.08f) * (t > 0.62f ? Lerp(1, 0.5f, (t - 0.62f) / 0.1f) : 1.0f);
        const float hz = 190 * speed;
        tone.Process(motor.Saw(hz) + 0.4f * motor.Square(hz * 0.5f));
        // The bit's ratchet: the motor sound chopped 36 times a second.
        const float ratchet =
            0.55f + 0.45f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * 36 * speed * t), 6.0f);
        return (tone.low * ratchet + 0.15f * whine.Sine(hz * 7.1f)) * Gate(t, 0.02f, 0.72f, 0.08f);
    });
    for (int k = 0; k < 25; ++k) {
        const float at = 0.03f + k / 36.0f;
        if (at > 0.66f) break;
        s.AddNoise(
            at, 0.012f, 51 + k, Pass::Band, 2.5f, [](float) { return 3000.0f; },
            [](float t) { return Env(t, 0.0002f, 0.0025f) * 0.6f; });
    }
    s.AddPing(0.72f, 1600, 0.012f, 0.5f);  // the screw seats
    return s.Finish(0.7f);
}

std::vector<float> Slide() {
    Sound s(0.5f);
    s.AddNoise(
        0, 0.5f, 61, Pass::Band, 1.3f,
        [](float t) {
            return t < 0.2f ? Glide(400, 3200, t / 0.2f) : Glide(3200, 1100, (t - 0.2f) / 0.3f);
        },
        [](float t) {
            const float x = std::sin(kPi * std::clamp(t / 0.48f, 0.0f, 1.0f));
            return x * x * 1.3f;
        });
    Osc swoop;
    s.Add(0, 0.45f, [&](float t) {
        const float x = std::sin(kPi * std::clamp(t / 0.45f, 0.0f, 1.0f));
        return swoop.Sine(Glide(210, 120, t / 0.45f)) * x * x * 0.25f;
    });
    return s.Finish(0.6f);
}

// A lane change: air past the car, rising and falling with the move.
std::vector<float> LaneSwish() {
    Sound s(0.25f);
    s.AddNoise(
        0, 0.25f, 67, Pass::Band, 1.6f,
        [](float t) {
            return t < 0.09f ? Glide(700, 2600, t / 0.09f) : Glide(2600, 1000, (t - 0.09f) / 0.16f);
        },
        [](float t) {
            const float x = std::sin(kPi * std::clamp(t / 0.24f, 0.0f, 1.0f));
            return x * x * 1.1f;
        });
    return s.Finish(0.6f);
}

// A car passed close by: a louder, longer rush that drops in pitch as it goes by.
std::vector<float> NearMissWhoosh() {
    Sound s(0.45f);
    s.AddNoise(
        0, 0.45f, 71, Pass::Band, 1.2f,
        [](float t) {
            return t < 0.15f ? Glide(500, 3400, t / 0.15f) : Glide(3400, 450, (t - 0.15f) / 0.3f);
        },
        [](float t) { return Env(t, 0.12f, 0.11f) * 1.4f; });
    Osc body;
    s.Add(0, 0.4f, [&](float t) {
        return body.Triangle(Glide(180, 90, t / 0.4f)) * Env(t, 0.1f, 0.1f) * 0.3f;
    });
    return s.Finish(0.7f);
}

std::vector<float> Runaway() {
    Sound s(2.4f);
    // The car revs and pulls away into the distance.
    Osc engine, sub;
    Sweep muffle;
    s.Add(0, 1.9f, [&](float t) {
        const float rev = t < 1.1f ? Glide(70, 165, t / 1.1f) : Glide(165, 120, (t - 1.1f) / 0.8f);
        muffle.Set(Lerp(900, 2400, t / 1.0f), 1.1f);
        muffle.Process(engine.Saw(rev) + 0.6f * sub.Square(rev * 0.5f));
        return muffle.low() * Gate(t, 0.05f, 1.9f, 0.9f) * 0.55f;
    });
    // A fanfare: a rising major arpeggio and a held chord.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Osc lead, second;
        const float start = 0.15f + 0.11f * i;
        const float length = i == 3 ? 0.95f : 0.13f;
        const float hz = MidiToHz(notes[i]);
        s.Add(start, length, [&, hz, length](float t) {
            const float vibrato = 1 + (t > 0.2f ? 0.006f * std::sin(kTwoPi * 6 * t) : 0.0f);
            return (lead.Square(hz * vibrato, 0.3f) * 0.5f +
                    second.Saw(hz * 1.003f * vibrato) * 0.3f) *
                   Gate(t, 0.004f, length, std::min(0.4f, length * 0.5f)) * 0.5f;
        });
    }
    for (const float note : {76.0f, 79.0f}) {
        Osc o;
        const float hz = MidiToHz(note);
        s.Add(0.48f, 0.95f,
              [&, hz](float t) { return o.Saw(hz) * Gate(t, 0.01f, 0.95f, 0.4f) * 0.12f; });
    }
    s.Room(1.1f, 0.35f, 0.3f);
    return s.Finish(0.85f);
}

std::vector<float> Spin() {
    Sound s(1.0f);
    // The splash: a burst of water and a few bubbles.
    s.AddNoise(
        0, 0.35f, 71, Pass::Low, 0.9f, [](float t) { return Glide(5000, 900, t / 0.25f); },
        [](float t) { return Env(t, 0.002f, 0.07f) * 1.6f; });
    const float bubbles[][2] = {
        {0.03f, 900}, {0.07f, 1300}, {0.1f, 700}, {0.15f, 1100}, {0.19f, 800}};
    for (const auto& b : bubbles) {
        Osc o;
        const float at = b[0], hz = b[1];
        s.Add(at, 0.06f, [&, hz](float t) {
            return o.Sine(hz * (1 + 6 * t)) * Env(t, 0.001f, 0.012f) * 0.45f;
        });
    }
    // The tyres squeal as the car slews across.
    Osc squeal;
    s.Add(0.12f, 0.8f, [&](float t) {
        const float hz = 1150 + 70 * std::sin(kTwoPi * 9 * t) + 40 * std::sin(kTwoPi * 23 * t);
        return squeal.Triangle(hz) * Gate(t, 0.05f, 0.8f, 0.35f) * 0.35f;
    });
    s.AddNoise(
        0.12f, 0.8f, 73, Pass::Band, 4,
        [](float t) { return 1200 + 80 * std::sin(kTwoPi * 9 * t); },
        [](float t) { return Gate(t, 0.05f, 0.8f, 0.35f) * 0.5f; });
    return s.Finish(0.8f);
}

std::vector<float> Crash() {
    Sound s(1.8f);
    Osc thump;
    s.Add(0, 0.6f, [&](float t) {
        return thump.Sine(Glide(110, 38, t / 0.12f)) * Env(t, 0.001f, 0.13f) * 1.2f;
    });
    s.AddNoise(
        0, 1.2f, 81, Pass::Low, 0.8f, [](float t) { return Glide(9000, 700, t / 0.5f); },
        [](float t) { return Env(t, 0.001f, 0.22f) * 1.5f; });
    // Bent metal: inharmonic partials ringing at different rates.
    const float metal[][3] = {{420, 0.35f, 0.35f},
                              {1130, 0.22f, 0.3f},
                              {1790, 0.3f, 0.22f},
                              {2640, 0.15f, 0.2f},
                              {3310, 0.12f, 0.14f}};
    for (const auto& m : metal) s.AddPing(0.005f, m[0], m[1], m[2]);
    // Glass and bits falling.
    s.AddScatter({0.05f, 0.6f, 16, 1.3f, 3200, 6700, 0.025f, 0.12f, 83});
    s.Drive(1.6f);
    s.Room(0.9f, 0.5f, 0.2f);
    return s.Finish(0.95f);
}

std::vector<float> Bomb() {
    Sound s(2.2f);
    Osc boom;
    s.Add(0, 1.2f, [&](float t) {
        return boom.Sine(Glide(85, 28, t / 0.5f)) * Env(t, 0.003f, 0.35f) * 1.3f;
    });
    s.AddNoise(
        0, 2.1f, 91, Pass::Low, 0.7f, [](float t) { return Glide(6000, 250, t / 0.9f); },
        [](float t) { return Env(t, 0.002f, 0.45f) * 1.8f; });
    // Crackle: sparse sharp clicks through the first half second.
    Noise crackle(93);
    for (int k = 0; k < 30; ++k) {
        const float at =
            0.02f + 0.7f * std::pow(static_cast<float>(k) / 30, 1.6f) + 0.01f * crackle.Next();
        s.AddNoise(
            at, 0.01f, 95 + k, Pass::Band, 1.5f, [](float) { return 2500.0f; },
            [k](float t) { return Env(t, 0.0002f, 0.002f) * (0.9f - k * 0.025f); });
    }
    s.Drive(2.2f);
    s.Lowpass(7000);
    s.Room(1.4f, 0.6f, 0.2f);
    return s.Finish(0.97f);
}

std::vector<float> ShieldBreak() {
    Sound s(1.0f);
    // The bubble's energy collapses with a falling zap.
    Osc carrier, modulator;
    s.Add(0, 0.45f, [&](float t) {
        const float hz = Glide(1900, 180, t / 0.35f);
        const float mod = modulator.Sine(hz * 1.5f) * 3.0f * Env(t, 0.001f, 0.15f);
        carrier.Step(hz);
        return std::sin(kTwoPi * carrier.phase + mod) * Env(t, 0.002f, 0.14f) * 0.8f;
    });
    // And shatters like glass.
    s.AddNoise(
        0.01f, 0.6f, 101, Pass::High, 0.9f, [](float) { return 4500.0f; },
        [](float t) { return Env(t, 0.001f, 0.09f) * 0.9f; });
    s.AddScatter({0.015f, 0.4f, 20, 1.4f, 2800, 7000, 0.03f, 0.16f, 103});
    Osc whump;
    s.Add(0, 0.3f, [&](float t) {
        return whump.Sine(Glide(160, 60, t / 0.1f)) * Env(t, 0.002f, 0.06f) * 0.7f;
    });
    s.Room(1.0f, 0.3f, 0.25f);
    return s.Finish(0.85f);
}

std::vector<float> TeleportSweep(bool in) {
    const float length = in ? 0.85f : 0.75f;
    Sound s(length + 0.2f);
    Osc a, b, trem;
    Sweep filter;
    s.Add(0, length, [&](float t) {
        const float x = t / length;
        const float hz = in ? Glide(180, 2200, x) : Glide(2600, 260, x);
        filter.Set(hz * 3, 2.0f);
        filter.Process(a.Saw(hz) + b.Saw(hz * 1.012f));
        const float tremolo =
            0.6f + 0.4f * std::sin(kTwoPi * trem.Step(Lerp(14, 38, in ? x : 1 - x)));
        const float env = in ? Gate(t, 0.02f, length, 0.35f) : Gate(t, 0.15f, length, 0.1f);
        return filter.low() * tremolo * env * 0.5f;
    });
    // Sparkles: where the car vanishes, or where it appears.
    s.AddScatter({in ? 0.35f : 0.02f, in ? 0.45f : 0.35f, 14, 1, 3000, 6000, 0.04f, 0.14f,
                  in ? 111u : 113u});
    if (!in) {
        Osc pop;
        s.Add(length - 0.12f, 0.25f, [&](float t) {
            return pop.Sine(Glide(420, 90, t / 0.06f)) * Env(t, 0.001f, 0.05f) * 0.9f;
        });
    }
    s.Room(0.9f, 0.3f, 0.3f);
    return s.Finish(0.8f);
}

// An engine turning over: firing pulses rich in harmonics, with a breath of exhaust noise.
// The firing rate is a whole number of hertz, so the harmonics fill the one-second loop.
std::vector<float> Engine(float firing, float brightness, float peak, uint32_t seed) {
    constexpr float kOverlap = 0.12f;
    constexpr int kHarmonics = 12;
    Sound s(1.0f + kOverlap);
    Noise jitter(seed), exhaust(seed + 1);
    // Each harmonic turns as a phasor, which keeps the loop's whole cycles exact and cheap.
    std::complex<double> turn[kHarmonics], at[kHarmonics];
    float weight[kHarmonics];
    for (int h = 0; h < kHarmonics; ++h) {
        const double phase = 2 * std::numbers::pi * (0.5 + 0.5 * jitter.Next());
        at[h] = std::polar(1.0, phase);
        turn[h] = std::polar(1.0, 2 * std::numbers::pi * (h + 1) * firing / kRate);
        weight[h] = 1.0f / std::pow(static_cast<float>(h + 1), 0.7f);
    }
    std::complex<double> firingCycle = 1;
    Svf tone, breath;
    tone.Set(brightness, 0.9f);
    breath.Set(brightness * 0.6f, 0.7f);
    s.Add(0, 1.0f + kOverlap, [&](float) {
        float v = 0;
        for (int h = 0; h < kHarmonics; ++h) {
            v += weight[h] * static_cast<float>(at[h].imag());
            at[h] *= turn[h];
        }
        // Each firing is a short burst: shape the sum with the firing cycle.
        const float cycle = 0.5f + 0.5f * static_cast<float>(firingCycle.real());
        firingCycle *= turn[0];
        breath.Process(exhaust.Next());
        tone.Process(v * (0.35f + 0.65f * cycle * cycle) + breath.low * cycle * 2.5f);
        return Saturate(tone.low * 0.8f);
    });
    return s.FinishLoop(peak, kOverlap, false);
}

// Hi-lo: two tones half a second each, square-ish and slightly wobbly.
std::vector<float> PoliceSiren() {
    constexpr float kOverlap = 0.1f;
    Sound s(2.0f + kOverlap);
    Osc o, wobble;
    Svf tone;
    tone.Set(3000, 0.8f);
    float hz = 960;
    s.Add(0, 2.0f + kOverlap, [&](float t) {
        const float phase = std::fmod(t, 1.0f);
        const float target = phase < 0.5f ? 960.0f : 770.0f;
        hz += (target - hz) * 0.004f;  // a quick glide between the tones
        const float w = 1 + 0.004f * wobble.Sine(5.5f);
        tone.Process(o.Square(hz * w, 0.45f));
        return tone.low;
    });
    return s.FinishLoop(0.3f, kOverlap, true);  // a steady tone: kept well down
}

std::vector<float> NitroBoost() {
    Sound s(1.2f);
    s.AddNoise(
        0, 1.1f, 121, Pass::Band, 1.1f, [](float t) { return Glide(300, 4500, t / 0.6f); },
        [](float t) { return Gate(t, 0.03f, 1.1f, 0.6f) * 1.3f; });
    Osc thrust, sub;
    s.Add(0, 1.1f, [&](float t) {
        const float hz = Glide(45, 90, t / 0.5f);
        return Saturate((thrust.Saw(hz) + sub.Sine(hz * 0.5f)) * 1.5f) *
               Gate(t, 0.01f, 1.1f, 0.7f) * 0.45f;
    });
    s.AddNoise(
        0, 0.5f, 123, Pass::High, 0.7f, [](float) { return 2000.0f; },
        [](float t) { return Env(t, 0.001f, 0.06f) * 0.8f; });  // the ignition
    s.Lowpass(9000);
    return s.Finish(0.85f);
}

std::vector<float> TimeShift() {
    Sound s(1.6f);
    // A chord winding down like a stopping tape.
    for (const float note : {57.0f, 64.0f, 69.0f, 72.0f}) {
        Osc o;
        Sweep f;
        const float base = MidiToHz(note);
        s.Add(0, 1.3f, [&, base](float t) {
            const float slow = Glide(1, 0.5f, t / 1.1f);
            f.Set(Glide(5000, 600, t / 1.2f), 1.0f);
            f.Process(o.Saw(base * slow));
            return f.low() * Gate(t, 0.08f, 1.3f, 0.45f) * 0.3f;
        });
    }
    // And a slow heartbeat thud underneath.
    for (const float at : {0.25f, 0.95f}) {
        Osc beat;
        s.Add(at, 0.3f, [&](float t) {
            return beat.Sine(Glide(80, 45, t / 0.1f)) * Env(t, 0.003f, 0.08f) * 0.8f;
        });
    }
    s.Room(1.5f, 0.4f, 0.35f);
    return s.Finish(0.8f);
}

// Every sound effect there is, once: its name, its length in frames (known without making it,
// for the silent stand-ins of headless runs; the tests compare each with the sound made), its
// recipe and whether it is made to repeat seamlessly. The names the game plays come first, then
// the loops and extras the scenes put on their own players.
struct SoundRecipe {
    std::string_view name;
    int64_t frames;
    std::vector<float> (*render)();
    bool played = false;  // asked for by name, so every audio manager must hold it
    bool loops = false;
};
const SoundRecipe kSounds[] = {
    {"ButtonPressed", 6174, ButtonPressed, true},
    {"ButtonBack", 7938, ButtonBack, true},
    {"CashSound", 48510, CashSound, true},
    {"SpraySound", 44100, SpraySound, true},
    {"Screwdriver", 35280, Screwdriver, true},
    {"Slide", 22050, Slide, true},
    {"Runaway", 105840, Runaway, true},
    {"Spin", 44100, Spin, true},
    {"Crash", 79380, Crash, true},
    {"Bomb", 97020, Bomb, true},
    {"ShieldBreak", 44100, ShieldBreak, true},
    {"TeleportIn", 46305, [] { return TeleportSweep(true); }, true},
    {"TeleportOut", 41895, [] { return TeleportSweep(false); }, true},
    {"PlayerEngine", 44100, [] { return Engine(62, 1500, 0.45f, 131); }, false, true},
    {"EnemyEngine", 44100, [] { return Engine(47, 800, 0.35f, 137); }, false, true},
    {"PoliceSiren", 88199, PoliceSiren, false, true},
    {"NitroBoost", 52920, NitroBoost, true},
    {"TimeShift", 70560, TimeShift, true},
    {"LaneSwish", 11025, LaneSwish, true},
    {"NearMissWhoosh", 19845, NearMissWhoosh, true},
};

const SoundRecipe* Find(std::string_view name) {
    for (const SoundRecipe& sound : kSounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SoundNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const SoundRecipe& sound : kSounds) out.push_back(sound.name);
        return out;
    }();
    return names;
}

const std::vector<std::string_view>& PlayedSoundNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const SoundRecipe& sound : kSounds)
            if (sound.played) out.push_back(sound.name);
        return out;
    }();
    return names;
}

bool IsSoundName(std::string_view name) {
    return Find(name) != nullptr;
}

std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name) {
    const SoundRecipe* sound = Find(name);
    if (!sound) return nullptr;
    return std::make_shared<engine::SampleClip>(std::string(name), kSampleRate, 1, sound->render());
}

int64_t SoundFrames(std::string_view name) {
    const SoundRecipe* sound = Find(name);
    return sound ? sound->frames : 0;
}

std::shared_ptr<const engine::AudioClip> MakeSound(std::string_view name, bool heard) {
    if (heard || !IsSoundName(name)) return SynthesizeSound(name);
    return std::make_shared<engine::SilentClip>(std::string(name), kSampleRate, 1,
                                                SoundFrames(name));
}

bool IsLoopingSound(std::string_view name) {
    const SoundRecipe* sound = Find(name);
    return sound && sound->loops;
}

}  // namespace vornix
