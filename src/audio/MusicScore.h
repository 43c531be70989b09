#pragma once
// A piece of music as data: its instruments and every note of one loop, plus the builder the
// tracks are written with. Patterns are short strings, one character or token per sixteenth:
//   hits   "x...x...x..gx..."   x hit, X accent, g ghost, . rest ('|' and spaces are ignored)
//   lines  "A4:4 C5:2 . D5 - E5!"   note[:steps] (default one step), - holds, . rests,
//          ! accents, ? softens
//   chords "Am F C:2 G:2"      one chord per bar, or for :beats
//   bass   "r..r..o.f...r-t."  r root, o octave up, f fifth, t third, s seventh, l fifth below
//   arps   "0123 2130"          chord tones counted upwards over the octaves
//   stabs  "x.x-"               x strikes the chord, - holds it
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/MusicInstrument.h"

namespace vornix {

struct Instrument {
    Patch patch;
    float gain = 1;
    float pan = 0;     // -1 left .. 1 right
    float spread = 0;  // chord notes fan out this far around `pan`
    float reverb = 0;  // send levels
    float delay = 0;
    float gate = 0.92f;  // share of a note's steps the key is held
    // A note is cut short by the next note of its own instrument (mono) or of any instrument in
    // the same choke group, as a closed hi-hat silences an open one.
    bool mono = false;
    int choke = 0;
};

struct NoteEvent {
    int64_t start = 0;  // frame inside the loop
    int64_t gate = 0;   // frames held
    int instrument = 0;
    float pitch = 60;  // MIDI note number
    float velocity = 0.8f;
    float pan = 0;
    uint32_t seed = 0;  // varies the noise of each hit
};

struct Score {
    std::string name;
    double bpm = 120;
    int stepFrames = 0;  // one sixteenth; a multiple of 4
    int steps = 0;       // the loop's length
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;
    float gain = 1;
    int delaySteps = 3;  // echo time
    int delayTaps = 3;
    float delayFeedback = 0.45f;
    float reverbTime = 1.4f;  // seconds to fall 60 dB
    float reverbDamping = 0.35f;
    float reverbLevel = 0.35f;

    int64_t Frames() const { return static_cast<int64_t>(steps) * stepFrames; }
};

struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
};

struct ChordSpan {
    int step = 0;  // from the start of the progression
    int steps = 16;
    Chord chord;
};
using Progression = std::vector<ChordSpan>;

// The mix every track gets when it is built (ScoreBuilder::Build), for phone and laptop speakers:
// kicks and bass instruments (notes below kSmallSpeakerBassPitch on average) turned down, the
// bass driven and opened up so its harmonics carry it (a sub line also an octave up), everything
// else panned wider.
inline constexpr float kSmallSpeakerKick = 0.5f;
inline constexpr float kSmallSpeakerBass = 0.45f;
inline constexpr float kSmallSpeakerBassPitch = 50;  // D3, about 147 Hz
inline constexpr float kSmallSpeakerSubPitch = 36;   // C2, 65 Hz: such lines go up an octave
inline constexpr float kSmallSpeakerWidth = 1.7f;
void MixForSmallSpeakers(Score& score);

Chord ParseChord(std::string_view symbol);
// Absent for anything that is not a note letter followed by a known quality ("F#m7", "Bb").
std::optional<Chord> ReadChord(std::string_view symbol);
// "C" 0, "F#" 6, "Bb" 10; -1 for anything else.
int ParsePitchClass(std::string_view name);
// Parses "A4", "F#3", "Bb5"; -1 for anything else.
int ParseNote(std::string_view name);
// A line's or progression's tokens, split at spaces and bar lines.
std::vector<std::string_view> PatternTokens(std::string_view text);
// A pattern's step characters, without the spaces and bar lines that only help reading.
std::string PatternSteps(std::string_view pattern);

class ScoreBuilder {
public:
    ScoreBuilder(std::string name, double bpm, int bars);

    int Add(const Instrument& instrument);
    void SetSwing(float amount) { swing_ = amount; }  // share of a step the off-beats lag
    Score& Edit() { return score_; }
    Score Build();

    int Bar(int bar) const { return bar * 16; }
    // Each writes its pattern at `bar`, repeated to fill `bars` bars.
    void Hits(int instrument, int bar, int bars, std::string_view pattern, float pitch = 60);
    void Line(int instrument, int bar, std::string_view tokens, int transpose = 0);
    // The line moved by `degrees` steps of the major scale on `tonic` (a pitch class), for
    // harmonies in thirds and sixths that stay in the key.
    void Harmony(int instrument, int bar, std::string_view tokens, int degrees, int tonic);
    void Bass(int instrument, int bar, const Progression& prog, std::string_view pattern,
              int octave = 2);
    void Arp(int instrument, int bar, const Progression& prog, std::string_view pattern,
             int lowest = 60);
    // Chords voiced closely around `centre`; an empty pattern holds each chord for its span.
    void Chords(int instrument, int bar, const Progression& prog, std::string_view pattern = {},
                int centre = 62);
    void Note(int instrument, int step, int steps, float pitch, float velocity = 0.8f,
              float pan = 0);

    static Progression Prog(std::string_view symbols);
    static int Length(const Progression& prog);

private:
    int64_t StepStart(int step) const;
    const Chord& ChordAt(const Progression& prog, int step) const;

    void Line(int instrument, int bar, std::string_view tokens, int transpose, int degrees,
              int tonic);

    Score score_;
    float swing_ = 0;
};

}  // namespace vornix
