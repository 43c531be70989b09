/*
 * Synthesizes one note at a time, either as a pitched voice or as a drum. StartVoice resets a
 * VoiceState and prepares its decay factors, and RenderVoice then continues it over as many blocks
 * as the caller wants, with the same patch each time. For pitched voices, Control updates pitch,
 * FM depth and filter every kControlInterval samples, while oscillators and loudness run per
 * sample. Drums have their own formulas and up to three decaying envelopes. All progress lives in
 * the VoiceState, with v.n as the sample clock, and TailFrames tells how long a sound needs to
 * fade.
 */
#include "audio/MusicInstrument.h"

#include <algorithm>
#include <cmath>

namespace vornix {
namespace {

using namespace dsp;

constexpr int kControlInterval = 16;  // samples between pitch and filter updates
// Base frequencies of the six squares in Metal; StartDrum multiplies them by a factor for the drum
// and by the note's tuning.
constexpr float kMetalHz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};

// sin(2*pi*p) for p in [0, 1): a refined parabola, within 0.1% of the real thing, which is
// plenty for oscillators and keeps FM voices cheap.
inline float FastSin(float p) {
    // At p = 0.25, q is -0.5 and y is -1, the correction term vanishes and the result is exactly
    // 1. Outside [0, 1) the parabola no longer follows the sine, so callers wrap the phase first.
    const float q = 2 * p - 1;  // sin(2*pi*p) = -sin(pi*q)
    const float y = 4 * q * (1 - std::fabs(q));
    return -(y + 0.225f * (y * std::fabs(y) - y));
}

// Returns the phase before the step, so a voice's first sample uses its starting phase. A single
// subtraction is enough to wrap as long as dt is at most one cycle.
inline float Advance(float& phase, float dt) {
    const float p = phase;
    phase += dt;
    if (phase >= 1) phase -= 1;
    return p;
}

float Cents(float c) {
    return std::exp2(c / 1200.0f);
}

// Steps a control-rate envelope by one control interval.
float ControlDecay(float timeConstant) {
    // One multiplication by this equals kControlInterval multiplications by the per-sample factor,
    // so times given in seconds hold at the slower rate.
    return std::pow(DecayFactor(timeConstant), static_cast<float>(kControlInterval));
}

void Control(VoiceState& v, const Patch& p) {
    const bool first = v.n == 0;
    const float t = static_cast<float>(v.n) / kSampleRate;
    // A steady note gets its increments once, at sample 0. They are computed again only while a
    // pitch drop or a vibrato past its delay can change them.
    const bool moving = p.pitchDrop != 0 || (p.vibrato > 0 && t > p.vibratoDelay);
    if (first || moving) {
        float note = v.pitch + p.pitchDrop * v.pitchEnv;
        if (p.vibrato > 0 && t > p.vibratoDelay) {
            // The vibrato fades in over 0.4 seconds after its delay: 0.1 seconds in, it has a
            // quarter of its depth.
            const float depth = p.vibrato * std::min(1.0f, (t - p.vibratoDelay) / 0.4f);
            note += depth * FastSin(WrapPhase(p.vibratoRate * t));
        }
        const float base = MidiToHz(note) / kSampleRate;
        const int unison = std::clamp(p.unison, 1, VoiceState::kMaxUnison);
        for (int u = 0; u < unison; ++u) {
            // Spreads the copies evenly from -1 to 1 times the detune: three copies get -1, 0 and
            // 1. A single copy stays in tune, which also avoids dividing by zero.
            const float spread = unison == 1 ? 0.0f : (2.0f * u / (unison - 1) - 1.0f);
            v.dt[u] = base * Cents(p.detune * spread);
        }
        v.dt2 = base * std::exp2(p.osc2Semis / 12.0f) * Cents(p.detune);
        v.subDt = base * 0.5f;
        v.modDt = base * p.fmRatio;
        if (p.pitchDrop != 0) v.pitchEnv *= v.pitchStep;
    }
    if (p.fmIndex > 0) {
        // The envelope moves the depth from fmIndex down towards fmIndex times fmSustain. Soft
        // notes are duller: at velocity 0.5 the last factor is 0.8. The result is in cycles, as it
        // is added straight to a phase.
        v.fmAmount =
            p.fmIndex * (p.fmSustain + (1 - p.fmSustain) * v.fmEnv) * (0.6f + 0.4f * v.velocity);
        v.fmEnv *= v.fmStep;
    }
    if (p.filter != FilterMode::None) {
        const float env = p.filterSustain + (1 - p.filterSustain) * v.filterEnv;
        // The cutoff moves in octaves around p.cutoff. With keyTrack 1, a note at pitch 72 opens
        // the filter one octave further than one at 60.
        const float octaves =
            p.filterEnv * env * (0.5f + 0.5f * v.velocity) + p.keyTrack * (v.pitch - 60) / 12.0f;
        // Retuning the filter costs a tangent; skip steps too small to hear.
        if (std::fabs(octaves - v.lastOctaves) > 0.004f) {
            v.filter.Set(p.cutoff * std::exp2(octaves), p.resonance);
            // Stored only when the filter is really retuned, so small changes add up against the
            // last applied value and cannot drift away unnoticed.
            v.lastOctaves = octaves;
        }
        if (p.filterEnv != 0) v.filterEnv *= v.filterStep;
    }
}

// Adds one oscillator's run of samples to `buf`, the waveform chosen once per run.
void AddOscillator(Wave wave, float& phase, float dt, float width, float gain, Noise& noise,
                   float* buf, int run) {
    switch (wave) {
        case Wave::Sine:
            for (int k = 0; k < run; ++k) buf[k] += gain * FastSin(Advance(phase, dt));
            break;
        case Wave::Triangle:
            for (int k = 0; k < run; ++k) buf[k] += gain * TriangleWave(Advance(phase, dt));
            break;
        case Wave::Saw:
            for (int k = 0; k < run; ++k) buf[k] += gain * SawWave(Advance(phase, dt), dt);
            break;
        case Wave::Square:
            for (int k = 0; k < run; ++k) buf[k] += gain * PulseWave(Advance(phase, dt), dt, 0.5f);
            break;
        case Wave::Pulse:
            for (int k = 0; k < run; ++k) buf[k] += gain * PulseWave(Advance(phase, dt), dt, width);
            break;
        case Wave::Noise:
            for (int k = 0; k < run; ++k) buf[k] += gain * noise.Next();
            break;
        case Wave::None:
            break;
    }
}

constexpr float kSilent = 1e-3f;  // -60 dB under its peak: a fading voice below this is done

void RenderSynth(VoiceState& v, const Patch& p, float* out, int count) {
    const int unison = std::clamp(p.unison, 1, VoiceState::kMaxUnison);
    // Copies at scattered phases add up in power rather than amplitude, so four copies get a gain
    // of 0.5 each and the loudness stays about the same.
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));
    // At least one sample, so that an attack of zero does not divide by zero below.
    const int64_t attackN = std::max<int64_t>(1, static_cast<int64_t>(p.attack * kSampleRate));
    const float attackInc = 1.0f / static_cast<float>(attackN);
    const float decayMul = DecayFactor(p.decay);
    const float releaseMul = DecayFactor(p.release);
    const float drive = 1 + 4 * p.drive;
    const float level = p.level * v.velocity;
    float buf[kControlInterval];
    for (int i = 0; i < count;) {
        // A low envelope means the end only after the gate, or after the attack of a patch without
        // sustain. During the attack the envelope is low too, but still rising.
        const bool fading = v.n >= v.gate || (p.sustain <= 0 && v.n >= attackN);
        if (fading && v.env < kSilent) {
            // Decayed to silence with nothing to bring it back: nothing more to compute.
            std::fill(out + i, out + count, 0.0f);
            // The clock still moves on, so v.n stays right for the next block.
            v.n += count - i;
            return;
        }
        if (v.n % kControlInterval == 0) Control(v, p);
        // Stops each run at the next control point. With v.n at 21 and 100 samples left, the run
        // is 11 long and ends at 32, where Control is due. Block sizes therefore do not shift the
        // control points.
        const int run = std::min<int>(count - i, kControlInterval - v.n % kControlInterval);
        std::fill_n(buf, run, 0.0f);
        // An FM patch replaces the main oscillator with one sine carrier on phase[0]; p.wave and
        // the unison copies have no part in it. The sum is wrapped because modulation can push it
        // outside the range FastSin accepts.
        if (p.fmIndex > 0) {
            for (int k = 0; k < run; ++k) {
                const float mod = FastSin(Advance(v.modPhase, v.modDt)) * v.fmAmount;
                buf[k] = FastSin(WrapPhase(Advance(v.phase[0], v.dt[0]) + mod));
            }
        } else {
            for (int u = 0; u < unison; ++u)
                AddOscillator(p.wave, v.phase[u], v.dt[u], p.pulseWidth, unisonGain, v.noise, buf,
                              run);
        }
        if (p.wave2 != Wave::None)
            AddOscillator(p.wave2, v.phase2, v.dt2, p.pulseWidth, p.osc2Level, v.noise, buf, run);
        if (p.subLevel > 0)
            AddOscillator(Wave::Sine, v.subPhase, v.subDt, 0, p.subLevel, v.noise, buf, run);
        // Noise uses neither phase nor step, so subPhase only fills the parameter and is left
        // unchanged.
        if (p.noiseLevel > 0)
            AddOscillator(Wave::Noise, v.subPhase, 0, 0, p.noiseLevel, v.noise, buf, run);

        for (int k = 0; k < run; ++k, ++v.n) {
            float s = buf[k];
            if (p.drive > 0) {
                const float driven = Saturate(s * drive);
                // Removes a constant offset after the saturation: changes pass through, while a
                // level that stays put dies away by the factor 0.9995 per sample.
                v.dcOut = driven - v.dcIn + 0.9995f * v.dcOut;
                v.dcIn = driven;
                s = v.dcOut;
            }
            if (p.filter != FilterMode::None) {
                v.filter.Process(s);
                s = p.filter == FilterMode::Low    ? v.filter.low
                    : p.filter == FilterMode::Band ? v.filter.band
                                                   : v.filter.high;
            }
            if (v.n < v.gate) {
                // The attack is a straight line that reaches 1 on its last sample: with attackN at
                // 4 the values are 0.25, 0.5, 0.75 and 1. After that the distance to the sustain
                // level shrinks by a fixed factor.
                v.env = v.n < attackN ? static_cast<float>(v.n + 1) * attackInc
                                      : p.sustain + (v.env - p.sustain) * decayMul;
            } else {
                // The release scales whatever level was reached, so a note let go during its
                // attack fades from there without a jump.
                v.env *= releaseMul;
            }
            out[i + k] = s * v.env * level;
        }
        i += run;
    }
}

