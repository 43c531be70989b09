/*
 * Composes the game's twelve background loops as note data; no sound is made here. ComposeTrack()
 * picks a track function, which adds its instruments to a ScoreBuilder, writes the parts as text
 * patterns placed by bar, sets the mix values and returns the built Score for the sequencer to
 * render. Add() hands back the index that later calls use, so an instrument comes before its
 * parts. The instrument functions return fresh presets, which a track may still adjust through
 * Edit(). Sections sit at absolute bar numbers, so resizing one means renumbering what follows and
 * the bar count given to the builder.
 */
#include "audio/MusicTracks.h"

#include <cassert>

namespace vornix {
namespace {

// ---- Instruments ---------------------------------------------------------------------------

Instrument DrumKit(Drum drum, float gain, float pan = 0, float reverb = 0.08f, float length = 1) {
    // The arguments are positional, so a caller who wants a longer drum has to spell out pan and
    // reverb as well, as the menu's snare does with 0, 0.45f, 1.3f. When the sequencer works out
    // how long a drum note lasts it takes the gate as 0, so a hit sounds for its patch's tail
    // unless the cut-off chosen below ends it sooner.
    Instrument i;
    i.patch.drum = drum;
    i.patch.length = length;
    i.gain = gain;
    i.pan = pan;
    i.reverb = reverb;
    // There are three ways for a hit to end. A non-zero choke id is shared between instruments, so
    // one member cuts another. mono without a choke gives the instrument a group of its own,
    // numbered 1000 plus its index, so choke ids have to stay below 1000. With neither, hits ring
    // over one another.
    switch (drum) {
        case Drum::ClosedHat:
        case Drum::OpenHat:
            // An open hat stops at the next hat of either kind, with a 256-frame fade. Two hits on
            // the same step do not cut each other, because the sequencer looks for a strictly
            // later start.
            i.choke = 1;
            break;
        case Drum::ChipSnare:
        case Drum::ChipHat:
            // In Level6 the snare falls on step 4 and the hat on steps 4 and 6: the first hat
            // sounds along with the snare, the second ends it, so the snare lasts two steps and
            // the fade at most.
            i.choke = 2;
            break;  // one noise channel, as on the old chips
        case Drum::Kick:
        case Drum::ChipKick:
        case Drum::Ride:
        case Drum::Shaker:
            // These cut only their own earlier hit. Without it the tails of a sixteenth-note
            // shaker or ride would pile up and raise the level.
            i.mono = true;
            break;
        default:
            // Snare, clap, tom, crash and rim hits overlap freely, so a crash on the first step of
            // a section rings on under whatever follows, and a snare roll builds up.
            break;
    }
    return i;
}

Instrument SubBass(float gain = 0.55f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Sine;
    p.wave2 = Wave::Triangle;
    p.osc2Level = 0.25f;
    p.filter = FilterMode::Low;
    p.cutoff = 400;
    p.keyTrack = 0;
    p.attack = 0.006f, p.decay = 0.4f, p.sustain = 0.85f, p.release = 0.08f;
    i.gain = gain;
    i.mono = true;
    return i;
}

// The filter mode is not assigned here, so this preset relies on the default in Patch, as do the
// others that set a cutoff but no mode. Changing that default would alter them all at once.
Instrument PluckBass(float gain = 0.5f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.subLevel = 0.6f;
    p.cutoff = 240, p.resonance = 1.3f, p.filterEnv = 3.0f, p.filterDecay = 0.13f;
    p.keyTrack = 0.3f;
    p.attack = 0.002f, p.decay = 0.3f, p.sustain = 0.6f, p.release = 0.06f;
    i.gain = gain;
    i.mono = true;
    return i;
}

// The one bass preset that sets an echo send. The sequencer multiplies the send by the
// instrument's gain, so at the default 0.42 the echo gets 0.42 * 0.12, about 0.05 of the voice; a
// caller who lowers the gain lowers the echo with it.
Instrument AcidBass(float gain = 0.42f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.cutoff = 230, p.resonance = 7, p.filterEnv = 3.6f, p.filterDecay = 0.13f;
    p.keyTrack = 0.4f;
    p.drive = 0.5f;
    p.attack = 0.002f, p.decay = 0.25f, p.sustain = 0.75f, p.release = 0.04f;
    i.gain = gain;
    i.delay = 0.12f;
    i.gate = 0.7f;
    i.mono = true;
    return i;
}

// Four detuned saws over a sub. Mono matters more here than on the plainer basses: two overlapping
// notes would put eight detuned saws in the low end together.
Instrument ReeseBass(float gain = 0.4f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 4, p.detune = 24;
    p.subLevel = 0.7f;
    p.cutoff = 480, p.resonance = 0.9f, p.filterEnv = 1.2f, p.filterDecay = 0.5f;
    p.filterSustain = 0.25f, p.keyTrack = 0.2f;
    p.drive = 0.7f;
    p.attack = 0.01f, p.decay = 0.5f, p.sustain = 0.9f, p.release = 0.12f;
    i.gain = gain;
    i.mono = true;
    return i;
}

// The short filter decay (0.08 s) and the 0.75 gate give clipped, separate notes, which is what
// Level3's busy two-bar line needs to stay readable.
Instrument FunkBass(float gain = 0.5f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Pulse, p.pulseWidth = 0.3f, p.osc2Level = 0.5f;
    p.subLevel = 0.5f;
    p.cutoff = 330, p.resonance = 1.8f, p.filterEnv = 3.2f, p.filterDecay = 0.08f;
    p.filterSustain = 0.1f, p.keyTrack = 0.3f;
    p.drive = 0.35f;
    p.attack = 0.001f, p.decay = 0.22f, p.sustain = 0.55f, p.release = 0.04f;
    i.gain = gain;
    i.gate = 0.75f;
    i.mono = true;
    return i;
}

// The heaviest drive of the bass presets. Level21 borrows this one and turns the drive down to
// 0.3, so a change to the other values here reaches both tracks.
Instrument RockBass(float gain = 0.45f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Square, p.osc2Level = 0.4f, p.detune = 7;
    p.subLevel = 0.4f;
    p.cutoff = 700, p.resonance = 0.9f, p.filterEnv = 1.2f, p.filterDecay = 0.1f;
    p.filterSustain = 0.3f, p.keyTrack = 0.3f;
    p.drive = 0.8f;
    p.attack = 0.002f, p.decay = 0.2f, p.sustain = 0.8f, p.release = 0.05f;
    i.gain = gain;
    i.gate = 0.8f;
    i.mono = true;
    return i;
}

// Full sustain and no filter leave the bare triangle for as long as the note is held, so the decay
// time has nothing to fall to and changing it makes no difference.
Instrument TriangleBass(float gain = 0.6f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Triangle;
    p.filter = FilterMode::None;
    p.attack = 0.001f, p.decay = 0.1f, p.sustain = 1, p.release = 0.02f;
    i.gain = gain;
    i.gate = 0.85f;
    i.mono = true;
    return i;
}

// Left polyphonic, because it plays chords: the 0.45 s release of one chord overlaps the 0.35 s
// attack of the next and hides the change. GatedSaw() is built on this preset, so edits here carry
// over to it.
Instrument SuperPad(float gain = 0.1f, float cutoff = 1800) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 3, p.detune = 22;
    p.cutoff = cutoff, p.resonance = 0.7f, p.keyTrack = 0.3f;
    p.attack = 0.35f, p.decay = 1.0f, p.sustain = 0.85f, p.release = 0.45f;
    i.gain = gain;
    i.spread = 0.7f;
    i.reverb = 0.5f;
    i.gate = 1.0f;
    return i;
}

// The slowest attack and release of the presets, 0.7 s each, so it suits chords held for a bar; on
// short strokes it would hardly open before being let go.
Instrument WarmPad(float gain = 0.12f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 3, p.detune = 14;
    p.wave2 = Wave::Triangle, p.osc2Semis = 12, p.osc2Level = 0.35f;
    p.cutoff = 850, p.resonance = 0.8f, p.keyTrack = 0.2f;
    p.filterEnv = 0.5f, p.filterDecay = 1.5f, p.filterSustain = 0.3f;
    p.attack = 0.7f, p.decay = 1.0f, p.sustain = 0.9f, p.release = 0.7f;
    i.gain = gain;
    i.spread = 0.6f;
    i.reverb = 0.6f;
    i.gate = 1.0f;
    return i;
}

// The 0.18 s attack is meant for held chords. Level21 also wants it for a sixteenth-note figure
// and shortens the envelope on its own copy, leaving this preset as it is for its second string
// part.
Instrument Strings(float gain = 0.1f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 3, p.detune = 14;
    p.cutoff = 2600, p.resonance = 0.6f, p.keyTrack = 0.2f;
    p.vibrato = 0.07f, p.vibratoDelay = 0.2f, p.vibratoRate = 5;
    p.attack = 0.18f, p.decay = 0.6f, p.sustain = 0.9f, p.release = 0.4f;
    i.gain = gain;
    i.spread = 0.6f;
    i.reverb = 0.5f;
    i.gate = 1.0f;
    return i;
}

// Starts from SuperPad with a brighter cutoff and replaces the envelope, so that a chord can start
// and stop within a step. The unison, detune, resonance and spread are still SuperPad's; the gate
// drops from 1.0 to 0.6 and the reverb from 0.5 to 0.35.
Instrument GatedSaw(float gain = 0.09f) {
    Instrument i = SuperPad(gain, 2800);
    Patch& p = i.patch;
    p.attack = 0.003f, p.decay = 0.12f, p.sustain = 0.55f, p.release = 0.05f;
    p.filterEnv = 0.8f, p.filterDecay = 0.08f;
    i.gate = 0.6f;
    i.reverb = 0.35f;
    return i;
}

// With no sustain, a key held longer than the 1.6 s decay falls silent by itself, like a struck
// string. The modulator ratio of 1 keeps the partials harmonic, where Bell() uses 3.5 to put them
// off the harmonic series.
Instrument EPiano(float gain = 0.16f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Sine;
    p.fmRatio = 1, p.fmIndex = 1.1f, p.fmDecay = 0.5f, p.fmSustain = 0.12f;
    p.wave2 = Wave::Sine, p.osc2Semis = 12, p.osc2Level = 0.12f;
    p.filter = FilterMode::None;
    p.attack = 0.002f, p.decay = 1.6f, p.sustain = 0.0f, p.release = 0.2f;
    i.gain = gain;
    i.spread = 0.5f;
    i.reverb = 0.45f;
    i.gate = 1.0f;
    return i;
}

// Shares EPiano's structure but decays about three times as fast and is gated to 0.6, for offbeat
// stabs rather than held chords. The filter mode is given outright, unlike in the presets that
// lean on the default.
Instrument HousePiano(float gain = 0.14f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Sine;
    p.fmRatio = 1, p.fmIndex = 2.2f, p.fmDecay = 0.22f, p.fmSustain = 0.15f;
    p.wave2 = Wave::Saw, p.osc2Level = 0.12f;
    p.filter = FilterMode::Low, p.cutoff = 3500, p.keyTrack = 0.3f;
    p.attack = 0.001f, p.decay = 0.55f, p.sustain = 0.0f, p.release = 0.15f;
    i.gain = gain;
    i.spread = 0.5f;
    i.reverb = 0.3f;
    i.gate = 0.6f;
    return i;
}

// Sustain is zero and the decay 0.16 s, so the length written in a pattern matters little: a
// stroke is over soon after it starts, and close sixteenths stay apart.
Instrument Clav(float gain = 0.2f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Pulse, p.pulseWidth = 0.22f;
    p.filter = FilterMode::Band, p.cutoff = 1300, p.resonance = 2.2f;
    p.filterEnv = 1.5f, p.filterDecay = 0.07f, p.keyTrack = 0.5f;
    p.attack = 0.001f, p.decay = 0.16f, p.sustain = 0.0f, p.release = 0.05f;
    i.gain = gain;
    i.spread = 0.5f;
    i.pan = 0.25f;
    i.gate = 0.5f;
    return i;
}

// Holds its full level for as long as the chord lasts, with the vibrato running from the first
// moment since its delay is 0. Its releases are short, so chord changes are heard as clear steps.
Instrument Organ(float gain = 0.12f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Sine;
    p.wave2 = Wave::Square, p.osc2Semis = 12, p.osc2Level = 0.18f;
    p.subLevel = 0.5f;
    p.cutoff = 2400, p.keyTrack = 0.3f;
    p.vibrato = 0.05f, p.vibratoRate = 6.5f, p.vibratoDelay = 0;
    p.attack = 0.004f, p.decay = 0.1f, p.sustain = 1, p.release = 0.06f;
    i.gain = gain;
    i.spread = 0.5f;
    i.reverb = 0.25f;
    i.gate = 0.8f;
    return i;
}

// Leaves the gate at the default, and the tracks that use it for short stabs set their own: 0.5 in
// PoliceLevel1, 0.4 in Level18. It is polyphonic so that it can play chords, also where Level21
// takes a copy for its melody.
Instrument Brass(float gain = 0.1f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 3, p.detune = 10;
    p.cutoff = 800, p.resonance = 0.9f, p.filterEnv = 1.7f, p.filterDecay = 0.25f;
    p.filterSustain = 0.45f, p.keyTrack = 0.5f;
    p.attack = 0.03f, p.decay = 0.3f, p.sustain = 0.8f, p.release = 0.2f;
    i.gain = gain;
    i.spread = 0.5f;
    i.reverb = 0.35f;
    return i;
}

// Both sends follow the gain. At the menu's 0.34 the echo gets 0.34 * 0.35, about 0.12, and the
// reverb 0.34 * 0.3, about 0.10. Turning the lead down in the mix thus keeps its balance of dry
// and wet sound.
Instrument SawLead(float gain = 0.22f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Square, p.osc2Level = 0.4f, p.detune = 8;
    p.cutoff = 2600, p.resonance = 1.0f, p.filterEnv = 1.0f, p.filterDecay = 0.2f;
    p.filterSustain = 0.5f, p.keyTrack = 0.4f;
    p.vibrato = 0.15f, p.vibratoDelay = 0.25f;
    p.attack = 0.005f, p.decay = 0.3f, p.sustain = 0.8f, p.release = 0.15f;
    i.gain = gain;
    i.delay = 0.35f;
    i.reverb = 0.3f;
    i.mono = true;
    return i;
}

// The filter is off, so a track that wants a cutoff has to choose a filter mode as well, as
// Level18 does. The width sets the timbre: Level6 uses 0.25, 0.5 and 0.125 to tell three voices of
// this one preset apart.
Instrument SquareLead(float gain = 0.16f, float width = 0.25f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Pulse, p.pulseWidth = width;
    p.filter = FilterMode::None;
    p.vibrato = 0.2f, p.vibratoDelay = 0.18f, p.vibratoRate = 6;
    p.attack = 0.001f, p.decay = 0.1f, p.sustain = 0.85f, p.release = 0.03f;
    i.gain = gain;
    i.delay = 0.2f;
    i.reverb = 0.1f;
    i.gate = 0.85f;
    i.mono = true;
    return i;
}

// Mono matters with full drive and two saws: a bend-like line stays one voice, each note cutting
// the one before it after its scoop and vibrato.
Instrument GuitarLead(float gain = 0.17f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 2, p.detune = 9;
    p.drive = 1.0f;
    p.cutoff = 2400, p.resonance = 1.2f, p.keyTrack = 0.3f;
    p.pitchDrop = -0.6f, p.pitchDropTime = 0.03f;  // a little scoop into each note
    p.vibrato = 0.28f, p.vibratoDelay = 0.3f, p.vibratoRate = 5.5f;
    p.attack = 0.003f, p.decay = 0.4f, p.sustain = 0.9f, p.release = 0.2f;
    i.gain = gain;
    i.delay = 0.25f;
    i.reverb = 0.3f;
    i.pan = 0.1f;
    i.mono = true;
    return i;
}

// Not mono, so a stroke's release may run under the next one. The gate of 0.6 and the 0.07 s
// release keep that overlap small, which gives the repeated strokes their muted sound.
Instrument PowerChord(float gain = 0.13f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.unison = 2, p.detune = 12;
    p.drive = 1.0f;
    p.cutoff = 1900, p.resonance = 0.8f, p.filterEnv = 0.8f, p.filterDecay = 0.08f;
    p.filterSustain = 0.3f, p.keyTrack = 0.2f;
    p.attack = 0.002f, p.decay = 0.2f, p.sustain = 0.85f, p.release = 0.07f;
    i.gain = gain;
    i.spread = 0.8f;
    i.gate = 0.6f;
    return i;
}

// Polyphonic with a 0.6 s release, so successive notes of a tune ring into each other. That suits
// the slow lines of Level8 and LevelNight; a fast line would blur.
Instrument Bell(float gain = 0.14f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Sine;
    p.fmRatio = 3.5f, p.fmIndex = 1.5f, p.fmDecay = 0.25f, p.fmSustain = 0.05f;
    p.filter = FilterMode::None;
    p.attack = 0.001f, p.decay = 1.2f, p.sustain = 0.0f, p.release = 0.6f;
    i.gain = gain;
    i.delay = 0.35f;
    i.reverb = 0.5f;
    i.gate = 1.0f;
    return i;
}

// Also polyphonic: in an arpeggio the earlier notes keep decaying under the later ones and add up
// to the chord. Sustain is zero, so they die away without needing a cut.
Instrument Pluck(float gain = 0.12f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Square, p.osc2Level = 0.3f, p.detune = 6;
    p.cutoff = 650, p.resonance = 1.4f, p.filterEnv = 3.0f, p.filterDecay = 0.12f;
    p.keyTrack = 0.4f;
    p.attack = 0.001f, p.decay = 0.3f, p.sustain = 0.0f, p.release = 0.2f;
    i.gain = gain;
    i.spread = 0.6f;
    i.delay = 0.3f;
    i.reverb = 0.3f;
    return i;
}

// The band filter does the talking: its envelope sweeps from above and settles at a fifth of its
// depth, so repeated notes have to be restruck to bring the sweep back.
Instrument WahLead(float gain = 0.2f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Saw;
    p.filter = FilterMode::Band, p.cutoff = 650, p.resonance = 3;
    p.filterEnv = 2.2f, p.filterDecay = 0.18f, p.filterSustain = 0.2f, p.keyTrack = 0.5f;
    p.drive = 0.3f;
    p.vibrato = 0.1f, p.vibratoDelay = 0.2f;
    p.attack = 0.004f, p.decay = 0.25f, p.sustain = 0.7f, p.release = 0.1f;
    i.gain = gain;
    i.delay = 0.2f;
    i.reverb = 0.25f;
    i.pan = -0.15f;
    i.mono = true;
    return i;
}

// The vibrato comes in after 0.05 s and is the deepest of the presets, so even the half-bar notes
// of PoliceLevel1 waver from nearly their start.
Instrument SirenLead(float gain = 0.13f) {
    Instrument i;
    Patch& p = i.patch;
    p.wave = Wave::Square;
    p.cutoff = 2200, p.resonance = 0.9f, p.keyTrack = 0.3f;
    p.vibrato = 0.35f, p.vibratoRate = 7, p.vibratoDelay = 0.05f;
    p.attack = 0.02f, p.decay = 0.3f, p.sustain = 0.9f, p.release = 0.2f;
    i.gain = gain;
    i.delay = 0.35f;
    i.reverb = 0.4f;
    i.gate = 1.0f;
    i.mono = true;
    return i;
}

// Repeats `section(bar)` at every `every` bars from `from` up to (not including) `to`.
template <class F>
void Every(int from, int to, int every, F section) {
    // The bound is tested against the start of a section, not its end: Every(0, 10, 4, f) would
    // call f(0), f(4) and f(8), and a four-bar part begun at 8 would run past bar 10. The calls
    // here use spans that divide evenly. The step has to be positive or the loop never ends.
    for (int bar = from; bar < to; bar += every) section(bar);
}

// ---- The tracks ----------------------------------------------------------------------------

// Synthwave in A minor: the menu's slow-burning theme.
Score MainMenuTheme() {
    // The 32 is the length in bars: the last section starts at bar 24 and its parts run for 8. A
    // bar is 16 steps, one pattern character for each. The loop's end runs into bar 0, so what is
    // placed in bar 31 leads back to the intro.
    ScoreBuilder b("MainMenuTheme", 100, 32);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.66f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.457f, 0, 0.45f, 1.3f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.772f, 0.3f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.208f, -0.2f, 0.3f));
    const int tom = b.Add(DrumKit(Drum::Tom, 0.274f, 0, 0.3f));
    const int bass = b.Add(PluckBass(0.415f));
    const int pad = b.Add(SuperPad(0.125f, 1500));
    const int arp = b.Add(Pluck(0.178f));
    const int lead = b.Add(SawLead(0.34f));

    // One chord for each bar, so a and bp cover eight bars apiece, the same as the melodies
    // written for them. A section's chords, arpeggio and bass have to be given the same
    // progression or they clash.
    const Progression a = ScoreBuilder::Prog("Am F C G Am F C G");
    const Progression bp = ScoreBuilder::Prog("F G Em Am F G Am Am");
    const char* arpPattern = "0242 1353 0242 1353";
    // A number after the colon is a length in steps, and a bar adds up to 16: 2+2+4+2+2+2+2 in the
    // first. The pieces of the string are joined with nothing in between, so the | at the end of
    // each also keeps its last note apart from the next piece's first.
    const char* melodyA =
        "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2 | C5:6 A4:2 F4:4 A4:4 |"
        "G4:2 C5:2 E5:4 G5:4 E5:2 D5:2 | D5:6 E5:2 D5:4 B4:4 |"
        "A4:2 C5:2 E5:4 A5:4 G5:2 E5:2 | F5:6 E5:2 C5:4 A4:4 |"
        "G4:2 C5:2 E5:2 G5:2 F5:2 E5:2 D5:2 C5:2 | B4:8 .:4 G4:2 B4:2";
    const char* melodyB =
        "C5:4 F5:4 A5:6 G5:2 | G5:4 F5:2 E5:2 D5:8 | E5:4 G5:4 B5:6 A5:2 | A5:12 .:4 |"
        "A5:2 G5:2 F5:4 C5:4 F5:4 | G5:2 F5:2 E5:4 D5:4 B4:4 | C5:4 B4:2 A4:2 E5:8 |"
        "A4:8 .:8";

    // Intro: pad and arpeggio, the hats creeping in.
    b.Chords(pad, 0, ScoreBuilder::Prog("Am F C G"));
    b.Arp(arp, 0, ScoreBuilder::Prog("Am F C G"), arpPattern, 57);
    // Bars 2 and 3 only. The numbers are first bar and bar count, not first and last.
    b.Hits(hat, 2, 2, "..x...x...x...x.");
    // A: the hook.
    b.Hits(crash, 4, 1, "X...............");
    b.Chords(pad, 4, a);
    b.Arp(arp, 4, a, arpPattern, 57);
    b.Line(lead, 4, melodyA);
    // B: lift.
    b.Hits(crash, 12, 1, "X...............");
    b.Chords(pad, 12, bp);
    b.Arp(arp, 12, bp, arpPattern, 57);
    b.Line(lead, 12, melodyB);
    // Breakdown: no drums, the hook an octave down under the pad.
    b.Chords(pad, 20, ScoreBuilder::Prog("Am F C G"));
    // The sparser pattern has a note on every other step, half as many as in the other sections,
    // which leaves room for the lead an octave down.
    b.Arp(arp, 20, ScoreBuilder::Prog("Am F C G"), "0.2.1.3.0.2.1.3.", 57);
    b.Line(lead, 20,
           "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2 | C5:6 A4:2 F4:4 A4:4 |"
           "G4:2 C5:2 E5:4 G5:4 E5:2 D5:2 | D5:12 .:4",
           -12);
    // A again, fuller.
    b.Hits(crash, 24, 1, "X...............");
    b.Chords(pad, 24, a);
    b.Arp(arp, 24, a, arpPattern, 57);
    b.Line(lead, 24, melodyA);

    // The three sections with drums, eight bars each. Bars 20 to 23 are left out, which is what
    // makes the breakdown, and the last pass gets a busier hat pattern.
    for (int bar : {4, 12, 24}) {
        b.Hits(kick, bar, 8, "x...x...x...x...");
        b.Hits(snare, bar, 8, "....X.......X...");
        b.Hits(hat, bar, 8, bar == 24 ? "x.xgx.x.x.xgx.x." : "x.x.x.x.x.x.x.x.");
    }
    // Four calls because the chords change: 8 bars from 4, 8 from 12, 4 from 20 and 8 from 24 fill
    // bars 4 to 31 without a gap or an overlap. An overlap would have the mono bass cutting its
    // own notes.
    b.Bass(bass, 4, a, "r-r-o-r-r-r-o-r-");
    b.Bass(bass, 12, bp, "r-r-o-r-r-r-o-r-");
    b.Bass(bass, 20, ScoreBuilder::Prog("Am F C G"), "r---------------");
    b.Bass(bass, 24, a, "r-r-o-r-r-r-o-r-");
    // Fills into the next section and back round to the intro.
    b.Hits(tom, 11, 1, "............x.x.", 64);
    b.Hits(tom, 19, 1, "........x.x.x.x.", 60);
    b.Hits(snare, 31, 1, "........x.x.xxxx");
    b.Hits(tom, 31, 1, "x...x...........", 56);
    // Scales the whole mix, echo and reverb included, just ahead of MasterKnee(), which starts to
    // bend at 0.7: with 0.627 a raw peak of about 1.12 reaches the knee. A part added or an
    // instrument turned up may call for a lower value.
    b.Edit().gain = 0.627f;
    // Repeats come 3, 6, 9 and so on steps after the note, a dotted eighth apart, the first one
    // louder on the left and the next on the right.
    b.Edit().delaySteps = 3;
    return b.Build();
}

