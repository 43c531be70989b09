/*
 * Turns short text patterns into a Score: instruments plus notes timed in frames. Hits, Line,
 * Harmony, Bass, Arp and Chords read text laid out in sixteenth steps, take pitches from note
 * names or from a Progression made by Prog, and hand each result to Note, which converts steps to
 * frames and appends to score_. Instruments must be added before the notes that name them by
 * index. Build comes last and once: it applies the small-speaker mix to score_ itself, so a second
 * call would scale the gains again.
 */
#include "audio/MusicScore.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>

namespace vornix {
namespace {

// Intervals are semitones above the root. Only the first count slots are valid; reading the zeros
// after them would double the root.
struct Quality {
    std::string_view name;
    int count;
    int intervals[5];
};

// Longest names first so "m7" is not read as "m".
constexpr Quality kQualities[] = {
    {"maj9", 5, {0, 4, 7, 11, 14}},
    {"maj7", 4, {0, 4, 7, 11}},
    {"madd9", 4, {0, 3, 7, 14}},
    {"7sus4", 4, {0, 5, 7, 10}},
    {"add9", 4, {0, 4, 7, 14}},
    {"sus2", 3, {0, 2, 7}},
    {"sus4", 3, {0, 5, 7}},
    {"dim", 3, {0, 3, 6}},
    {"aug", 3, {0, 4, 8}},
    {"m7", 4, {0, 3, 7, 10}},
    {"m9", 5, {0, 3, 7, 10, 14}},
    {"m6", 4, {0, 3, 7, 9}},
    {"7", 4, {0, 4, 7, 10}},
    {"9", 5, {0, 4, 7, 10, 14}},
    {"6", 4, {0, 4, 7, 9}},
    {"5", 2, {0, 7}},
    {"m", 3, {0, 3, 7}},
    {"", 3, {0, 4, 7}},
};

// Semitones above C for a natural note in either letter case; -1 tells the parsers that this is no
// note.
int PitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
    }
    return -1;
}

// Root and the rest of a name such as "F#m7" -> (6, "m7").
int ParseRoot(std::string_view& s) {
    if (s.empty()) return -1;
    int pc = PitchClass(s[0]);
    if (pc < 0) return -1;
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '#')
        pc += 1, s.remove_prefix(1);
    else if (!s.empty() && s[0] == 'b')
        pc += 11, s.remove_prefix(1);
    // A flat adds 11 instead of taking 1 away, so the sum never goes negative: Cb is 0 + 11 = 11,
    // and Bb is 11 + 11 = 22, which wraps to 10.
    return pc % 12;
}

// Unlike plain %, the result is never negative for a positive n: Mod(-3, 12) goes from -3 to 9.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

}  // namespace

// The tokens are views into the text, which must outlive them. A run of white space and bar marks
// counts as one separator, and none at the ends yields an empty token.
std::vector<std::string_view> PatternTokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|'))
            ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
               text[j] != '|')
            ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Each character left over is one sixteenth step. Only spaces, bar marks and newlines are dropped;
// a tab would count as a step.
std::string PatternSteps(std::string_view pattern) {
    std::string out;
    for (char c : pattern)
        if (c != ' ' && c != '|' && c != '\n') out += c;
    return out;
}

// What follows the root must equal a quality name in full, and an empty rest means a major chord.
// Bb7 gives root 10 with 0, 4, 7, 10; an unknown ending such as Cm11 gives nothing.
std::optional<Chord> ReadChord(std::string_view symbol) {
    std::string_view rest = symbol;
    const int root = ParseRoot(rest);
    if (root < 0) return std::nullopt;
    for (const Quality& q : kQualities)
        if (rest == q.name)
            return Chord{root, std::vector<int>(q.intervals, q.intervals + q.count)};
    return std::nullopt;
}

// A bad symbol stops a build that has asserts on; without them it is played as C major.
Chord ParseChord(std::string_view symbol) {
    const std::optional<Chord> chord = ReadChord(symbol);
    assert(chord && "chord symbols are a note letter and a known quality");
    return chord ? *chord : Chord{0, {0, 4, 7}};
}

int ParsePitchClass(std::string_view name) {
    std::string_view rest = name;
    const int pc = ParseRoot(rest);
    // Anything left after the accidental makes the name invalid, so C#4 is refused here although
    // ParseNote accepts it.
    return rest.empty() ? pc : -1;
}