// Six detuned squares: the metallic clang under hats and cymbals (increments in v.dt).
float Metal(VoiceState& v) {
    float s = 0;
    for (int k = 0; k < 6; ++k) {
        v.phase[k] += v.dt[k];
        if (v.phase[k] >= 1) v.phase[k] -= 1;
        s += v.phase[k] < 0.5f ? 1.0f : -1.0f;
    }
    // Averaging keeps the sum within -1..1.
    return s * (1.0f / 6);
}

// Each drum's envelopes: time constants (seconds) of e[0..2], before the patch's length.
struct DrumShape {
    // StartDrum turns these into per-sample factors. A zero stands for an envelope that the drum's
    // formula in RenderDrum does not read.
    float tau[3];
    // Marks the envelopes that p.length stretches. For the kick that is the body, so a longer kick
    // keeps its quick pitch fall and click.
    bool lengthScales[3];
};

DrumShape ShapeOf(Drum drum) {
    switch (drum) {
        case Drum::Kick:
            return {{0.028f, 0.32f, 0.0025f}, {false, true, false}};
        case Drum::Snare:
            return {{0.055f, 0.14f, 0}, {false, true, false}};
        case Drum::Clap:
            return {{0.11f, 0, 0}, {true, false, false}};
        case Drum::ClosedHat:
            return {{0.035f, 0, 0}, {true, false, false}};
        case Drum::OpenHat:
            return {{0.28f, 0, 0}, {true, false, false}};
        case Drum::Tom:
            return {{0.06f, 0.28f, 0.01f}, {false, true, false}};
        case Drum::Crash:
            return {{1.3f, 0, 0}, {true, false, false}};
        case Drum::Ride:
            return {{0.7f, 0, 0}, {true, false, false}};
        case Drum::Rim:
            return {{0.007f, 0.012f, 0}, {false, false, false}};
        case Drum::Shaker:
            return {{0.045f, 0, 0}, {true, false, false}};
        case Drum::ChipKick:
            return {{0.03f, 0.1f, 0}, {false, true, false}};
        case Drum::ChipSnare:
            return {{0.11f, 0.04f, 0}, {true, false, false}};
        case Drum::ChipHat:
            return {{0.03f, 0, 0}, {true, false, false}};
        case Drum::None:
            break;
    }
    return {{0, 0, 0}, {false, false, false}};
}