// Bright electro-pop in C major, bouncing along.
Score Level1() {
    ScoreBuilder b("Level1", 124, 48);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.602f));
    const int clap = b.Add(DrumKit(Drum::Clap, 0.83f, 0, 0.3f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.508f, 0.25f));
    const int open = b.Add(DrumKit(Drum::OpenHat, 0.347f, -0.25f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.205f, 0.2f, 0.3f));
    const int bass = b.Add(PluckBass(0.44f));
    const int pad = b.Add(SuperPad(0.12f, 2400));
    const int stab = b.Add(HousePiano(0.175f));
    const int lead = b.Add(SawLead(0.326f));
    const int arp = b.Add(SquareLead(0.121f, 0.5f));
    // The index from Add() selects the preset's copy inside the score, so this changes the
    // arpeggio here and not SquareLead() itself. Notes carry their own pan and gate, so such edits
    // belong ahead of the parts, as they are placed throughout.
    b.Edit().instruments[arp].spread = 0.6f;

    const Progression verse = ScoreBuilder::Prog("C G Am F C G Am F");
    const Progression lift = ScoreBuilder::Prog("Am F C G Am F C G");
    const Progression chorus = ScoreBuilder::Prog("F G C Am F G C C");
    const char* melodyA =
        "E5:2 G5:2 .:2 G5:2 A5:2 G5:2 E5:2 .:2 | D5:2 G5:2 .:2 G5:2 B5:2 A5:2 G5:2 D5:2 |"
        "C5:2 E5:2 .:2 E5:2 A5:2 G5:2 E5:2 C5:2 | F5:4 E5:2 D5:2 C5:4 .:4 |"
        "E5:2 G5:2 .:2 G5:2 A5:2 G5:2 E5:2 .:2 | D5:2 G5:2 .:2 G5:2 B5:2 A5:2 G5:2 D5:2 |"
        "C5:2 E5:2 .:2 E5:2 A5:2 G5:2 E5:2 C5:2 | A4:2 C5:2 F5:2 E5:2 D5:4 C5:4";
    const char* melodyB =
        "E5:6 D5:2 C5:4 A4:4 | F5:6 E5:2 D5:4 C5:4 | E5:4 G5:4 C6:6 B5:2 | B5:4 A5:4 G5:8 |"
        "E5:6 D5:2 C5:4 A4:4 | F5:6 E5:2 D5:4 C5:4 | E5:4 G5:4 C6:6 B5:2 |"
        "D5:4 G5:4 B5:4 D6:4";
    const char* melodyC =
        "A5:4 A5:2 G5:2 A5:4 C6:4 | B5:4 B5:2 A5:2 G5:4 D5:4 | C6:4 B5:2 G5:2 E5:4 G5:4 |"
        "A5:12 .:4 | A5:4 A5:2 G5:2 A5:4 C6:4 | D6:4 C6:2 B5:2 A5:4 G5:4 |"
        "G5:4 E5:2 D5:2 C5:4 E5:4 | C5:12 .:4";

    // Writes the drum parts of a section. The captures are by reference because the builder
    // collects the notes.
    auto beat = [&](int bar, int bars, bool full) {
        b.Hits(kick, bar, bars, "x...x...x...x...");
        b.Hits(clap, bar, bars, "....x.......x...");
        // The hat pattern also sets how long the open hat rings, as the two choke each other. An
        // open hat on step 2 lasts until the closed one on step 4 in the plain pattern, but until
        // step 3 in the full one.
        b.Hits(hat, bar, bars, full ? "xxXxxxXxxxXxxxXx" : "x.x.x.x.x.x.x.x.");
        b.Hits(open, bar, bars, "..x...x...x...x.");
    };
    // Intro.
    b.Hits(kick, 0, 4, "x...x...x...x...");
    b.Arp(arp, 0, ScoreBuilder::Prog("C G Am F"), "0123 2101 2343 2101", 60);
    b.Hits(hat, 2, 2, "..x...x...x...x.");
    // Verse.
    b.Hits(crash, 4, 1, "X...............");
    beat(4, 8, false);
    b.Bass(bass, 4, verse, "r-.rr-.rr-.rr-or");
    b.Chords(stab, 4, verse, "..x...x...x..x..", 64);
    b.Line(lead, 4, melodyA);
    // Lift.
    beat(12, 8, true);
    b.Bass(bass, 12, lift, "r-.rr-.rr-.rr-or");
    b.Chords(pad, 12, lift);
    b.Arp(arp, 12, lift, "0123 2101 2343 2101", 60);
    b.Line(lead, 12, melodyB);
    // Chorus.
    b.Hits(crash, 20, 1, "X...............");
    beat(20, 8, true);
    b.Bass(bass, 20, chorus, "r.rro.rrr.rro.rf");
    b.Chords(pad, 20, chorus);
    b.Chords(stab, 20, chorus, "x..x..x...x..x..", 64);
    b.Line(lead, 20, melodyC);
    // Break: pad, arp and a filtered hint of the hook.
    b.Chords(pad, 28, ScoreBuilder::Prog("Am F C G"));
    b.Arp(arp, 28, ScoreBuilder::Prog("Am F C G"), "0123 2101 2343 2101", 60);
    b.Hits(hat, 28, 4, "..x...x...x...x.");
    b.Hits(kick, 30, 2, "x...x...x...x...");
    b.Hits(clap, 31, 1, "....x...x.x.xxxx");
    // Verse and chorus again.
    b.Hits(crash, 32, 1, "X...............");
    beat(32, 8, true);
    b.Bass(bass, 32, verse, "r-.rr-.rr-.rr-or");
    b.Chords(stab, 32, verse, "..x...x...x..x..", 64);
    // The arpeggio was absent from the first verse; here it comes in with a base of 72, twelve
    // semitones above the 60 used elsewhere, to stay clear of the piano stabs.
    b.Arp(arp, 32, verse, "0123 2101 2343 2101", 72);
    b.Line(lead, 32, melodyA);
    b.Hits(crash, 40, 1, "X...............");
    beat(40, 8, true);
    b.Bass(bass, 40, chorus, "r.rro.rrr.rro.rf");
    b.Chords(pad, 40, chorus);
    b.Chords(stab, 40, chorus, "x..x..x...x..x..", 64);
    b.Line(lead, 40, melodyC);
    b.Edit().gain = 0.630f;
    b.Edit().delaySteps = 3;
    return b.Build();
}