// Needs at least one octave digit after the letter and accidental, otherwise the result is -1. A4
// gives (4 + 1) * 12 + 9 = 69, on the scale where C4 is 60.
int ParseNote(std::string_view name) {
    std::string_view rest = name;
    const int pc = ParseRoot(rest);
    if (pc < 0 || rest.empty()) return -1;
    int octave = 0;
    for (char c : rest) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        octave = octave * 10 + (c - '0');
    }
    // Accidentals may cross the octave: B#3 is C4, Cb4 is B3.
    const int letter = PitchClass(name[0]);
    const int shift = pc - letter;  // -1, 0, 1 or 11 for a flat on C
    // Cb4 has letter 0 and pitch class 11, so the shift of 11 becomes -1 and the note is 60 - 1 =
    // 59.
    const int semis = shift == 11 ? -1 : shift;
    return (octave + 1) * 12 + letter + semis;
}

ScoreBuilder::ScoreBuilder(std::string name, double bpm, int bars) {
    score_.name = std::move(name);
    score_.bpm = bpm;
    // A sixteenth rounded to a multiple of 4 frames (the reverb runs at a quarter of the rate).
    const double frames = 44100.0 * 60.0 / bpm / 4.0;
    // At 120 bpm a sixteenth is 5512.5 frames; a quarter of that, 1378.125, rounds to 1378 and
    // gives 5512. The tempo moves by a hair, but all steps are equally long.
    score_.stepFrames = 4 * static_cast<int>(std::lround(frames / 4.0));
    score_.steps = bars * 16;
}

int ScoreBuilder::Add(const Instrument& instrument) {
    score_.instruments.push_back(instrument);
    return static_cast<int>(score_.instruments.size()) - 1;
}

// Needs the complete note list, because a synth instrument counts as bass by the mean pitch of its
// notes. Kicks are told by their drum type, and other drums are only widened.
void MixForSmallSpeakers(Score& score) {
    // Phone and laptop speakers give next to nothing below about 150 Hz: the bass and the kick
    // are taken down and the bass is driven, so its harmonics carry the line; the rest is
    // spread wider, the lows stay in the centre.
    const size_t count = score.instruments.size();
    std::vector<double> pitchSum(count, 0);
    std::vector<int> notes(count, 0);
    for (const NoteEvent& n : score.notes) {
        pitchSum[static_cast<size_t>(n.instrument)] += n.pitch;
        ++notes[static_cast<size_t>(n.instrument)];
    }
    std::vector<bool> low(count, false), lift(count, false);
    for (size_t i = 0; i < count; ++i) {
        Instrument& inst = score.instruments[i];
        Patch& p = inst.patch;
        if (p.drum == Drum::Kick || p.drum == Drum::ChipKick) {
            low[i] = true;
            inst.gain *= kSmallSpeakerKick;
        } else if (p.drum == Drum::None && notes[i] > 0 &&
                   pitchSum[i] / notes[i] < kSmallSpeakerBassPitch) {
            low[i] = true;
            // A sub line an octave up: at its own pitch a small speaker plays none of it.
            lift[i] = pitchSum[i] / notes[i] < kSmallSpeakerSubPitch;
            inst.gain *= kSmallSpeakerBass;
            // The sub sine lies an octave below the note, so it gives way to the overtones that
            // drive adds. Drive is raised to at least 0.35 and never lowered. It acts before the
            // filter, so a low-pass is opened further to let those overtones out.
            p.subLevel *= 0.4f;
            p.drive = std::max(p.drive, 0.35f);
            if (p.filter == FilterMode::Low) p.cutoff *= 1.6f;
        }
    }
    // The octave lift applies to the whole instrument, so its line keeps its intervals. Low
    // instruments keep the pan they were given.
    for (NoteEvent& n : score.notes) {
        const auto i = static_cast<size_t>(n.instrument);
        if (lift[i]) n.pitch += 12;
        if (!low[i]) n.pan = std::clamp(n.pan * kSmallSpeakerWidth, -0.95f, 0.95f);
    }
}