void RenderDrum(VoiceState& v, const Patch& p, float* out, int count) {
    // Pitch 60 plays a drum as designed, and 72 doubles its frequencies. The gate is not read
    // here: a drum rings for as long as its envelopes last.
    const float tune = std::exp2((v.pitch - 60) / 12.0f);
    const float level = p.level * v.velocity;
    float* e = v.e;
    const float* m = v.m;
    for (int i = 0; i < count; ++i, ++v.n) {
        float s = 0;
        switch (p.drum) {
            case Drum::Kick: {
                // At tune 1 the pitch starts at 48 * 6.5 = 312 Hz and falls towards 48 Hz as e[0]
                // decays.
                const float hz = 48 * tune * (1 + 5.5f * e[0]);
                const float body = FastSin(Advance(v.phase[0], hz / kSampleRate));
                const float click = v.noise.Next() * e[2] * 0.35f;
                s = Saturate((body * e[1] + click) * 1.6f) * 0.95f;
                break;
            }
            case Drum::Snare: {
                const float tone = FastSin(Advance(v.phase[0], 185 * tune / kSampleRate)) * 0.6f +
                                   FastSin(Advance(v.phase[1], 330 * tune / kSampleRate)) * 0.3f;
                v.filter.Process(v.noise.Next());
                // High-pass followed by low-pass leaves a band of noise between the two corners
                // set in StartDrum.
                v.filter2.Process(v.filter.high);
                s = Saturate((tone * e[0] + v.filter2.low * e[1] * 1.3f) * 1.3f);
                break;
            }
            case Drum::Clap: {
                v.filter.Process(v.noise.Next());
                // Three quick claps, then the room's tail.
                float env = v.n >= static_cast<int64_t>(0.02f * kSampleRate) ? e[0] : 0.0f;
                // The bursts start at 0, 9.5 and 19 ms. By 30 ms the last has fallen to about
                // 0.09, so the exponentials are no longer computed. Taking the maximum instead of
                // the sum keeps overlapping bursts from growing louder.
                if (v.n < static_cast<int64_t>(0.03f * kSampleRate)) {
                    const float t = static_cast<float>(v.n) / kSampleRate;
                    for (int b = 0; b < 3; ++b) {
                        const float tb = t - 0.0095f * b;
                        if (tb >= 0) env = std::max(env, std::exp(-tb / 0.0045f));
                    }
                }
                s = v.filter.band * env * 2.6f;
                break;
            }
            case Drum::ClosedHat:
            case Drum::OpenHat: {
                const float raw = Metal(v) * 0.6f + v.noise.Next() * 0.5f;
                v.filter.Process(raw);
                v.filter2.Process(v.filter.high);
                s = (v.filter.high * 0.7f + v.filter2.band * 0.5f) * e[0];
                break;
            }
            case Drum::Tom: {
                const float hz = 110 * tune * (1 + 0.7f * e[0]);
                s = FastSin(Advance(v.phase[0], hz / kSampleRate)) * e[1] +
                    v.noise.Next() * e[2] * 0.15f;
                s = Saturate(s * 1.3f);
                break;
            }
            case Drum::Crash:
            case Drum::Ride: {
                const bool crash = p.drum == Drum::Crash;
                const float metal = Metal(v);
                const float raw = crash ? metal * 0.4f + v.noise.Next() * 0.7f
                                        : metal * 0.8f + v.noise.Next() * 0.25f;
                v.filter.Process(raw);
                v.filter2.Process(metal);
                // A short ramp from zero over 44 samples softens the start, which would otherwise
                // jump to full level.
                const float attack = std::min(1.0f, static_cast<float>(v.n) / 44.0f);
                s = (v.filter.high + (crash ? 0 : v.filter2.band * 0.25f)) * attack * e[0] *
                    (crash ? 0.9f : 0.6f);
                break;
            }
            case Drum::Rim: {
                v.filter.Process(v.noise.Next());
                s = FastSin(Advance(v.phase[0], 1650 * tune / kSampleRate)) * e[0] +
                    v.filter.band * e[1] * 0.8f;
                break;
            }
            case Drum::Shaker: {
                v.filter.Process(v.noise.Next());
                const float attack = std::min(1.0f, static_cast<float>(v.n) / 530.0f);
                s = v.filter.band * attack * e[0] * 1.4f;
                break;
            }
            case Drum::ChipKick: {
                // At tune 1 the square falls from 245 Hz towards 55 Hz.
                const float hz = 55 * tune + 190 * tune * e[0];
                s = (Advance(v.phase[0], hz / kSampleRate) < 0.5f ? 0.8f : -0.8f) * e[1];
                break;
            }
            case Drum::ChipSnare:
            case Drum::ChipHat: {
                const bool hat = p.drum == Drum::ChipHat;
                // Noise held for a few samples, as an old sound chip steps its noise register.
                if (v.n % (hat ? 2 : 5) == 0) v.held = v.noise.Next();
                float tone = 0;
                if (!hat) {
                    const float t = static_cast<float>(v.n) / kSampleRate;
                    // The tone slides down by 800 Hz per second from 260 and would reach the floor
                    // of 40 Hz after 0.275 seconds. The floor keeps the frequency from turning
                    // negative later.
                    const float hz = std::max(40.0f, 260 - 800 * t) * tune;
                    tone = (Advance(v.phase[0], hz / kSampleRate) < 0.5f ? 0.4f : -0.4f) * e[1];
                }
                s = (v.held * 0.7f + tone) * e[0];
                break;
            }
            case Drum::None:
                break;
        }
        out[i] = s * level;
        // Stepped after the sample is written, so the first sample hears every envelope at its
        // full 1.
        for (int k = 0; k < 3; ++k) e[k] *= m[k];
    }
}