// Swinging funk in E dorian: slap bass, clavinet and horns.
Score Level3() {
    ScoreBuilder b("Level3", 108, 40);
    // Set before the first note is written, so the whole track swings alike.
    b.SetSwing(0.14f);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.638f, 0, 0.05f, 0.8f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.557f, 0.05f, 0.2f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.538f, 0.3f));
    const int open = b.Add(DrumKit(Drum::OpenHat, 0.352f, 0.3f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.209f, -0.3f, 0.25f));
    const int bass = b.Add(FunkBass(0.536f));
    const int clav = b.Add(Clav(0.282f));
    const int horns = b.Add(Brass(0.141f));
    const int lead = b.Add(WahLead(0.363f));
    const int organ = b.Add(Organ(0.0708f));

    const Progression groove = ScoreBuilder::Prog("Em7 A7 Em7 A7");
    const Progression bridge = ScoreBuilder::Prog("Cmaj7 D7 Em7 Em7 Cmaj7 D7 Bm7 E7");
    // Two bars of 16 characters with a blank between them, so the four chords of the groove hear
    // it twice.
    const char* bassLine = "R..r.o.r..r.t-s. R..r.o.r..rR.s-o.";
    const char* drums = "x..x..x...x..x..";
    // Always writes four bars, the length of the groove progression, so the calls have to be four
    // bars apart.
    auto groovePart = [&](int bar, bool horn) {
        b.Hits(kick, bar, 4, drums);
        b.Hits(snare, bar, 4, "....X..g.g..X..g");
        b.Hits(hat, bar, 4, "xxXxxxXxxxXxxxXx");
        b.Hits(open, bar, 4, "..............x.");
        b.Bass(bass, bar, groove, bassLine);
        b.Chords(clav, bar, groove, "..x.x..x.x..x.xx", 64);
        if (horn) b.Chords(horns, bar, groove, "x-.........x-.x.", 67);
    };
    // A note with no number lasts one step: the first bar is 2+2+1+3+2+2+2+2 = 16. Dropping a
    // length by mistake therefore moves everything after it, not just that note.
    const char* riff =
        "E5:2 G5:2 A5 B5:3 A5:2 G5:2 E5:2 D5:2 | C#5:3 E5:3 G5:2 F#5:2 E5:2 C#5:4 |"
        "B4:2 D5:2 E5:4 .:2 G5:2 E5:4 | A5:6 G5:2 E5:4 .:4";
    const char* answer =
        "B5:2 A5:2 G5:2 E5:2 G5:4 .:4 | A5:3 B5:3 A5:2 G5:2 E5:2 D5:4 |"
        "E5:2 G5:2 B5:2 D6:2 B5:4 A5:2 G5:2 | E5:12 .:4";

    // Intro: drums and bass alone.
    b.Hits(kick, 0, 4, drums);
    b.Hits(snare, 0, 4, "....X.......X...");
    b.Hits(hat, 0, 4, "x.x.x.x.x.x.x.x.");
    b.Bass(bass, 0, groove, bassLine);
    // Runs at bars 4, 8, 12 and 16, with the horns joining from 12. The lead waits until bar 8, so
    // the groove is heard by itself first.
    Every(4, 20, 4, [&](int bar) { groovePart(bar, bar >= 12); });
    b.Hits(crash, 4, 1, "X...............");
    b.Line(lead, 8, riff);
    b.Line(lead, 12, riff);
    b.Line(lead, 16, answer);
    // Bridge: organ chords and horn hits.
    b.Hits(crash, 20, 1, "X...............");
    b.Hits(kick, 20, 8, "x.....x...x.....");
    b.Hits(snare, 20, 8, "....X.......X..g");
    b.Hits(hat, 20, 8, "x.xgx.xgx.xgx.xg");
    b.Bass(bass, 20, bridge, "r-.r..o.r-.r.f.o");
    b.Chords(organ, 20, bridge, {}, 62);
    b.Chords(horns, 20, bridge, "x-....x-......x.", 67);
    // Enters halfway through the eight-bar bridge and fits its second half, Cmaj7 D7 Bm7 E7; the
    // G# in the last bar belongs to the E7.
    b.Line(lead, 24,
           "G5:4 F#5:2 E5:2 D5:4 E5:4 | F#5:4 A5:4 C6:4 A5:4 | B5:8 F#5:4 D5:4 |"
           "G#5:4 B5:4 D6:8");
    // Back to the groove with everything.
    Every(28, 40, 4, [&](int bar) { groovePart(bar, true); });
    b.Hits(crash, 28, 1, "X...............");
    b.Line(lead, 28, riff);
    b.Line(lead, 32, answer);
    b.Line(lead, 36, riff, 12);
    b.Hits(snare, 39, 1, "........g.x.XxXx");
    b.Edit().gain = 0.669f;
    // Four steps put the repeats on quarter notes, on the beat, and so clear of the swung
    // sixteenths between them.
    b.Edit().delaySteps = 4;
    b.Edit().reverbTime = 1.0f;
    return b.Build();
}