Score ScoreBuilder::Build() {
    // A stable sort keeps notes that start together in the order they were added.
    std::stable_sort(score_.notes.begin(), score_.notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    MixForSmallSpeakers(score_);
    return score_;
}

// Odd steps are delayed by the swing fraction of a step. With 5512 frames a step and a swing of
// 0.2, step 3 starts at 16536 + 1102 = 17638, while step 4 stays at 22048.
int64_t ScoreBuilder::StepStart(int step) const {
    const int64_t base = static_cast<int64_t>(step) * score_.stepFrames;
    return step % 2 ? base + static_cast<int64_t>(swing_ * score_.stepFrames) : base;
}

void ScoreBuilder::Note(int instrument, int step, int steps, float pitch, float velocity,
                        float pan) {
    assert(instrument >= 0 && instrument < static_cast<int>(score_.instruments.size()));
    assert(step >= 0 && step < score_.steps && "notes must lie inside the loop");
    const Instrument& inst = score_.instruments[instrument];
    NoteEvent e;
    e.start = StepStart(step);
    // The end is swung as well, so a note reaches exactly to the start of the step after it. Only
    // the start has to lie inside the loop; the end may pass it.
    const int64_t end = StepStart(step + steps);
    // At least one frame, even when the length or the instrument's gate comes to zero.
    e.gate = std::max<int64_t>(1, static_cast<int64_t>((end - e.start) * inst.gate));
    e.instrument = instrument;
    e.pitch = pitch;
    // A touch of variation so repeated hits do not sound stamped out.
    const float jitter =
        0.95f + 0.1f * dsp::HashUnit(static_cast<uint32_t>(step * 131 + instrument * 7919));
    e.velocity = velocity * jitter;
    e.pan = pan;
    // The pitch is part of the seed, so the notes of a chord differ here, while their velocity
    // jitter, taken from step and instrument alone, is the same.
    e.seed = dsp::Hash(static_cast<uint32_t>(step * 7919 + instrument * 131 + pitch * 17));
    score_.notes.push_back(e);
}

// The pattern repeats over all the bars, whatever its length: "x..." hits every beat, while "x.."
// hits steps 0, 3, 6 and so on, and shifts against the bar line. Characters without a velocity are
// rests.
void ScoreBuilder::Hits(int instrument, int bar, int bars, std::string_view pattern, float pitch) {
    const std::string steps = PatternSteps(pattern);
    assert(!steps.empty());
    const float pan = score_.instruments[instrument].pan;
    for (int s = 0; s < bars * 16; ++s) {
        const char c = steps[s % steps.size()];
        const float velocity = c == 'X'   ? 1.0f
                               : c == 'x' ? 0.8f
                               : c == 'o' ? 0.6f
                               : c == 'g' ? 0.38f
                                          : 0.0f;
        if (velocity > 0) Note(instrument, Bar(bar) + s, 1, pitch, velocity, pan);
    }
}

void ScoreBuilder::Line(int instrument, int bar, std::string_view tokens, int transpose) {
    Line(instrument, bar, tokens, transpose, 0, 0);
}

// Degrees are steps of the major scale on tonic, not semitones: 2 puts a third above each note,
// major or minor as the scale has it.
void ScoreBuilder::Harmony(int instrument, int bar, std::string_view tokens, int degrees,
                           int tonic) {
    Line(instrument, bar, tokens, 0, degrees, tonic);
}

// A token is a note, '-' or '.', then optionally a colon and a length in steps, then '!' or '?'
// for loud or soft. The mark has to come last: "C4:2!" works, but in "C4!:2" the mark would be
// taken for part of the note name.
void ScoreBuilder::Line(int instrument, int bar, std::string_view tokens, int transpose,
                        int degrees, int tonic) {
    constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    // Moves a note along the scale; a note outside the scale moves from the degree below it.
    auto shift = [&](int note) {
        if (degrees == 0) return note;
        const int rel = note - tonic;
        // Rounds down for notes below the tonic too: -1 gives octave -1 and pitch class 11.
        const int octave = (rel >= 0 ? rel : rel - 11) / 12;
        const int pc = rel - 12 * octave;
        int degree = 0;
        for (int d = 0; d < 7; ++d)
            if (kMajor[d] <= pc) degree = d;
        const int chromatic = pc - kMajor[degree];
        // With tonic 60 and 2 degrees, E4 (64) is degree 2, the target is 4, and the result is 60
        // + 7 = 67. One degree down from 60 gives target -1, which becomes degree 6 an octave
        // lower: 60 - 12 + 11 = 59.
        const int target = degree + degrees;
        const int targetOctave = (target >= 0 ? target : target - 6) / 7;
        return tonic + 12 * (octave + targetOctave) + kMajor[target - 7 * targetOctave] + chromatic;
    };
    const float pan = score_.instruments[instrument].pan;
    int step = Bar(bar);
    // A note is held back until the next note, rest or end of text, because following '-' tokens
    // may still lengthen it. A noteStep of -1 means none is waiting.
    int noteStep = -1, noteSteps = 0, notePitch = 0;
    float noteVelocity = 0.8f;
    auto flush = [&] {
        if (noteStep >= 0)
            Note(instrument, noteStep, noteSteps, static_cast<float>(shift(notePitch) + transpose),
                 noteVelocity, pan);
        noteStep = -1;
    };
    for (std::string_view t : PatternTokens(tokens)) {
        float velocity = 0.8f;
        while (!t.empty() && (t.back() == '!' || t.back() == '?')) {
            velocity = t.back() == '!' ? 1.0f : 0.55f;
            t.remove_suffix(1);
        }
        int length = 1;
        if (const size_t colon = t.find(':'); colon != std::string_view::npos) {
            length = std::stoi(std::string(t.substr(colon + 1)));
            t = t.substr(0, colon);
        }
        if (t == "-") {
            // After a rest no note is waiting, so the added length has no effect and '-' just lets
            // time pass.
            noteSteps += length;
        } else if (t == ".") {
            flush();
        } else {
            flush();
            const int pitch = ParseNote(t);
            assert(pitch >= 0 && "melody tokens are notes, '-' or '.'");
            noteStep = step;
            noteSteps = length;
            notePitch = pitch;
            noteVelocity = velocity;
        }
        step += length;
    }
    // The last note has no token after it to write it out.
    flush();
}

// Lengths are in beats here, not steps, and default to a whole bar. "C G:2 F:2" gives spans at
// steps 0, 16 and 24, lasting 16, 8 and 8.
Progression ScoreBuilder::Prog(std::string_view symbols) {
    Progression prog;
    int step = 0;
    for (std::string_view t : PatternTokens(symbols)) {
        int beats = 4;
        if (const size_t colon = t.find(':'); colon != std::string_view::npos) {
            beats = std::stoi(std::string(t.substr(colon + 1)));
            t = t.substr(0, colon);
        }
        prog.push_back(ChordSpan{step, beats * 4, ParseChord(t)});
        step += beats * 4;
    }
    return prog;
}

// Works because Prog lays its spans end to end from step 0.
int ScoreBuilder::Length(const Progression& prog) {
    return prog.empty() ? 0 : prog.back().step + prog.back().steps;
}

// A span includes its first step but not its end. A step beyond the last span gets the last chord,
// so the progression must not be empty; callers that loop up to Length never get here with an
// empty one.
const Chord& ScoreBuilder::ChordAt(const Progression& prog, int step) const {
    for (const ChordSpan& span : prog)
        if (step >= span.step && step < span.step + span.steps) return span.chord;
    return prog.back().chord;
}

// Letters choose a chord tone and a capital plays it louder; any other character plays the root.
// For Am at octave 2, 'T' is 36 + 9 + 3 = 48 at full velocity. The pattern needs at least one
// step, because it is indexed modulo its length.
void ScoreBuilder::Bass(int instrument, int bar, const Progression& prog, std::string_view pattern,
                        int octave) {
    const std::string steps = PatternSteps(pattern);
    const int length = Length(prog);
    const float pan = score_.instruments[instrument].pan;
    for (int s = 0; s < length; ++s) {
        const char c = steps[s % steps.size()];
        if (c == '-' || c == '.') continue;
        const Chord& chord = ChordAt(prog, s);
        int offset = 0;
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'o':
                offset = 12;
                break;
            case 'f':
                offset = 7;
                break;
            case 'l':
                offset = -5;
                break;
            case 't':
                // The second chord tone, which is not always a third: a sus4 chord gives 5 and a
                // power chord 7.
                offset = chord.intervals.size() > 1 ? chord.intervals[1] : 4;
                break;
            case 's': {
                // A chord without a seventh of its own gets the minor one.
                offset = 10;
                for (int i : chord.intervals)
                    if (i == 10 || i == 11) offset = i;
                break;
            }
            default:
                offset = 0;
                break;
        }
        // Dashes are counted across the pattern's repeat, so one at its start lengthens the last
        // note of the round before. A held note keeps its pitch even if the chord changes beneath
        // it.
        int held = 1;
        while (s + held < length && steps[(s + held) % steps.size()] == '-') ++held;
        const float velocity = std::isupper(static_cast<unsigned char>(c)) ? 1.0f : 0.8f;
        Note(instrument, Bar(bar) + s, held,
             static_cast<float>((octave + 1) * 12 + chord.root + offset), velocity, pan);
    }
}