void StartDrum(VoiceState& v, const Patch& p) {
    const float tune = std::exp2((v.pitch - 60) / 12.0f);
    const DrumShape shape = ShapeOf(p.drum);
    for (int k = 0; k < 3; ++k) {
        v.e[k] = 1;
        v.m[k] = DecayFactor(shape.tau[k] * (shape.lengthScales[k] ? p.length : 1.0f));
    }
    const float metal = p.drum == Drum::Crash ? 2.3f : p.drum == Drum::Ride ? 1.9f : 1.6f;
    // Set for every drum, but only the hats, crash and ride read these increments, through Metal.
    // The crash's lowest square is 205.3 * 2.3, about 472 Hz, at tune 1.
    for (int k = 0; k < 6; ++k) v.dt[k] = kMetalHz[k] * metal * tune / kSampleRate;
    // Filters are tuned once here, as a drum's corners do not move while it sounds. Snare, crash
    // and ride keep fixed corners; those of the clap, hats, rim and shaker follow the note.
    switch (p.drum) {
        case Drum::Snare:
            v.filter.Set(1800, 0.6f), v.filter2.Set(7500, 0.7f);
            break;
        case Drum::Clap:
            v.filter.Set(1200 * tune, 1.4f);
            break;
        case Drum::ClosedHat:
        case Drum::OpenHat:
            v.filter.Set(7800 * tune, 0.8f), v.filter2.Set(10500 * tune, 0.9f);
            break;
        case Drum::Crash:
            v.filter.Set(4500, 0.7f), v.filter2.Set(3200, 3);
            break;
        case Drum::Ride:
            v.filter.Set(6000, 0.7f), v.filter2.Set(3200, 3);
            break;
        case Drum::Rim:
            v.filter.Set(2500 * tune, 3);
            break;
        case Drum::Shaker:
            v.filter.Set(6500 * tune, 1.2f);
            break;
        default:
            break;
    }
}

}  // namespace