// Chiptune in G major: square leads, a triangle bass and noise drums.
Score Level6() {
    ScoreBuilder b("Level6", 150, 48);
    const int kick = b.Add(DrumKit(Drum::ChipKick, 0.82f));
    const int snare = b.Add(DrumKit(Drum::ChipSnare, 0.748f));
    // The zero is the reverb send, which the sequencer then skips for this hat. The snare above
    // keeps the default of 0.08.
    const int hat = b.Add(DrumKit(Drum::ChipHat, 0.35f, 0.2f, 0));
    const int bass = b.Add(TriangleBass(0.583f));
    const int lead = b.Add(SquareLead(0.267f, 0.25f));
    const int harmony = b.Add(SquareLead(0.129f, 0.5f));
    b.Edit().instruments[harmony].pan = -0.3f;
    b.Edit().instruments[lead].pan = 0.15f;
    const int arp = b.Add(SquareLead(0.194f, 0.125f));
    // An arpeggio changes note too fast for SquareLead's vibrato to be heard as anything but
    // detuning, so it is switched off, and the shorter gate separates the notes.
    b.Edit().instruments[arp].patch.vibrato = 0;
    b.Edit().instruments[arp].gate = 0.5f;
    b.Edit().instruments[arp].pan = 0.3f;

    const Progression a = ScoreBuilder::Prog("G Em C D G Em C D");
    const Progression bp = ScoreBuilder::Prog("Am D G Em Am D G G");
    const Progression c = ScoreBuilder::Prog("C D Bm Em C D G G");
    const char* melodyA =
        "G5:2 B5:2 D6:2 B5:2 G5:2 B5:2 D6:4 | E5:2 G5:2 B5:2 G5:2 E5:2 G5:2 B5:4 |"
        "C6:4 B5:2 A5:2 G5:4 E5:4 | F#5:4 A5:2 F#5:2 D5:8 |"
        "G5:2 B5:2 D6:2 G6:2 F#6:2 D6:2 B5:4 | E6:4 D6:2 B5:2 G5:4 E5:4 |"
        "C6:2 B5:2 A5:2 G5:2 A5:2 B5:2 C6:4 | D6:12 .:4";
    const char* melodyB =
        "A5:4 C6:4 E6:4 C6:4 | D6:4 C6:2 B5:2 A5:8 | B5:4 D6:4 G6:6 F#6:2 | E6:8 B5:8 |"
        "A5:2 B5:2 C6:2 E6:2 D6:2 C6:2 A5:4 | F#5:2 A5:2 D6:2 F#6:2 E6:2 D6:2 A5:4 |"
        "B5:4 G5:2 B5:2 D6:4 B5:4 | G5:12 .:4";
    const char* melodyC =
        "E6 D6 C6 B5 C6:4 G5:4 E5:4 | F#6 E6 D6 C6 D6:4 A5:4 F#5:4 |"
        "D6:2 F#6:2 D6:2 B5:2 F#5:4 B5:4 | G5:2 B5:2 E6:4 B5:4 G5:4 |"
        "C6:2 E6:2 G6:4 E6:2 C6:2 G5:4 | D6:2 F#6:2 A6:4 F#6:2 D6:2 A5:4 |"
        "G6:4 D6:4 B5:4 D6:4 | G6:8 .:8";

    auto drums = [&](int bar, int bars, bool busy) {
        b.Hits(kick, bar, bars, busy ? "x.....x.x...x..." : "x.......x.......");
        b.Hits(snare, bar, bars, "....x.......x...");
        b.Hits(hat, bar, bars, busy ? "x.xxx.xxx.xxx.xx" : "x.x.x.x.x.x.x.x.");
    };
    const char* bassA = "r.o.r.o.r.o.f.o.";
    // Intro: arpeggios alone, then the drums.
    b.Arp(arp, 0, ScoreBuilder::Prog("G Em C D"), "0246 4202 4686 4202", 55);
    b.Hits(hat, 2, 2, "x.x.x.x.x.x.x.x.");
    drums(4, 8, false);
    b.Bass(bass, 4, a, bassA);
    b.Arp(arp, 4, a, "0246 4202 4686 4202", 55);
    b.Line(lead, 4, melodyA);
    drums(12, 8, true);
    b.Bass(bass, 12, bp, bassA);
    b.Arp(arp, 12, bp, "0246 4202 4686 4202", 55);
    b.Line(lead, 12, melodyB);
    // Takes the same text as the lead, so an edit to the melody reaches both voices. Any change to
    // where the lead starts has to be made here too.
    b.Harmony(harmony, 12, melodyB, -2, 7);
    drums(20, 8, true);
    b.Bass(bass, 20, c, "r.r.o.r.r.r.o.ro");
    b.Line(lead, 20, melodyC);
    // SquareLead is mono, yet chords work on it: notes that start on the same frame do not cut
    // each other, so the tones sound together until the next stroke ends them.
    b.Chords(harmony, 20, c, "x.x.x.x.x.x.x.x.", 67);
    // Half-time breather.
    drums(28, 4, false);
    b.Bass(bass, 28, ScoreBuilder::Prog("Em C D D"), "r-------r-------");
    b.Arp(arp, 28, ScoreBuilder::Prog("Em C D D"), "0123 4567 6543 2101", 55);
    b.Line(lead, 28, "B5:8 G5:8 | C6:8 E6:8 | D6:16 | F#6:8 A6:8", -12);
    b.Hits(snare, 31, 1, "........xxxxxxxx");
    // Everything again, the lead doubled in thirds.
    drums(32, 16, true);
    // The drums above run through for 16 bars while the harmony changes beneath them at bar 40, so
    // the bass is written in two halves, a for bars 32 to 39 and c for 40 to 47.
    b.Bass(bass, 32, a, bassA);
    b.Line(lead, 32, melodyA);
    b.Harmony(harmony, 32, melodyA, -2, 7);
    b.Bass(bass, 40, c, "r.r.o.r.r.r.o.ro");
    b.Line(lead, 40, melodyC);
    b.Arp(arp, 40, c, "0246 4202 4686 4202", 55);
    b.Edit().gain = 0.652f;
    b.Edit().delaySteps = 3;
    // The repeats start at 0.7 and are multiplied by this each time: 0.7, 0.21, 0.063. They fade
    // quickly and leave the fast square leads distinct. The reverb level below is tripled in the
    // sequencer, so 0.15 acts as 0.45.
    b.Edit().delayFeedback = 0.3f;
    b.Edit().reverbLevel = 0.15f;
    return b.Build();
}