void ScoreBuilder::Arp(int instrument, int bar, const Progression& prog, std::string_view pattern,
                       int lowest) {
    const std::string steps = PatternSteps(pattern);
    const int length = Length(prog);
    const Instrument& inst = score_.instruments[instrument];
    for (int s = 0; s < length; ++s) {
        const char c = steps[s % steps.size()];
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        const Chord& chord = ChordAt(prog, s);
        std::vector<int> tones;
        // Starts an octave low because root plus interval can climb past lowest: for Am from 60, A
        // at 57 is dropped but C at 60 and E at 64 stay, so digit 0 plays C.
        for (int k = -1; k < 4; ++k)
            for (int i : chord.intervals) {
                const int note = 12 * (lowest / 12 + k) + chord.root + i;
                if (note >= lowest) tones.push_back(note);
            }
        std::sort(tones.begin(), tones.end());
        tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
        // A digit beyond the available tones plays the highest: C5 from 60 has eight tones, so 8
        // and 9 both play the one at index 7.
        const int index = std::min<int>(c - '0', static_cast<int>(tones.size()) - 1);
        int held = 1;
        while (s + held < length && steps[(s + held) % steps.size()] == '-') ++held;
        // The pan sways gently with the arpeggio's height.
        const float pan = inst.pan + inst.spread * (index % 2 ? 0.5f : -0.5f);
        Note(instrument, Bar(bar) + s, held, static_cast<float>(tones[index]), 0.8f, pan);
    }
}

