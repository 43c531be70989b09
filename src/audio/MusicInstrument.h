#pragma once
// The instruments the music is played on: a subtractive/FM synth voice and a set of synthesized
// drums. A voice renders sample by sample from its note's start, so its output at any sample
// depends only on the note, never on how the rendering was split into pieces.
#include <cstdint>

#include "audio/SynthDsp.h"

namespace vornix {

enum class Wave : uint8_t { None, Sine, Triangle, Saw, Square, Pulse, Noise };
enum class FilterMode : uint8_t { None, Low, Band, High };
enum class Drum : uint8_t {
    None,
    Kick,
    Snare,
    Clap,
    ClosedHat,
    OpenHat,
    Tom,
    Crash,
    Ride,
    Rim,
    Shaker,
    ChipKick,
    ChipSnare,
    ChipHat,
};

struct Patch {
    Drum drum = Drum::None;  // a drum ignores the synth fields below except `length`

    Wave wave = Wave::Saw;
    float pulseWidth = 0.5f;
    int unison = 1;    // copies of the first oscillator, spread over `detune` cents
    float detune = 0;  // cents, also the second oscillator's detune
    Wave wave2 = Wave::None;
    float osc2Semis = 0;
    float osc2Level = 0.5f;
    float subLevel = 0;  // sine an octave below
    float noiseLevel = 0;
    // With fmIndex > 0 the first oscillator is a sine phase-modulated by a sine at fmRatio.
    float fmRatio = 0, fmIndex = 0, fmDecay = 0.3f, fmSustain = 0.2f;
    float pitchDrop = 0, pitchDropTime = 0.04f;  // semitones above the note at onset
    float vibrato = 0, vibratoRate = 5.5f, vibratoDelay = 0.25f;  // semitones

    FilterMode filter = FilterMode::Low;
    float cutoff = 2000, resonance = 0.7f;
    float filterEnv = 0;  // octaves added at onset, decaying to filterSustain of it
    float filterDecay = 0.2f, filterSustain = 0, keyTrack = 0.5f;

    float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.1f;
    float drive = 0;  // pre-filter saturation
    float level = 1;
    float length = 1;  // drums: scales their decay
};

struct VoiceState {
    int64_t n = 0;  // samples rendered since the note started
    float pitch = 60, velocity = 1;
    int64_t gate = 0;  // samples the key is held

    static constexpr int kMaxUnison = 7;
    float phase[kMaxUnison] = {};
    float phase2 = 0, subPhase = 0, modPhase = 0;
    float dt[kMaxUnison] = {};
    float dt2 = 0, subDt = 0, modDt = 0, fmAmount = 0;
    // Control-rate envelopes, stepped every control interval.
    float pitchEnv = 1, filterEnv = 1, fmEnv = 1;
    float pitchStep = 1, filterStep = 1, fmStep = 1;  // their factors per interval
    float lastOctaves = 1e9f;
    float env = 0;
    float dcIn = 0, dcOut = 0;  // blocks the offset that drive puts on lopsided waves
    dsp::Svf filter, filter2;
    dsp::Noise noise;
    // Drums: decaying envelopes and their per-sample factors, set when the voice starts.
    float e[3] = {}, m[3] = {};
    float held = 0;  // a chip drum's held noise value
};

void StartVoice(VoiceState& v, const Patch& patch, float pitch, float velocity, int64_t gate,
                uint32_t seed);
// Writes `count` mono samples and advances the voice.
void RenderVoice(VoiceState& v, const Patch& patch, float* out, int count);
// How long a voice keeps sounding after its key is released (or, for drums, after the hit).
int64_t TailFrames(const Patch& patch);

}  // namespace vornix