// Drum and bass in D minor: the police are on the player's tail.
Score PoliceLevel1() {
    ScoreBuilder b("PoliceLevel1", 174, 64);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.609f, 0, 0.05f, 0.7f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.466f, 0, 0.25f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.531f, 0.3f));
    const int shaker = b.Add(DrumKit(Drum::Shaker, 0.132f, -0.3f));
    const int ride = b.Add(DrumKit(Drum::Ride, 0.421f, -0.2f, 0.15f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.213f, 0.2f, 0.3f));
    const int bass = b.Add(ReeseBass(0.287f));
    const int pad = b.Add(Strings(0.123f));
    const int stab = b.Add(Brass(0.248f));
    b.Edit().instruments[stab].gate = 0.5f;
    const int siren = b.Add(SirenLead(0.147f));
    const int lead = b.Add(SawLead(0.306f));

    // Each chord lasts two bars, so the four fill the eight bars by which the loops below step,
    // and the melody turns with them, reaching its C# in the seventh bar over A. In a melody the
    // same :8 is only half a bar.
    const Progression prog = ScoreBuilder::Prog("Dm:8 Bb:8 Gm:8 A:8");
    const char* breakbeat = "X.........X.....";
    auto drums = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, breakbeat);
        b.Hits(snare, bar, bars, "....X..g.g..X..g");
        b.Hits(hat, bar, bars, "x.x.x.xxx.x.x.xx");
        b.Hits(shaker, bar, bars, "xxxxxxxxxxxxxxxx");
    };
    const char* bassLine = "R-----r---R---o- r-----f---r-----";
    const char* melody =
        "D5:6 F5:2 A5:8 | G5:4 F5:4 E5:8 | F5:6 D5:2 Bb4:8 | C5:4 D5:4 F5:8 |"
        "G5:6 A5:2 Bb5:8 | A5:4 G5:4 F5:4 E5:4 | C#5:8 E5:8 | A5:16";
    const char* sirenLine = "A5:8 Bb5:8 | A5:8 Bb5:8 | A5:8 Bb5:8 | A5:4 G5:4 E5:8";

    // Intro: strings, hats and the siren call.
    b.Chords(pad, 0, prog, {}, 62);
    b.Hits(hat, 4, 4, "x.x.x.x.x.x.x.x.");
    // The line is four bars long against eight bars of chords, so the intro needs it twice. At bar
    // 16 it is given once and falls silent from bar 20.
    b.Line(siren, 0, sirenLine);
    b.Line(siren, 4, sirenLine);
    b.Hits(snare, 7, 1, "........x.x.xxxx");
    // Full chase.
    b.Hits(crash, 8, 1, "X...............");
    drums(8, 16);
    // Two passes, at bars 8 and 16, while the single call to drums() above covers all sixteen
    // bars.
    Every(8, 24, 8, [&](int bar) {
        b.Bass(bass, bar, prog, bassLine);
        b.Chords(stab, bar, prog, "x.......x..x....", 62);
    });
    b.Line(siren, 16, sirenLine);
    // Melody over the chase.
    b.Hits(crash, 24, 1, "X...............");
    drums(24, 16);
    b.Hits(ride, 24, 16, "x.x.x.x.x.x.x.x.");
    Every(24, 40, 8, [&](int bar) {
        b.Bass(bass, bar, prog, bassLine);
        b.Chords(pad, bar, prog, {}, 62);
    });
    // The same melody fills bars 24 to 31, then repeats an octave higher for 32 to 39.
    b.Line(lead, 24, melody);
    b.Line(lead, 32, melody, 12);
    // Breakdown: strings and the melody alone, then a roll.
    Every(40, 48, 8, [&](int bar) { b.Chords(pad, bar, prog, {}, 62); });
    b.Bass(bass, 40, prog, "R---------------");
    b.Line(lead, 40, melody);
    b.Hits(hat, 44, 3, "x.x.x.x.x.x.x.x.");
    b.Hits(snare, 47, 1, "x.x.x.x.xxxxXXXX");
    // Last run, siren over the top.
    b.Hits(crash, 48, 1, "X...............");
    drums(48, 16);
    // The siren takes the first four bars of each eight. From bar 56 the melody joins it for the
    // last eight bars, an octave up.
    Every(48, 64, 8, [&](int bar) {
        b.Bass(bass, bar, prog, bassLine);
        b.Chords(stab, bar, prog, "x.......x..x....", 62);
        b.Chords(pad, bar, prog, {}, 62);
        b.Line(siren, bar, sirenLine);
    });
    b.Line(lead, 56, melody, 12);
    b.Edit().gain = 0.690f;
    // Six steps, twice the spacing most tracks use, so at this tempo the repeats do not smear into
    // the sixteenths.
    b.Edit().delaySteps = 6;
    b.Edit().delayFeedback = 0.35f;
    return b.Build();
}

// Driving rock in E minor: palm-muted power chords and a singing lead.
Score Level16() {
    ScoreBuilder b("Level16", 140, 48);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.715f, 0, 0.05f, 0.8f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.455f, 0, 0.3f, 1.2f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.655f, 0.3f));
    const int ride = b.Add(DrumKit(Drum::Ride, 0.433f, -0.3f, 0.15f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.217f, 0.25f, 0.3f));
    const int tom = b.Add(DrumKit(Drum::Tom, 0.268f, 0, 0.2f));
    const int bass = b.Add(RockBass(0.493f));
    const int guitar = b.Add(PowerChord(0.195f));
    const int lead = b.Add(GuitarLead(0.218f));

    // These are chord names, not pitches: E5 here is the power chord of E, root and fifth. In the
    // melody strings below, E5 is the single note E in octave five.
    const Progression verse = ScoreBuilder::Prog("E5 C5 G5 D5 E5 C5 G5 D5");
    const Progression chorus = ScoreBuilder::Prog("A5 C5 G5 D5 A5 C5 D5 D5");
    const Progression bridge = ScoreBuilder::Prog("C5 D5 E5 E5");
    const char* verseLead =
        "E5:4 G5:4 A5:2 B5:2 A5:2 G5:2 | E5:8 D5:4 C5:4 | D5:2 G5:2 B5:4 A5:2 G5:2 A5:4 |"
        "F#5:8 .:4 D5:2 E5:2 | E5:4 G5:4 A5:2 B5:2 D6:2 B5:2 | C6:8 B5:4 G5:4 |"
        "B5:2 A5:2 G5:4 D5:4 G5:4 | F#5:12 .:4";
    const char* chorusLead =
        "A5:4 B5:4 C6:4 B5:4 | G5:8 E5:4 G5:4 | B5:4 D6:4 B5:2 A5:2 G5:4 | A5:12 F#5:4 |"
        "A5:4 B5:4 C6:4 E6:4 | D6:4 C6:4 B5:4 G5:4 | A5:8 B5:8 | D6:12 .:4";

    // The flag swaps the hat for the ride on the same pattern, so one of the two keeps time and
    // never both in a section.
    auto rock = [&](int bar, int bars, bool ridePart) {
        b.Hits(kick, bar, bars, "x.....x.x.......");
        b.Hits(snare, bar, bars, "....X.......X...");
        b.Hits(ridePart ? ride : hat, bar, bars, "x.x.x.x.x.x.x.x.");
    };
    // Intro: the riff on guitar alone, then the band.
    b.Chords(guitar, 0, ScoreBuilder::Prog("E5 C5 G5 D5"), "x-x-x-x-x-x-x-x-", 52);
    // Enters halfway through the guitar's intro, so it is given just the last two of the four
    // chords, G5 and D5, to match what the guitar plays in bars 2 and 3.
    b.Bass(bass, 2, ScoreBuilder::Prog("G5 D5"), "r-r-r-r-r-r-r-r-", 1);
    b.Hits(tom, 3, 1, "........x.x.x.x.", 62);
    b.Hits(crash, 4, 1, "X...............");
    rock(4, 8, false);
    b.Chords(guitar, 4, verse, "x-x-x-x-x-x-x-x-", 52);
    b.Bass(bass, 4, verse, "r-r-r-r-r-r-r-r-", 1);
    b.Line(lead, 4, verseLead);
    b.Hits(crash, 12, 1, "X...............");
    rock(12, 8, true);
    b.Chords(guitar, 12, chorus, "x---x-x-x---x-x-", 52);
    b.Bass(bass, 12, chorus, "r-r-r-r-r-r-o-r-", 1);
    b.Line(lead, 12, chorusLead);
    // Bridge: half time, toms.
    b.Hits(kick, 20, 8, "x.......x.......");
    b.Hits(snare, 20, 8, "........X.......");
    b.Hits(tom, 20, 8, "..x...x...x..x..", 55);
    // The four-chord bridge is played twice, at 20 and 24, under one eight-bar lead line.
    Every(20, 28, 4, [&](int bar) {
        b.Chords(guitar, bar, bridge, "x---------------", 52);
        b.Bass(bass, bar, bridge, "r-------r-------", 1);
    });
    b.Line(lead, 20,
           "E5:4 F#5:4 G5:8 | A5:4 B5:4 D6:8 | E6:16 | B5:8 G5:8 |"
           "C6:4 B5:4 A5:8 | D6:4 C6:4 B5:8 | E6:12 D6:4 | B5:16");
    b.Hits(snare, 27, 1, "x.x.x.x.xxxxXXXX");
    // Verse and chorus once more, harder.
    b.Hits(crash, 28, 1, "X...............");
    rock(28, 8, true);
    b.Chords(guitar, 28, verse, "x-x-x-x-x-x-x-x-", 52);
    b.Bass(bass, 28, verse, "r-r-r-r-r-r-r-r-", 1);
    b.Line(lead, 28, verseLead);
    b.Hits(crash, 36, 1, "X...............");
    // Twelve bars: eight of chorus and the four of the ending, so the beat does not stop at bar
    // 44.
    rock(36, 12, true);
    b.Chords(guitar, 36, chorus, "x---x-x-x---x-x-", 52);
    b.Bass(bass, 36, chorus, "r-r-r-r-r-r-o-r-", 1);
    b.Line(lead, 36, chorusLead);
    // The ending repeats the intro's riff and chords, so the jump from bar 47 back to bar 0 sounds
    // like the riff carrying on.
    b.Chords(guitar, 44, ScoreBuilder::Prog("E5 C5 G5 D5"), "x-x-x-x-x-x-x-x-", 52);
    b.Bass(bass, 44, ScoreBuilder::Prog("E5 C5 G5 D5"), "r-r-r-r-r-r-r-r-", 1);
    b.Hits(tom, 47, 1, "x.x.x.x.x.x.x.x.", 58);
    b.Edit().gain = 0.604f;
    b.Edit().delaySteps = 3;
    b.Edit().reverbTime = 1.1f;
    return b.Build();
}