void StartVoice(VoiceState& v, const Patch& patch, float pitch, float velocity, int64_t gate,
                uint32_t seed) {
    // Clears everything an earlier note left behind, including filter memory and the sample clock,
    // so a VoiceState can be used again.
    v = VoiceState{};
    v.pitch = pitch;
    v.velocity = velocity;
    v.gate = gate;
    v.noise = Noise(seed);
    // Free-running oscillators: each note starts its unison copies at scattered phases.
    for (int u = 0; u < VoiceState::kMaxUnison; ++u)
        v.phase[u] = patch.unison > 1 ? HashUnit(seed * 31 + u) : 0.0f;
    if (patch.drum != Drum::None) {
        StartDrum(v, patch);
        // The factors below serve Control, which drums never reach.
        return;
    }
    v.pitchStep = ControlDecay(patch.pitchDropTime);
    v.filterStep = ControlDecay(patch.filterDecay);
    v.fmStep = ControlDecay(patch.fmDecay);
}

// Overwrites out rather than adding to it, so mixing several voices is left to the caller. Each
// call carries on at the sample where the last one stopped.
void RenderVoice(VoiceState& v, const Patch& patch, float* out, int count) {
    if (patch.drum != Drum::None)
        RenderDrum(v, patch, out, count);
    else
        RenderSynth(v, patch, out, count);
}

// For a pitched voice this is the time after the gate: a release of 0.2 seconds gives one second.
// For a drum it covers the envelopes from their start: a kick of length 1 needs 5.2 * 0.32, about
// 1.66 seconds.
int64_t TailFrames(const Patch& patch) {
    float seconds;
    if (patch.drum == Drum::None) {
        seconds = 5 * patch.release;  // about -43 dB, where the note fades out
    } else {
        // Until the longest envelope has fallen about 45 dB.
        const DrumShape shape = ShapeOf(patch.drum);
        // A floor for drums whose envelopes are all very short.
        seconds = 0.03f;
        for (int k = 0; k < 3; ++k)
            seconds =
                std::max(seconds, 5.2f * shape.tau[k] * (shape.lengthScales[k] ? patch.length : 1));
    }
    return static_cast<int64_t>(seconds * kSampleRate) + 1;
}

}  // namespace vornix