void ScoreBuilder::Chords(int instrument, int bar, const Progression& prog,
                          std::string_view pattern, int centre) {
    const Instrument& inst = score_.instruments[instrument];
    auto strike = [&](int s, int held, float velocity) {
        const Chord& chord = ChordAt(prog, s);
        std::vector<int> notes;
        for (int i : chord.intervals) {
            // Folds each tone into the octave from centre - 6 to centre + 5, which keeps
            // successive chords close together. Around 60, C becomes 55, 60, 64 and G becomes 55,
            // 59, 62.
            const int low = centre - 6;
            notes.push_back(low + Mod(chord.root + i - low, 12));
        }
        std::sort(notes.begin(), notes.end());
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
        const int count = static_cast<int>(notes.size());
        for (int i = 0; i < count; ++i) {
            // Spreads the tones evenly from -1 for the lowest to 1 for the highest; a lone tone
            // stays in the middle, which also avoids dividing by zero.
            const float side = count == 1 ? 0.0f : 2.0f * i / (count - 1) - 1.0f;
            Note(instrument, Bar(bar) + s, held, static_cast<float>(notes[i]), velocity,
                 inst.pan + inst.spread * side);
        }
    };
    const int length = Length(prog);
    // Without a pattern each chord is struck once and held for its whole span.
    if (pattern.empty()) {
        for (const ChordSpan& span : prog) strike(span.step, span.steps, 0.8f);
        return;
    }
    const std::string steps = PatternSteps(pattern);
    for (int s = 0; s < length; ++s) {
        const char c = steps[s % steps.size()];
        if (c != 'x' && c != 'X') continue;
        int held = 1;
        while (s + held < length && steps[(s + held) % steps.size()] == '-') ++held;
        // The chord is looked up at the strike, so dashes running into the next span go on holding
        // the old one.
        strike(s, held, c == 'X' ? 1.0f : 0.8f);
    }
}

}  // namespace vornix