// Lazy lo-fi in C major with a swing: electric piano, soft drums, bells.
Score Level8() {
    ScoreBuilder b("Level8", 86, 28);
    b.SetSwing(0.2f);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.7f, 0, 0.05f, 0.9f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.645f, 0.05f, 0.35f));
    const int rim = b.Add(DrumKit(Drum::Rim, 0.818f, -0.2f, 0.3f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.811f, 0.3f));
    const int shaker = b.Add(DrumKit(Drum::Shaker, 0.299f, -0.35f));
    const int bass = b.Add(SubBass(0.417f));
    const int keys = b.Add(EPiano(0.14f));
    const int bell = b.Add(Bell(0.257f));
    const int pad = b.Add(WarmPad(0.103f));

    const Progression a = ScoreBuilder::Prog("Fmaj7 Em7 Dm7 Cmaj7");
    const Progression bp = ScoreBuilder::Prog("Am7 Dm7 G7 Cmaj7 Fmaj7 G7 Em7 Am7");
    const char* keysRhythm = "x------.x-x-----";
    const char* bassLine = "r-----.r-.f-----";
    // Bars 4 to 19 get this beat in two calls. The last section writes its own thinner drums
    // instead, with the rim in the snare's place.
    auto beat = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, "x......x.xx.....");
        b.Hits(snare, bar, bars, "....x.......x...");
        b.Hits(hat, bar, bars, "x.x.xgx.x.x.xgxg");
        b.Hits(shaker, bar, bars, "..x...x...x...x.");
    };
    const char* melody =
        ".:4 A5:2 G5:2 E5:4 C5:4 | D5:6 E5:2 G5:8 | .:4 F5:2 E5:2 D5:4 A4:4 | E5:12 .:4";
    const char* melodyB =
        "C6:4 A5:4 G5:2 E5:2 G5:4 | F5:4 D5:4 A5:8 | B5:4 G5:2 F5:2 D5:8 | E5:8 G5:8 |"
        "A5:4 G5:2 E5:2 C5:4 E5:4 | D5:4 B4:4 G5:8 | E5:6 D5:2 B4:8 | A4:12 .:4";

    // Intro: keys alone.
    b.Chords(keys, 0, a, keysRhythm, 60);
    b.Hits(rim, 2, 2, "....x.......x...");
    beat(4, 8);
    // The progression a lasts four bars, so it needs a pass at 4 and another at 8. The one used
    // from bar 12 has eight chords and needs no loop.
    Every(4, 12, 4, [&](int bar) {
        b.Chords(keys, bar, a, keysRhythm, 60);
        b.Bass(bass, bar, a, bassLine);
    });
    b.Line(bell, 4, melody);
    b.Line(bell, 8, melody, 12);
    beat(12, 8);
    b.Chords(keys, 12, bp, keysRhythm, 60);
    b.Chords(pad, 12, bp, {}, 64);
    b.Bass(bass, 12, bp, bassLine);
    b.Line(bell, 12, melodyB);
    // Out: drums thin, rim instead of snare.
    b.Hits(kick, 20, 8, "x.......x.x.....");
    b.Hits(rim, 20, 8, "....x.......x..x");
    b.Hits(hat, 20, 8, "x.x.x.x.x.x.x.x.");
    Every(20, 28, 4, [&](int bar) {
        b.Chords(keys, bar, a, keysRhythm, 60);
        b.Bass(bass, bar, a, bassLine);
        b.Chords(pad, bar, a, {}, 64);
    });
    b.Line(bell, 20, melody);
    b.Line(bell, 24, melody, 12);
    b.Edit().gain = 0.666f;
    b.Edit().delaySteps = 3;
    // The repeats halve, 0.7, 0.35, 0.175, and linger audibly behind the slow bell notes.
    b.Edit().delayFeedback = 0.5f;
    b.Edit().reverbTime = 1.6f;
    return b.Build();
}

// Disco house in A minor: four on the floor, octave bass, piano stabs.
Score Level11() {
    ScoreBuilder b("Level11", 122, 48);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.608f));
    const int clap = b.Add(DrumKit(Drum::Clap, 0.809f, 0, 0.3f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.497f, 0.3f));
    const int open = b.Add(DrumKit(Drum::OpenHat, 0.352f, -0.2f));
    const int shaker = b.Add(DrumKit(Drum::Shaker, 0.18f, 0.4f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.215f, 0.2f, 0.3f));
    const int bass = b.Add(PluckBass(0.523f));
    b.Edit().instruments[bass].gate = 0.6f;
    const int piano = b.Add(HousePiano(0.168f));
    const int strings = b.Add(Strings(0.108f));
    const int lead = b.Add(SawLead(0.313f));
    // Darker than SawLead's own 2600, which leaves the top end to the hats and the piano.
    b.Edit().instruments[lead].patch.cutoff = 1800;

    const Progression a = ScoreBuilder::Prog("Am7 Dm7 G Cmaj7");
    const Progression bp = ScoreBuilder::Prog("Fmaj7 Em7 Dm7 E7");
    const char* hook =
        "E5:3 E5:3 G5:2 A5:4 G5:2 E5:2 | F5:3 F5:3 E5:2 D5:4 C5:2 D5:2 |"
        "D5:3 D5:3 B4:2 G4:4 A4:2 B4:2 | E5:8 .:4 C5:2 D5:2";
    const char* hookB =
        "A5:3 A5:3 G5:2 F5:4 E5:2 C5:2 | G5:3 G5:3 F5:2 E5:4 D5:2 B4:2 |"
        "F5:3 F5:3 E5:2 D5:4 C5:2 A4:2 | G#4:4 B4:4 D5:4 E5:4";
    // With a closed hat on every step, the shared choke group cuts each open hat after a single
    // step, so it reads as an accent on the offbeat rather than a long wash.
    auto floor = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, "x...x...x...x...");
        b.Hits(clap, bar, bars, "....x.......x...");
        b.Hits(hat, bar, bars, "xxxxxxxxxxxxxxxx");
        b.Hits(open, bar, bars, "..x...x...x...x.");
        b.Hits(shaker, bar, bars, "x.xxx.xxx.xxx.xx");
    };
    const char* bassLine = "r.o.r.o.r.o.r.oo";
    // Intro: kick and piano.
    b.Hits(kick, 0, 8, "x...x...x...x...");
    b.Hits(open, 4, 4, "..x...x...x...x.");
    Every(0, 8, 4, [&](int bar) { b.Chords(piano, bar, a, "..x...x...x..x..", 64); });
    b.Hits(crash, 8, 1, "X...............");
    floor(8, 16);
    Every(8, 24, 4, [&](int bar) {
        b.Bass(bass, bar, a, bassLine);
        b.Chords(piano, bar, a, "..x...x...x..x..", 64);
    });
    // The hook waits four bars after the drums and bass enter at 8, then plays at 12, 16 and, an
    // octave up, 20.
    b.Line(lead, 12, hook);
    b.Line(lead, 16, hook);
    b.Line(lead, 20, hook, 12);
    // Strings section.
    b.Hits(crash, 24, 1, "X...............");
    floor(24, 8);
    Every(24, 32, 4, [&](int bar) {
        b.Bass(bass, bar, bp, bassLine);
        b.Chords(strings, bar, bp, {}, 64);
    });
    b.Line(lead, 24, hookB);
    b.Line(lead, 28, hookB);
    // Breakdown: strings and piano, the kick drops out.
    Every(32, 36, 4, [&](int bar) {
        b.Chords(strings, bar, a, {}, 64);
        b.Chords(piano, bar, a, "x.....x.....x...", 64);
    });
    b.Hits(clap, 35, 1, "x.x.x.x.xxxxxxxx");
    b.Hits(crash, 36, 1, "X...............");
    floor(36, 12);
    Every(36, 48, 4, [&](int bar) {
        b.Bass(bass, bar, a, bassLine);
        b.Chords(piano, bar, a, "..x...x...x..x..", 64);
        b.Chords(strings, bar, a, {}, 64);
    });
    b.Line(lead, 36, hook);
    // The hook ends at bar 44. The last four bars are groove alone, which eases the return to the
    // bare kick and piano of bar 0.
    b.Line(lead, 40, hook, 12);
    b.Edit().gain = 0.697f;
    b.Edit().delaySteps = 3;
    return b.Build();
}

// Trance in B minor: gated supersaws, rolling bass, an anthem lead.
Score Level13() {
    ScoreBuilder b("Level13", 138, 48);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.574f));
    const int clap = b.Add(DrumKit(Drum::Clap, 0.789f, 0, 0.35f));
    // An open hat at half length stands in for both hats here. As the only member of its choke
    // group in this track it can be cut by nothing but its own next hit, four steps later.
    const int hat = b.Add(DrumKit(Drum::OpenHat, 0.467f, 0.2f, 0.05f, 0.5f));
    const int ride = b.Add(DrumKit(Drum::Ride, 0.403f, -0.3f, 0.1f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.215f, 0, 0.35f));
    const int bass = b.Add(PluckBass(0.45f));
    b.Edit().instruments[bass].gate = 0.7f;
    const int gate = b.Add(GatedSaw(0.188f));
    const int pad = b.Add(SuperPad(0.114f, 2200));
    const int arp = b.Add(Pluck(0.17f));
    const int lead = b.Add(SawLead(0.317f));
    b.Edit().instruments[lead].patch.unison = 3;
    b.Edit().instruments[lead].patch.detune = 14;

    const Progression a = ScoreBuilder::Prog("Bm G D A");
    const Progression bp = ScoreBuilder::Prog("G A F#m Bm");
    const char* anthem =
        "F#5:4 D5:2 B4:2 F#5:4 E5:2 D5:2 | D5:4 B4:2 G4:2 D5:4 E5:2 F#5:2 |"
        "A5:4 F#5:2 D5:2 A5:4 G5:2 F#5:2 | E5:6 F#5:2 E5:4 C#5:4";
    const char* anthemB =
        "B5:4 A5:2 G5:2 D5:4 G5:4 | C#6:4 B5:2 A5:2 E5:4 A5:4 |"
        "A5:4 F#5:2 C#5:2 F#5:4 A5:4 | B5:12 .:4";
    auto drive = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, "x...x...x...x...");
        b.Hits(clap, bar, bars, "....x.......x...");
        b.Hits(hat, bar, bars, "..x...x...x...x.");
        b.Hits(ride, bar, bars, "xxxxxxxxxxxxxxxx");
    };
    // Silent on steps 0, 4, 8 and 12, exactly where the kick falls, so the two never start
    // together and the low end stays uncluttered.
    const char* roll = ".rrr.rrr.rrr.rrr";
    // Intro: kick and arp.
    b.Hits(kick, 0, 8, "x...x...x...x...");
    b.Hits(hat, 4, 4, "..x...x...x...x.");
    Every(0, 8, 4, [&](int bar) { b.Arp(arp, bar, a, "0123 0123 0123 0123", 59); });
    b.Bass(bass, 4, a, roll);
    // Build: gate and roll.
    b.Hits(crash, 8, 1, "X...............");
    drive(8, 8);
    Every(8, 16, 4, [&](int bar) {
        b.Bass(bass, bar, a, roll);
        b.Chords(gate, bar, a, "x.xxx.xxx.xxx.xx", 62);
        b.Arp(arp, bar, a, "0123 0123 0123 0123", 59);
    });
    // The anthem is hinted an octave down during the build, bars 12 to 15, before it arrives at
    // its written pitch at 16.
    b.Line(lead, 12, anthem, -12);
    // Main: anthem.
    b.Hits(crash, 16, 1, "X...............");
    drive(16, 8);
    Every(16, 24, 4, [&](int bar) {
        b.Bass(bass, bar, a, roll);
        b.Chords(gate, bar, a, "x.xxx.xxx.xxx.xx", 62);
    });
    b.Line(lead, 16, anthem);
    b.Line(lead, 20, anthem);
    // Breakdown: pad, arp, the anthem's answer.
    Every(24, 32, 4, [&](int bar) {
        b.Chords(pad, bar, bp);
        b.Arp(arp, bar, bp, "0.1.2.3.4.3.2.1.", 59);
    });
    b.Line(lead, 28, anthemB);
    b.Hits(clap, 31, 1, "x.x.x.x.xxxxxxxx");
    // Peak.
    b.Hits(crash, 32, 1, "X...............");
    drive(32, 16);
    Every(32, 48, 4, [&](int bar) {
        // The passes at 32, 36 and 44 use a, the one at 40 uses bp, because anthemB is placed at
        // bar 40 below and was written over those chords. Move one and the other has to follow.
        // Binding a reference avoids copying the progression.
        const Progression& p = bar >= 40 && bar < 44 ? bp : a;
        b.Bass(bass, bar, p, roll);
        b.Chords(gate, bar, p, "x.xxx.xxx.xxx.xx", 62);
        b.Chords(pad, bar, p);
        b.Arp(arp, bar, p, "0123 0123 0123 0123", 71);
    });
    b.Line(lead, 32, anthem);
    b.Line(lead, 36, anthem, 12);
    b.Line(lead, 40, anthemB);
    b.Line(lead, 44, anthem);
    b.Edit().gain = 0.664f;
    b.Edit().delaySteps = 3;
    b.Edit().reverbTime = 1.6f;
    return b.Build();
}

// Acid breakbeat in C minor: a squelching bassline over broken drums.
Score Level18() {
    ScoreBuilder b("Level18", 132, 48);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.574f, 0, 0.05f, 0.8f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.511f, 0, 0.2f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.603f, 0.3f));
    const int open = b.Add(DrumKit(Drum::OpenHat, 0.342f, -0.2f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.215f, 0.2f, 0.3f));
    const int acid = b.Add(AcidBass(0.267f));
    const int sub = b.Add(SubBass(0.395f));
    const int stab = b.Add(Brass(0.291f));
    b.Edit().instruments[stab].gate = 0.4f;
    const int lead = b.Add(SquareLead(0.295f, 0.5f));
    // SquareLead has its filter off, so the cutoff on the next line needs a mode to go with it.
    b.Edit().instruments[lead].patch.filter = FilterMode::Low;
    b.Edit().instruments[lead].patch.cutoff = 1800;
    b.Edit().instruments[lead].delay = 0.4f;
    const int pad = b.Add(WarmPad(0.116f));

    // Sixteen notes a bar with no lengths given, so each takes one step. The line is two bars
    // long, which is why it is placed at every second bar.
    const char* acidA =
        "C2 C2! C3 C2 Eb2 C2 G2! C2 C3 C2 Bb2 C2! F2 C2 G2 Bb2 |"
        "C2 C2! C3 C2 Eb2 C2 G2! C2 Eb3! C2 D3 C2 Bb2 G2 F2 Eb2";
    // Built on Ab in the first bar and Bb in the second, so it has to be paired with the pads'
    // Abmaj7 Bb and start on the same bar as they do.
    const char* acidB =
        "Ab1 Ab1! Ab2 Ab1 C2 Ab1 Eb2! Ab1 Ab2 Ab1 G2 Ab1! Eb2 Ab1 F2 G2 |"
        "Bb1 Bb1! Bb2 Bb1 D2 Bb1 F2! Bb1 Bb2 Bb1 Ab2 Bb1! F2 D2 C2 Bb1";
    auto breaks = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, "X..x....X.x.....");
        b.Hits(snare, bar, bars, "....X..g.g..X.g.");
        b.Hits(hat, bar, bars, "x.xxx.x.x.xxx.x.");
        b.Hits(open, bar, bars, "..............x.");
    };
    const char* riff = "G5:2 .:2 G5:2 Bb5:2 .:2 C6:2 .:2 Bb5:2 | G5:2 .:2 F5:2 Eb5:4 C5:2 .:4";
    // Intro: the acid line alone, drums joining.
    b.Line(acid, 0, acidA);
    b.Line(acid, 2, acidA);
    b.Hits(hat, 2, 2, "x.x.x.x.x.x.x.x.");
    b.Hits(crash, 4, 1, "X...............");
    breaks(4, 12);
    Every(4, 16, 2, [&](int bar) { b.Line(acid, bar, acidA); });
    Every(8, 16, 2, [&](int bar) { b.Line(lead, bar, riff); });
    // Called for each single bar because the progression holds just one chord.
    Every(8, 16, 1,
          [&](int bar) { b.Chords(stab, bar, ScoreBuilder::Prog("Cm7"), "x.....x.........", 62); });
    // Second part: Ab and Bb, pads over it.
    b.Hits(crash, 16, 1, "X...............");
    breaks(16, 8);
    Every(16, 24, 2, [&](int bar) {
        b.Line(acid, bar, acidB);
        b.Chords(pad, bar, ScoreBuilder::Prog("Abmaj7 Bb"), {}, 63);
    });
    b.Line(lead, 16,
           "C6:4 Bb5:4 G5:4 Eb5:4 | D5:8 F5:8 | C6:4 Bb5:4 G5:4 Ab5:4 | Bb5:16 |"
           "Eb6:4 D6:4 C6:4 G5:4 | F5:8 Ab5:8 | G5:4 Ab5:4 Bb5:4 D6:4 | C6:16");
    // Break: sub bass and pads, the acid filtered back in.
    b.Line(sub, 24, "C2:16 | C2:16 | Ab1:16 | Bb1:16");
    b.Chords(pad, 24, ScoreBuilder::Prog("Cm Cm Abmaj7 Bb"), {}, 63);
    b.Hits(kick, 26, 2, "x.......x.......");
    b.Hits(snare, 27, 1, "........xxxxXXXX");
    // Peak: everything.
    b.Hits(crash, 28, 1, "X...............");
    breaks(28, 20);
    // The acid line follows the form through the last section: acidA for bars 28 to 35, acidB for
    // 36 to 43 and acidA again for 44 to 47, which brings the track home to C minor before it
    // loops.
    Every(28, 36, 2, [&](int bar) { b.Line(acid, bar, acidA); });
    Every(28, 36, 2, [&](int bar) { b.Line(lead, bar, riff, 12); });
    Every(36, 44, 2, [&](int bar) {
        b.Line(acid, bar, acidB);
        b.Chords(pad, bar, ScoreBuilder::Prog("Abmaj7 Bb"), {}, 63);
    });
    Every(36, 44, 1, [&](int bar) {
        // Even bars get Abmaj7 and odd ones Bb, in step with acidB, which starts at the even bar
        // 36. If this section moved to an odd bar the stabs would swap over.
        b.Chords(stab, bar, ScoreBuilder::Prog(bar % 2 ? "Bb" : "Abmaj7"), "x.....x.........", 62);
    });
    Every(44, 48, 2, [&](int bar) { b.Line(acid, bar, acidA); });
    b.Line(lead, 44, riff);
    b.Line(lead, 46, riff, 12);
    b.Edit().gain = 0.726f;
    b.Edit().delaySteps = 3;
    b.Edit().delayFeedback = 0.5f;
    return b.Build();
}

// The finale in D minor: string ostinatos, brass and war drums.
Score Level21() {
    ScoreBuilder b("Level21", 144, 56);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.638f, 0, 0.1f, 1.1f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.447f, 0, 0.45f, 1.3f));
    const int tomLow = b.Add(DrumKit(Drum::Tom, 0.265f, -0.25f, 0.35f, 1.4f));
    const int tomHigh = b.Add(DrumKit(Drum::Tom, 0.198f, 0.25f, 0.35f, 1.2f));
    const int crash = b.Add(DrumKit(Drum::Crash, 0.21f, 0, 0.4f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.648f, 0.3f));
    const int bass = b.Add(RockBass(0.667f));
    b.Edit().instruments[bass].patch.drive = 0.3f;
    const int ostinato = b.Add(Strings(0.243f));
    {
        // The inner block ends this reference before the next Add(), which may move the stored
        // instruments and leave it dangling. Take a fresh one through Edit() after adding.
        Patch& p = b.Edit().instruments[ostinato].patch;
        p.attack = 0.01f, p.decay = 0.2f, p.sustain = 0.6f, p.release = 0.1f;
    }
    b.Edit().instruments[ostinato].gate = 0.7f;
    b.Edit().instruments[ostinato].reverb = 0.3f;
    // A second, unaltered Strings: this one keeps the slow attack for held chords, while the copy
    // above has been sharpened for the running figure.
    const int strings = b.Add(Strings(0.112f));
    const int brass = b.Add(Brass(0.153f));
    const int lead = b.Add(Brass(0.385f));
    {
        Patch& p = b.Edit().instruments[lead].patch;
        // Turns the chord preset into a solo voice: fewer saws, a brighter filter and some
        // vibrato. The spread is zeroed below for the same reason.
        p.unison = 2, p.cutoff = 1100, p.vibrato = 0.12f, p.vibratoDelay = 0.3f;
    }
    b.Edit().instruments[lead].spread = 0;
    b.Edit().instruments[lead].delay = 0.15f;

    const Progression a = ScoreBuilder::Prog("Dm Bb F C");
    const Progression a2 = ScoreBuilder::Prog("Dm Bb Gm A");
    const Progression bp = ScoreBuilder::Prog("Gm Dm A A");
    const Progression c = ScoreBuilder::Prog("Bb C Dm Dm");
    const char* theme =
        "D5:4 A5:4 F5:2 E5:2 D5:4 | F5:4 D5:4 Bb4:4 C5:4 | A4:4 C5:4 F5:6 E5:2 |"
        "E5:4 G5:4 C5:8 | D5:4 A5:4 D6:4 C6:4 | Bb5:4 A5:4 F5:4 D5:4 |"
        "G5:4 Bb5:4 A5:4 G5:4 | A5:8 C#5:8";
    const char* themeEnd =
        "F5:4 G5:4 A5:4 Bb5:4 | C6:4 Bb5:4 A5:4 G5:4 | A5:4 F5:4 D5:4 E5:4 | D5:16";
    const char* ostinatoPattern = "0202020202020202";
    // The two toms share the bar: the low one plays steps 0, 3 and 6, the high one 10, 13 and 15,
    // so the figure climbs and also crosses from one side to the other.
    auto war = [&](int bar, int bars) {
        b.Hits(kick, bar, bars, "x.......x.x.....");
        b.Hits(snare, bar, bars, "....X.......X...");
        b.Hits(tomLow, bar, bars, "x..x..x.........", 52);
        b.Hits(tomHigh, bar, bars, "..........x..x.x", 60);
        b.Hits(hat, bar, bars, "x.x.x.x.x.x.x.x.");
    };
    // Intro: ostinato and low drums.
    Every(0, 8, 4, [&](int bar) { b.Arp(ostinato, bar, a, ostinatoPattern, 50); });
    b.Chords(strings, 4, a, {}, 62);
    b.Hits(tomLow, 0, 8, "x.......x.......", 52);
    b.Hits(tomHigh, 6, 2, "x.x.x.x.x.x.xxxx", 60);
    // Theme on brass.
    b.Hits(crash, 8, 1, "X...............");
    war(8, 16);
    Every(8, 24, 4, [&](int bar) {
        // Bar 8 gives 8 / 4 = 2, even, so a; bar 12 gives 3, so a2; 16 and 20 repeat that. The
        // eight-bar theme needs this order, since its second half ends on the C# of the A chord.
        // Starting the section at bar 12 instead would reverse the pair.
        const Progression& p = (bar / 4) % 2 == 0 ? a : a2;
        b.Arp(ostinato, bar, p, ostinatoPattern, 50);
        b.Bass(bass, bar, p, "r.r.r.r.r.r.r.o.", 1);
        b.Chords(brass, bar, p, {}, 60);
    });
    b.Line(lead, 8, theme);
    b.Line(lead, 16, theme);
    // Middle: the harmonic minor turn.
    b.Hits(crash, 24, 1, "X...............");
    war(24, 8);
    Every(24, 32, 4, [&](int bar) {
        b.Arp(ostinato, bar, bp, ostinatoPattern, 50);
        b.Bass(bass, bar, bp, "r-r-r-r-r-r-o-r-", 1);
        b.Chords(strings, bar, bp, {}, 62);
    });
    b.Line(lead, 24,
           "G5:4 D5:4 Bb5:8 | A5:4 F5:4 D5:8 | E5:4 C#5:4 A4:8 | C#5:4 E5:4 A5:8 |"
           "Bb5:4 A5:4 G5:4 D5:4 | F5:4 E5:4 D5:8 | C#5:4 D5:4 E5:4 G5:4 | A5:16");
    // Quiet before the last charge.
    Every(32, 40, 4, [&](int bar) {
        b.Chords(strings, bar, c, {}, 62);
        b.Arp(ostinato, bar, c, "0.2.0.2.0.2.0.2.", 50);
    });
    b.Hits(tomLow, 32, 8, "x.......x.......", 52);
    // The closing phrase is heard an octave down, then at pitch, over two passes of the same four
    // chords.
    b.Line(lead, 32, themeEnd, -12);
    b.Line(lead, 36, themeEnd);
    b.Hits(snare, 39, 1, "x.x.x.x.xxxxXXXX");
    // Finale.
    b.Hits(crash, 40, 1, "X...............");
    war(40, 16);
    Every(40, 56, 4, [&](int bar) {
        // The finale strings the whole piece together: a at 40, a2 at 44, bp at 48 and c at 52.
        // The three lead lines below start at 40, 48 and 52 to match. The ending lands on D minor,
        // which is also the chord of bar 0.
        const Progression& p = bar < 48 ? ((bar / 4) % 2 == 0 ? a : a2) : (bar < 52 ? bp : c);
        b.Arp(ostinato, bar, p, ostinatoPattern, 50);
        b.Bass(bass, bar, p, "r.r.r.r.r.r.r.o.", 1);
        b.Chords(brass, bar, p, {}, 60);
        b.Chords(strings, bar, p, {}, 67);
    });
    b.Line(lead, 40, theme, 12);
    b.Line(lead, 48, "G5:4 D5:4 Bb5:8 | A5:4 F5:4 D5:8 | E5:4 C#5:4 A4:8 | C#5:4 E5:4 A5:8");
    b.Line(lead, 52, themeEnd);
    b.Hits(crash, 52, 1, "X...............");
    // The lowest gain of the tracks, as up to five pitched parts play over the drums in the
    // finale. A raw peak of about 1.2 reaches the knee.
    b.Edit().gain = 0.580f;
    b.Edit().delaySteps = 4;
    b.Edit().reverbTime = 2.0f;
    // The sequencer triples this, so the reverb is mixed in at 1.35. A longer reverb time also
    // makes it keep more past steps in memory.
    b.Edit().reverbLevel = 0.45f;
    return b.Build();
}

// Night drive in C# minor: sparse beat, warm pads, a pluck echoing into the dark.
Score LevelNight() {
    ScoreBuilder b("LevelNight", 96, 36);
    const int kick = b.Add(DrumKit(Drum::Kick, 0.73f, 0, 0.05f, 1.2f));
    const int rim = b.Add(DrumKit(Drum::Rim, 0.865f, 0.1f, 0.5f));
    const int snare = b.Add(DrumKit(Drum::Snare, 0.574f, 0, 0.6f, 1.4f));
    const int hat = b.Add(DrumKit(Drum::ClosedHat, 0.85f, 0.35f));
    const int shaker = b.Add(DrumKit(Drum::Shaker, 0.203f, -0.35f));
    const int bass = b.Add(SubBass(0.594f));
    const int pad = b.Add(WarmPad(0.0869f));
    const int pluck = b.Add(Pluck(0.308f));
    // Well above Pluck's own 0.3, since in this track the repeats are part of the tune.
    b.Edit().instruments[pluck].delay = 0.55f;
    const int bell = b.Add(Bell(0.252f));

    const Progression a = ScoreBuilder::Prog("C#m9 Amaj7 E B");
    const Progression bp = ScoreBuilder::Prog("F#m7 Amaj7 C#m B");
    const char* melody =
        "G#5:6 E5:2 C#5:8 | .:4 B5:2 A5:2 G#5:4 E5:4 | B4:6 C#5:2 E5:8 | D#5:8 .:4 F#5:4";
    const char* melodyB =
        "A5:4 G#5:2 F#5:2 C#5:8 | E5:4 F#5:2 G#5:2 B5:8 | G#5:4 E5:4 C#6:8 | B5:12 .:4";
    auto beat = [&](int bar, int bars, bool busy) {
        b.Hits(kick, bar, bars, busy ? "x.......x..x...." : "x.......x.......");
        b.Hits(rim, bar, bars, "....x.......x...");
        b.Hits(hat, bar, bars, busy ? "..x...x...x...xx" : "..x...x...x...x.");
        if (busy) b.Hits(shaker, bar, bars, "x.xxx.xxx.xxx.xx");
    };
    // Intro: pad and the echoing pluck.
    b.Chords(pad, 0, a, {}, 61);
    // The notes fall on steps 0, 3, 6, 9 and 12. With echoes 3 steps apart, the first repeat of
    // each lands on the next note up to step 12, and the last one fills the gap at 15.
    b.Arp(pluck, 0, a, "0..2..1..3..2...", 56);
    // Bars 2 and 3 only, so it is given just the third and fourth chords of a, to agree with the
    // pad.
    b.Bass(bass, 2, ScoreBuilder::Prog("E B"), "r---------------", 1);
    Every(4, 12, 4, [&](int bar) {
        b.Chords(pad, bar, a, {}, 61);
        b.Arp(pluck, bar, a, "0..2..1..3..2...", 56);
        b.Bass(bass, bar, a, "r-------.....r-.", 1);
    });
    beat(4, 8, false);
    b.Line(bell, 8, melody);
    // Both passes use bp, while the bell plays melodyB over the first and the opening melody, an
    // octave up, over the second.
    Every(12, 20, 4, [&](int bar) {
        b.Chords(pad, bar, bp, {}, 61);
        b.Arp(pluck, bar, bp, "0..2..1..3..2..4", 56);
        b.Bass(bass, bar, bp, "r-------.....r-.", 1);
    });
    beat(12, 8, true);
    b.Line(bell, 12, melodyB);
    b.Line(bell, 16, melody, 12);
    // Half-time: the snare opens up.
    Every(20, 28, 4, [&](int bar) {
        b.Chords(pad, bar, a, {}, 61);
        b.Arp(pluck, bar, a, "0.2.1.3.2.4.3.1.", 56);
        b.Bass(bass, bar, a, "r---------------", 1);
    });
    b.Hits(kick, 20, 8, "x...............");
    b.Hits(snare, 20, 8, "........x.......");
    b.Hits(hat, 20, 8, "x.x.x.x.x.x.x.x.");
    b.Line(bell, 20, melody);
    b.Line(bell, 24, melody, 12);
    // Two passes: bp at 28 and a at 32, each with the melody written for it. The test has to be
    // changed together with the section's bars.
    Every(28, 36, 4, [&](int bar) {
        b.Chords(pad, bar, bar < 32 ? bp : a, {}, 61);
        b.Arp(pluck, bar, bar < 32 ? bp : a, "0..2..1..3..2..4", 56);
        b.Bass(bass, bar, bar < 32 ? bp : a, "r-------.....r-.", 1);
    });
    beat(28, 8, true);
    b.Line(bell, 28, melodyB, 12);
    b.Line(bell, 32, melody);
    b.Edit().gain = 0.688f;
    b.Edit().delaySteps = 3;
    b.Edit().delayFeedback = 0.55f;
    // Four repeats at 3, 6, 9 and 12 steps, falling by the feedback above: 0.7, 0.385, 0.21, 0.12.
    // The sequencer keeps at least that many past steps, so more taps or wider spacing costs
    // memory.
    b.Edit().delayTaps = 4;
    b.Edit().reverbTime = 2.0f;
    b.Edit().reverbLevel = 0.5f;
    return b.Build();
}

}  // namespace

// Composes the whole score anew on each call, so a caller should keep the result or the clip made
// from it. A new track needs its enumerator, its function and a case here.
Score ComposeTrack(MusicNames track) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a track that was added but not listed.
    switch (track) {
        case MusicNames::MainMenuTheme:
            return MainMenuTheme();
        case MusicNames::Level1:
            return Level1();
        case MusicNames::Level3:
            return Level3();
        case MusicNames::Level6:
            return Level6();
        case MusicNames::PoliceLevel1:
            return PoliceLevel1();
        case MusicNames::Level16:
            return Level16();
        case MusicNames::Level8:
            return Level8();
        case MusicNames::Level11:
            return Level11();
        case MusicNames::Level13:
            return Level13();
        case MusicNames::Level18:
            return Level18();
        case MusicNames::Level21:
            return Level21();
        case MusicNames::LevelNight:
            return LevelNight();
    }
    // Reached only with a value outside the enumerators above. A debug build stops here; with
    // NDEBUG defined the assert vanishes and the menu theme is returned, so the caller still gets
    // a playable score.
    assert(false && "not a track");
    return MainMenuTheme();
}

}  // namespace vornix
