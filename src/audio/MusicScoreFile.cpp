/*
 * Turns JSON track files and a shared file of instrument presets into playable scores, reporting
 * each problem against the field that holds it. LoadTrack reads the presets, then passes the
 * track's file to ReadScore, which runs CheckScore and hands the resulting ScoreRecipe to
 * BuildScore. CheckScore sends its findings through a single Checker and goes on after most
 * problems, so one run can list many, but it gives out a recipe only when none was found. Its
 * order matters: the bar count, instruments, progressions and patterns come before the parts,
 * which are resolved against them. BuildScore replays the recipe on a ScoreBuilder with no tests
 * of its own.
 */
#include "audio/MusicScoreFile.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <vector>

namespace vornix {
namespace {

using engine::ContentReader;
using Json = ContentReader::Json;

// One numeric patch field: its JSON key, where it is stored and its inclusive range. The member
// pointer lets one loop in ReadInstrument handle the whole table, so a row here both makes a key
// acceptable and gets it read.
struct PatchNumber {
    const char* key;
    float Patch::*member;
    float lo, hi;
};
// The same scheme for the numbers that sit on the Instrument itself, outside its patch.
struct InstrumentNumber {
    const char* key;
    float Instrument::*member;
    float lo, hi;
};

// The ranges keep the synthesizer's filters and envelopes stable; every track sits well inside.
constexpr PatchNumber kPatchNumbers[] = {
    {"pulseWidth", &Patch::pulseWidth, 0.01f, 0.99f},
    {"detune", &Patch::detune, 0, 100},
    {"osc2Semis", &Patch::osc2Semis, -48, 48},
    {"osc2Level", &Patch::osc2Level, 0, 4},
    {"subLevel", &Patch::subLevel, 0, 4},
    {"noiseLevel", &Patch::noiseLevel, 0, 4},
    {"fmRatio", &Patch::fmRatio, 0, 32},
    {"fmIndex", &Patch::fmIndex, 0, 32},
    {"fmDecay", &Patch::fmDecay, 0, 10},
    {"fmSustain", &Patch::fmSustain, 0, 1},
    {"pitchDrop", &Patch::pitchDrop, -48, 48},
    {"pitchDropTime", &Patch::pitchDropTime, 0, 10},
    {"vibrato", &Patch::vibrato, 0, 12},
    {"vibratoRate", &Patch::vibratoRate, 0, 50},
    {"vibratoDelay", &Patch::vibratoDelay, 0, 10},
    {"cutoff", &Patch::cutoff, 20, 20000},
    {"resonance", &Patch::resonance, 0.1f, 20},
    {"filterEnv", &Patch::filterEnv, -10, 10},
    {"filterDecay", &Patch::filterDecay, 0, 10},
    {"filterSustain", &Patch::filterSustain, 0, 1},
    {"keyTrack", &Patch::keyTrack, 0, 2},
    {"attack", &Patch::attack, 0, 10},
    {"decay", &Patch::decay, 0, 10},
    {"sustain", &Patch::sustain, 0, 1},
    {"release", &Patch::release, 0, 10},
    {"drive", &Patch::drive, 0, 10},
    {"level", &Patch::level, 0, 4},
    {"length", &Patch::length, 0.05f, 10},
};
// Fields that are not floats, such as mono and choke, cannot be rows here; ReadInstrument names
// and reads them by hand.
constexpr InstrumentNumber kInstrumentNumbers[] = {
    {"gain", &Instrument::gain, 0, 4},     {"pan", &Instrument::pan, -1, 1},
    {"spread", &Instrument::spread, 0, 1}, {"reverb", &Instrument::reverb, 0, 1},
    {"delay", &Instrument::delay, 0, 1},   {"gate", &Instrument::gate, 0, 1},
};

// The position in this list is the value stored: Checker::Name casts the index to the enum, so
// "Saw" becomes 3. The order must match the enum's, and a new name has to go where its enumerator
// stands.
constexpr std::array<std::string_view, 7> kWaves = {"None",   "Sine",  "Triangle", "Saw",
                                                    "Square", "Pulse", "Noise"};
// Bound to its enum by position, like the waves: "Low" is stored as 1.
constexpr std::array<std::string_view, 4> kFilters = {"None", "Low", "Band", "High"};
// Also matched by position, so inserting a drum in the middle shifts the value of every name after
// it.
constexpr std::array<std::string_view, 14> kDrums = {
    "None",  "Kick", "Snare", "Clap",   "ClosedHat", "OpenHat",   "Tom",
    "Crash", "Ride", "Rim",   "Shaker", "ChipKick",  "ChipSnare", "ChipHat"};

using Kind = ScorePart::Kind;
// How a kind of part looks in the file. The kind's own key holds the instrument's name, as in
// "hits": "kick", and the fields listed here are the others that CheckScore lets such a part
// carry.
struct KindInfo {
    Kind kind;
    const char* key;
    std::array<const char*, 3> fields;  // besides the kind's own key and "bar"; null: none
};
// Listing a field only stops it being reported as unknown. Reading it, and deciding whether it may
// be left out, happens in the switch of CheckScore, so a new field needs a change in both places.
constexpr KindInfo kKinds[] = {
    {Kind::Hits, "hits", {"bars", "pattern", "pitch"}},
    {Kind::Line, "line", {"notes", "transpose", nullptr}},
    {Kind::Harmony, "harmony", {"notes", "degrees", "tonic"}},
    {Kind::Bass, "bass", {"progression", "pattern", "octave"}},
    {Kind::Arp, "arp", {"progression", "pattern", "lowest"}},
    {Kind::Chords, "chords", {"progression", "pattern", "centre"}},
};

// The steps each kind's pattern may hold, as the builder reads them.
constexpr std::string_view kHitSteps = "xXog.";
constexpr std::string_view kBassSteps = "rRoOfFlLtTsS-.";
constexpr std::string_view kArpSteps = "0123456789-.";
constexpr std::string_view kChordSteps = "xX-.";

// A stream prints floats without trailing zeros, giving "must lie in 0..0.5" where std::to_string
// would write "0.000000..0.500000".
std::string Range(float lo, float hi) {
    std::ostringstream s;
    s << "must lie in " << lo << ".." << hi;
    return s.str();
}

// One file's checks: every problem is recorded and clears ok().
class Checker {
public:
    // Only a reference is kept, so the reader must outlive the checker.
    explicit Checker(const ContentReader& file) : file_(file) {}

    // Once false it stays false, so a single test at the end covers everything checked before it.
    bool Ok() const { return ok_; }
    // A problem the content reader has already recorded.
    void Spoil() { ok_ = false; }
    void Fail(std::string_view field, std::string message) {
        file_.Fail(field, std::move(message));
        ok_ = false;
    }

    // The is_object test comes first so that the readers below can be asked about any JSON value;
    // one that is not an object simply has no fields.
    bool Has(const Json& object, const char* key) const {
        return object.is_object() && object.contains(key);
    }

    // Reports fields outside `allowed`, so that a misspelt optional field is an error and does not
    // quietly leave its default in place.
    void Keys(const Json& object, std::string_view path,
              const std::vector<std::string_view>& allowed) {
        // A value of the wrong type is left to the caller, which reports it once as a whole.
        if (!object.is_object()) return;
        for (const auto& [key, value] : object.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Fail(ContentReader::Field(path, key), "is no field here");
    }

    // Reads an optional number. False means that `out` was left alone, either because the key is
    // absent, which is no error, or because the value was refused, which is. A caller that
    // requires the field must therefore also ask Has to tell the two apart.
    template <class T>
    bool Number(const Json& object, std::string_view path, const char* key, float lo, float hi,
                T& out) {
        if (!Has(object, key)) return false;
        const auto v = file_.Number(object, path, key);
        // The assignment clears the flag and returns false in one go; no message is added, as the
        // reader has dealt with the value itself.
        if (!v) return ok_ = false;
        if (*v < lo || *v > hi) {
            Fail(ContentReader::Field(path, key), Range(lo, hi));
            return false;
        }
        out = static_cast<T>(*v);
        return true;
    }

    // The whole-number twin of Number, with the same meaning of false; std::to_string serves for
    // the message because integers print cleanly.
    bool Int(const Json& object, std::string_view path, const char* key, int lo, int hi, int& out) {
        if (!Has(object, key)) return false;
        const auto v = file_.Int(object, path, key);
        if (!v) return ok_ = false;
        if (*v < lo || *v > hi) {
            Fail(ContentReader::Field(path, key),
                 "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
            return false;
        }
        out = *v;
        return true;
    }

    // Has no test for an absent key, unlike Number and Int, so it suits required fields. Callers
    // with an optional text ask Has first.
    std::optional<std::string> String(const Json& object, std::string_view path, const char* key) {
        const auto v = file_.String(object, path, key);
        if (!v) ok_ = false;
        return v;
    }

    template <class T, size_t N>
    void Name(const Json& object, std::string_view path, const char* key,
              const std::array<std::string_view, N>& names, T& out) {
        if (!Has(object, key)) return;
        const auto v = String(object, path, key);
        if (!v) return;
        // The comparison is exact, so "saw" does not match "Saw".
        const auto it = std::find(names.begin(), names.end(), *v);
        if (it == names.end()) {
            std::string all;
            // Spells out the accepted names, separated by commas, so the message alone is enough
            // to correct the file.
            for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
            Fail(ContentReader::Field(path, key), "\"" + *v + "\" is none of " + all);
            return;
        }
        // The index becomes the enum's value, which is why the name tables follow the enum's
        // order. An absent or unknown name returns earlier and leaves `out` as it was.
        out = static_cast<T>(it - names.begin());
    }

    // The fields of an instrument written over `inst`; `extra` are the other fields allowed.
    void ReadInstrument(const Json& object, std::string_view path, Instrument& inst,
                        std::initializer_list<const char*> extra) {
        if (!object.is_object()) {
            Fail(path, "must be an object");
            return;
        }
        // The allowed keys are gathered while the table is read, so the list of accepted names
        // cannot drift from the list of fields that are read.
        std::vector<std::string_view> keys = {"mono", "choke", "patch"};
        keys.insert(keys.end(), extra.begin(), extra.end());
        for (const InstrumentNumber& n : kInstrumentNumbers) {
            keys.push_back(n.key);
            // An absent field keeps what `inst` already holds. That makes the overlay work: a
            // preset with gain 0.8 and an entry that sets only pan ends up with gain 0.8 and the
            // new pan.
            Number(object, path, n.key, n.lo, n.hi, inst.*n.member);
        }
        Keys(object, path, keys);
        if (Has(object, "mono")) {
            const auto mono = file_.Bool(object, path, "mono");
            if (mono)
                inst.mono = *mono;
            else
                ok_ = false;
        }
        Int(object, path, "choke", 0, 16, inst.choke);
        // Without a patch the sound stays entirely the one `inst` came with.
        if (!Has(object, "patch")) return;
        const std::string patchPath = ContentReader::Field(path, "patch");
        const Json* patch = file_.Object(object, path, "patch");
        if (!patch) {
            ok_ = false;
            return;
        }
        // A reference, so a patch object is merged field by field too: an entry whose patch holds
        // only "cutoff" keeps the preset's waves and envelope.
        Patch& p = inst.patch;
        std::vector<std::string_view> patchKeys = {"drum", "wave", "wave2", "filter", "unison"};
        for (const PatchNumber& n : kPatchNumbers) {
            patchKeys.push_back(n.key);
            Number(*patch, patchPath, n.key, n.lo, n.hi, p.*n.member);
        }
        Keys(*patch, patchPath, patchKeys);
        Name(*patch, patchPath, "drum", kDrums, p.drum);
        Name(*patch, patchPath, "wave", kWaves, p.wave);
        Name(*patch, patchPath, "wave2", kWaves, p.wave2);
        Name(*patch, patchPath, "filter", kFilters, p.filter);
        // The upper bound is the voice's own limit, so a patch cannot ask for more unison than
        // VoiceState::kMaxUnison.
        Int(*patch, patchPath, "unison", 1, VoiceState::kMaxUnison, p.unison);
    }

private:
    const ContentReader& file_;
    bool ok_ = true;
};

// "Am F C:2 G:2" as a progression, or why it is none.
std::optional<Progression> ReadProgression(std::string_view symbols, std::string& why) {
    // Spaces and bar lines yield no tokens, so a text such as "| |" counts as empty here.
    if (PatternTokens(symbols).empty()) {
        why = "holds no chords";
        return std::nullopt;
    }
    for (std::string_view t : PatternTokens(symbols)) {
        std::string_view chord = t;
        if (const size_t colon = t.find(':'); colon != std::string_view::npos) {
            const std::string_view beats = t.substr(colon + 1);
            // Two digits at most, which also keeps std::stoi from overflowing: "C:16" passes,
            // "C:100" and "C:" do not. "C:0" has the right form and is turned away by the test for
            // less than 1.
            const bool digits = !beats.empty() && beats.size() <= 2 &&
                                std::all_of(beats.begin(), beats.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(std::string(beats)) < 1) {
                why = "\"" + std::string(t) + "\": beats are a whole number from 1 to 99";
                return std::nullopt;
            }
            chord = t.substr(0, colon);
        }
        if (!ReadChord(chord)) {
            why = "\"" + std::string(chord) + "\" is no chord (a note letter and a quality)";
            return std::nullopt;
        }
    }
    // Prog runs only after every token has passed, since it returns a plain Progression and has no
    // way to say what was wrong.
    return ScoreBuilder::Prog(symbols);
}

// The steps a line takes, or -1 with `why` set when a token is no note, hold or rest.
int LineSteps(std::string_view tokens, std::string& why) {
    // Sums the lengths of all tokens, holds and rests included. "A4:4 C5:2 . D5 - E5!" takes 4 + 2
    // + 1 + 1 + 1 + 1 = 10 steps.
    int steps = 0;
    for (std::string_view t : PatternTokens(tokens)) {
        // Keeps the token as written for the messages, because `t` is cut down below. The accents
        // go first, as they stand at the very end: "A4:4!" becomes "A4:4", and only then is the
        // text after the colon pure digits.
        const std::string token(t);
        while (!t.empty() && (t.back() == '!' || t.back() == '?')) t.remove_suffix(1);
        int length = 1;
        if (const size_t colon = t.find(':'); colon != std::string_view::npos) {
            const std::string_view digits = t.substr(colon + 1);
            const bool ok = !digits.empty() && digits.size() <= 3 &&
                            std::all_of(digits.begin(), digits.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
            // Malformed digits become 0, so they share the message for a length below 1. The limit
            // of three digits keeps std::stoi in range.
            length = ok ? std::stoi(std::string(digits)) : 0;
            if (length < 1) {
                why = "\"" + token + "\": a length is a whole number of steps from 1";
                return -1;
            }
            t = t.substr(0, colon);
        }
        // By now the accents and the length are gone, so "-:3" is a valid hold of three steps. The
        // upper bound keeps notes within MIDI's 0..127.
        if (t != "-" && t != "." && (ParseNote(t) < 0 || ParseNote(t) > 127)) {
            why = "\"" + token + "\" is no note, '-' or '.'";
            return -1;
        }
        steps += length;
    }
    // Reached with 0 only when there were no tokens at all, as each accepted token adds at least
    // 1. A line of rests alone passes.
    if (steps == 0) why = "holds no notes";
    return steps > 0 ? steps : -1;
}

}  // namespace

// LoadTrack uses the same MusicName for the score's name, so a track's file and its score are
// always called alike.
std::string TrackFile(MusicNames track) {
    return "music/" + std::string(MusicName(track)) + ".json";
}

// Reads the shared presets, keyed by name. One bad preset rejects the whole set, which stops
// LoadTrack for every track, even those that do not use it.
std::optional<InstrumentPresets> ReadInstrumentPresets(const ContentReader& file) {
    if (!file.Loaded()) return std::nullopt;
    Checker check(file);
    check.Keys(file.Root(), "", {"about", "instruments"});
    const Json* list = file.Object(file.Root(), "", "instruments");
    if (!list) return std::nullopt;
    InstrumentPresets presets;
    for (const auto& [name, entry] : list->items()) {
        // Each preset starts from the defaults of Instrument and Patch, so it needs to state only
        // what differs and takes nothing from the preset before it.
        Instrument inst;
        // No extra fields are allowed: a preset's name is its key in the file, so "name" or
        // "preset" inside one is reported as unknown.
        check.ReadInstrument(entry, ContentReader::Field("instruments", name), inst, {});
        presets.emplace(name, inst);
    }
    if (!check.Ok()) return std::nullopt;
    return presets;
}

// Checks a whole track and returns it in a form ready to build, or nothing if a problem was found.
// Values that fail are replaced by placeholders such as 0 bars or an empty name so that checking
// can go on; the test of Ok at the end keeps them from getting out.
std::optional<ScoreRecipe> CheckScore(const ContentReader& file, const InstrumentPresets& presets) {
    if (!file.Loaded()) return std::nullopt;
    Checker check(file);
    const Json& root = file.Root();
    check.Keys(root, "",
               {"about", "bpm", "bars", "swing", "mix", "instruments", "progressions", "patterns",
                "parts"});
    if (!root.is_object()) {
        check.Fail("", "must be an object");
        return std::nullopt;
    }
    float bpm = 120;
    int bars = 0;
    float swing = 0;
    // Number and Int pass over absent keys in silence, so the two required fields are tested for
    // here.
    if (!check.Has(root, "bpm")) check.Fail("bpm", "missing (a number is expected)");
    if (!check.Has(root, "bars")) check.Fail("bars", "missing (a whole number is expected)");
    check.Number(root, "", "bpm", 40, 300, bpm);
    check.Int(root, "", "bars", 1, 256, bars);
    check.Number(root, "", "swing", 0, 0.5f, swing);

    // A Score used only to carry the seven mix values; its defaults stand for whatever the file
    // leaves out, such as 3 echo steps. BuildScore copies those fields and nothing else from it.
    Score mix;
    if (check.Has(root, "mix")) {
        if (const Json* m = file.Object(root, "", "mix")) {
            check.Keys(*m, "mix",
                       {"gain", "delaySteps", "delayTaps", "delayFeedback", "reverbTime",
                        "reverbDamping", "reverbLevel"});
            check.Number(*m, "mix", "gain", 0, 4, mix.gain);
            check.Int(*m, "mix", "delaySteps", 1, 64, mix.delaySteps);
            check.Int(*m, "mix", "delayTaps", 0, 16, mix.delayTaps);
            check.Number(*m, "mix", "delayFeedback", 0, 0.95f, mix.delayFeedback);
            check.Number(*m, "mix", "reverbTime", 0.1f, 10, mix.reverbTime);
            check.Number(*m, "mix", "reverbDamping", 0, 1, mix.reverbDamping);
            check.Number(*m, "mix", "reverbLevel", 0, 1, mix.reverbLevel);
        } else {
            check.Fail("mix", "must be an object");
        }
    }

    // Instruments: a preset and what the track changes of it.
    std::vector<std::string> names;
    // Runs parallel to `names`: both get one entry in the same pass, so the position at which a
    // part finds its instrument's name is also the instrument's index.
    std::vector<Instrument> instruments;
    if (const Json* list = file.Array(root, "", "instruments")) {
        if (list->empty()) check.Fail("instruments", "holds no instruments");
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = ContentReader::Item("instruments", i);
            const Json& entry = (*list)[i];
            if (!entry.is_object()) {
                check.Fail(path, "must be an object");
                continue;
            }
            const auto instName = check.String(entry, path, "name");
            const auto preset = check.String(entry, path, "preset");
            Instrument inst;
            if (preset) {
                // The preset has to be copied before ReadInstrument runs, or it would overwrite
                // the track's own changes.
                const auto it = presets.find(*preset);
                if (it == presets.end())
                    check.Fail(ContentReader::Field(path, "preset"),
                               "no instrument named \"" + *preset + "\" in " + kInstrumentsFile);
                else
                    inst = it->second;
            }
            check.ReadInstrument(entry, path, inst, {"name", "preset"});
            if (instName && instName->empty())
                check.Fail(ContentReader::Field(path, "name"), "must not be empty");
            else if (instName && std::find(names.begin(), names.end(), *instName) != names.end())
                check.Fail(ContentReader::Field(path, "name"), "repeats \"" + *instName + "\"");
            // Pushed even when the name was missing or refused, to keep both lists the same
            // length.
            names.push_back(instName.value_or(""));
            instruments.push_back(inst);
        }
    } else {
        check.Spoil();
    }

    // Named progressions and patterns, used as "$name".
    std::map<std::string, std::optional<Progression>, std::less<>> progressions;
    if (check.Has(root, "progressions")) {
        if (const Json* m = file.Object(root, "", "progressions")) {
            for (const auto& [key, value] : m->items()) {
                const std::string path = ContentReader::Field("progressions", key);
                std::string why;
                std::optional<Progression> p;
                if (!value.is_string())
                    check.Fail(path, "must be a text of chord symbols");
                else if (!(p = ReadProgression(value.get<std::string>(), why)))
                    check.Fail(path, why);
                progressions.emplace(key, std::move(p));
            }
        }
    }
    std::map<std::string, std::string, std::less<>> patterns;
    if (check.Has(root, "patterns")) {
        if (const Json* m = file.Object(root, "", "patterns")) {
            for (const auto& [key, value] : m->items()) {
                std::string text;
                bool ok = value.is_string() || value.is_array();
                if (value.is_string()) text = value.get<std::string>();
                // The pieces are joined with nothing between them. Step patterns need no more,
                // "x..." and "x.x." giving "x...x.x.", but a line needs a space or bar line at the
                // seam: "A4:4" and "C5" would join into "A4:4C5", whose length "4C5" is refused.
                if (value.is_array())
                    for (const Json& piece : value) {
                        ok = ok && piece.is_string();
                        if (piece.is_string()) text += piece.get<std::string>();
                    }
                if (!ok)
                    check.Fail(ContentReader::Field("patterns", key),
                               "must be a text or a list of texts");
                // Only the type is checked at this point, because which characters are valid
                // depends on the kind of part that uses the text. The same pattern may pass in one
                // part and fail in another.
                patterns.emplace(key, std::move(text));
            }
        }
    }

    // The parts, checked whole before any is played: the builder trusts what it is given.
    std::vector<ScorePart> parts;
    const Json* list = file.Array(root, "", "parts");
    if (!list) check.Spoil();
    // Sixteen steps to a bar, as in ScoreBuilder::Bar: 8 bars make 128 steps.
    const int steps = bars * 16;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string path = ContentReader::Item("parts", i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            check.Fail(path, "must be an object");
            continue;
        }
        const KindInfo* info = nullptr;
        // All kinds are counted without stopping at the first, so a part with both "hits" and
        // "bass" is refused and not taken for whichever comes first in the table.
        int kinds = 0;
        for (const KindInfo& k : kKinds)
            if (check.Has(entry, k.key)) info = &k, ++kinds;
        if (kinds != 1) {
            check.Fail(path, "needs exactly one of hits, line, harmony, bass, arp, chords");
            continue;
        }
        ScorePart part;
        part.kind = info->kind;
        std::vector<std::string_view> keys = {info->key, "bar"};
        for (const char* field : info->fields)
            if (field) keys.push_back(field);
        check.Keys(entry, path, keys);
        const auto who = check.String(entry, path, info->key);
        const auto at = std::find(names.begin(), names.end(), who.value_or(""));
        if (who && at == names.end())
            check.Fail(ContentReader::Field(path, info->key),
                       "no instrument named \"" + *who + "\"");
        // For an unknown name this is one past the last instrument, an index that never leaves
        // this function because the check has failed by then.
        part.instrument = static_cast<int>(at - names.begin());
        // std::max keeps the upper bound from falling to -1 when the bar count itself was missing
        // or refused. The second test adds the message for an absent bar only, as Int has handled
        // a bad one.
        if (!check.Int(entry, path, "bar", 0, std::max(0, bars - 1), part.bar) &&
            !check.Has(entry, "bar"))
            check.Fail(ContentReader::Field(path, "bar"), "missing (a whole number is expected)");

        // A text field, a "$name" taken from the patterns.
        const auto text = [&](const char* key, bool required) -> std::optional<std::string> {
            // An optional text that is absent returns nothing and is no error.
            if (!check.Has(entry, key)) {
                if (required)
                    check.Fail(ContentReader::Field(path, key), "missing (a text is expected)");
                return std::nullopt;
            }
            const auto v = check.String(entry, path, key);
            // Text without a leading '$' is used as it stands. An empty one is also returned, and
            // LineSteps or stepsOf then reports it as holding nothing.
            if (!v || v->empty() || (*v)[0] != '$') return v;
            const auto it = patterns.find(std::string_view(*v).substr(1));
            // The pattern's text is taken literally: a '$' at its start is not looked up again, so
            // patterns cannot refer to each other.
            if (it != patterns.end()) return it->second;
            check.Fail(ContentReader::Field(path, key),
                       "no pattern named \"" + v->substr(1) + "\"");
            return std::nullopt;
        };
        // Checks a step pattern against the characters its kind allows and stores it in the part.
        // The first foreign character ends the check, so each pattern gets at most one such
        // message.
        const auto stepsOf = [&](const char* key, std::string_view allowed, bool required) {
            const auto v = text(key, required);
            if (!v) return false;
            const std::string s = PatternSteps(*v);
            if (s.empty()) {
                check.Fail(ContentReader::Field(path, key), "holds no steps");
                return false;
            }
            for (char c : s)
                if (allowed.find(c) == std::string_view::npos) {
                    std::string shown;
                    for (char a : allowed) shown += (shown.empty() ? "" : " ") + std::string(1, a);
                    check.Fail(
                        ContentReader::Field(path, key),
                        std::string("'") + c + "' is no step of this pattern (" + shown + ")");
                    return false;
                }
            // Stores the text as written, with its spaces and bar lines; the stripped copy serves
            // only for checking.
            part.text = *v;
            return true;
        };
        // Keeps a part inside the loop. In a loop of 8 bars (128 steps), a line at bar 7 has 16
        // steps left: 112 + 16 = 128 fits, while a line of 20 steps reaches 132 and is reported.
        const auto fits = [&](const char* key, int length) {
            if (part.bar * 16 + length > steps)
                check.Fail(ContentReader::Field(path, key),
                           "runs past the loop's end (bar " + std::to_string(bars) + ")");
        };
        // Takes the chords either from a "$name" or from symbols written in the part itself, then
        // tests their length against the loop.
        const auto progression = [&] {
            const auto v = check.String(entry, path, "progression");
            if (!v) return;
            const std::string field = ContentReader::Field(path, "progression");
            if (!v->empty() && (*v)[0] == '$') {
                const auto it = progressions.find(std::string_view(*v).substr(1));
                if (it == progressions.end())
                    check.Fail(field, "no progression named \"" + v->substr(1) + "\"");
                else if (it->second)
                    part.progression = *it->second;
            } else {
                std::string why;
                if (auto p = ReadProgression(*v, why))
                    part.progression = std::move(*p);
                else
                    check.Fail(field, why);
            }
            if (!part.progression.empty())
                fits("progression", ScoreBuilder::Length(part.progression));
        };

        // Each case reads only the fields its kind lists in kKinds. An optional field that is
        // absent keeps the default of ScorePart.
        switch (part.kind) {
            case Kind::Hits:
                check.Int(entry, path, "bars", 1, 256, part.bars);
                check.Number(entry, path, "pitch", 0, 127, part.pitch);
                stepsOf("pattern", kHitSteps, true);
                // The pattern repeats to fill its bars, so the bars decide where the part ends and
                // not the pattern's length. The field must be read first for this test to see it.
                fits("bars", part.bars * 16);
                break;
            case Kind::Line:
            case Kind::Harmony: {
                // Notes are not repeated, so here the length of the text itself decides whether
                // the part fits.
                if (const auto v = text("notes", true)) {
                    std::string why;
                    const int length = LineSteps(*v, why);
                    if (length < 0)
                        check.Fail(ContentReader::Field(path, "notes"), why);
                    else
                        fits("notes", length);
                    part.text = *v;
                }
                if (part.kind == Kind::Line)
                    check.Int(entry, path, "transpose", -48, 48, part.transpose);
                if (part.kind == Kind::Harmony) {
                    // Degrees and tonic are both required, as a harmony cannot be placed in a key
                    // without them. The second test separates an absent value from one that Int
                    // has refused.
                    if (!check.Int(entry, path, "degrees", -14, 14, part.degrees) &&
                        !check.Has(entry, "degrees"))
                        check.Fail(ContentReader::Field(path, "degrees"),
                                   "missing (a whole number is expected)");
                    if (!check.Has(entry, "tonic"))
                        check.Fail(ContentReader::Field(path, "tonic"),
                                   "missing (a note letter is expected)");
                    else if (const auto tonic = check.String(entry, path, "tonic")) {
                        // Gives the pitch class, so "F#" is stored as 6 and a negative result
                        // marks text that is no note letter.
                        part.tonic = ParsePitchClass(*tonic);
                        if (part.tonic < 0)
                            check.Fail(ContentReader::Field(path, "tonic"),
                                       "\"" + *tonic + "\" is no note letter");
                    }
                }
                break;
            }
            case Kind::Bass:
                // The progression sets how long the part lasts, and the pattern is repeated over
                // it; that is why only the progression is tested against the loop's end.
                progression();
                stepsOf("pattern", kBassSteps, true);
                check.Int(entry, path, "octave", 0, 8, part.octave);
                break;
            case Kind::Arp:
                progression();
                stepsOf("pattern", kArpSteps, true);
                check.Int(entry, path, "lowest", 0, 120, part.lowest);
                break;
            case Kind::Chords:
                progression();
                // The one pattern that may be missing: ScoreBuilder::Chords holds each chord for
                // its span when given an empty one.
                stepsOf("pattern", kChordSteps, false);
                check.Int(entry, path, "centre", 12, 120, part.centre);
                break;
        }
        parts.push_back(std::move(part));
    }
    // The only way to a recipe. Every problem recorded above, including those that were skipped
    // over with a placeholder, ends here.
    if (!check.Ok()) return std::nullopt;
    ScoreRecipe recipe;
    recipe.bpm = bpm;
    recipe.bars = bars;
    recipe.swing = swing;
    recipe.mix = std::move(mix);
    recipe.instruments = std::move(instruments);
    recipe.parts = std::move(parts);
    return recipe;
}

// Expects a recipe that came from CheckScore: instrument indices, step characters and lengths go
// to the builder as they are.
Score BuildScore(const ScoreRecipe& recipe, std::string name) {
    ScoreBuilder b(std::move(name), recipe.bpm, recipe.bars);
    b.SetSwing(recipe.swing);
    // The ids that Add returns are not kept, because the parts refer to instruments by their
    // position in the recipe. They must be added in this order and before any part is written.
    for (const Instrument& inst : recipe.instruments) b.Add(inst);
    for (const ScorePart& p : recipe.parts) {
        switch (p.kind) {
            case Kind::Hits:
                b.Hits(p.instrument, p.bar, p.bars, p.text, p.pitch);
                break;
            case Kind::Line:
                b.Line(p.instrument, p.bar, p.text, p.transpose);
                break;
            case Kind::Harmony:
                b.Harmony(p.instrument, p.bar, p.text, p.degrees, p.tonic);
                break;
            case Kind::Bass:
                b.Bass(p.instrument, p.bar, p.progression, p.text, p.octave);
                break;
            case Kind::Arp:
                b.Arp(p.instrument, p.bar, p.progression, p.text, p.lowest);
                break;
            case Kind::Chords:
                b.Chords(p.instrument, p.bar, p.progression, p.text, p.centre);
                break;
        }
    }
    // The mix values are copied one by one because recipe.mix is otherwise an empty Score;
    // assigning it whole would wipe the name, tempo, instruments and notes just built. It has to
    // happen before Build, which returns the finished score.
    Score& s = b.Edit();
    s.gain = recipe.mix.gain;
    s.delaySteps = recipe.mix.delaySteps;
    s.delayTaps = recipe.mix.delayTaps;
    s.delayFeedback = recipe.mix.delayFeedback;
    s.reverbTime = recipe.mix.reverbTime;
    s.reverbDamping = recipe.mix.reverbDamping;
    s.reverbLevel = recipe.mix.reverbLevel;
    return b.Build();
}

// Keeps checking and building apart, so that CheckScore can also be used alone to validate a file
// without making a score.
std::optional<Score> ReadScore(const ContentReader& file, std::string name,
                               const InstrumentPresets& presets) {
    const std::optional<ScoreRecipe> recipe = CheckScore(file, presets);
    if (!recipe) return std::nullopt;
    return BuildScore(*recipe, std::move(name));
}

// The presets are read anew on each call. If they fail, the track's own file is not opened, so its
// problems show only once the presets pass.
std::optional<Score> LoadTrack(MusicNames track, engine::ContentCheck& check) {
    const ContentReader presetsFile(kInstrumentsFile, check);
    const auto presets = ReadInstrumentPresets(presetsFile);
    if (!presets) return std::nullopt;
    const ContentReader file(TrackFile(track), check);
    return ReadScore(file, std::string(MusicName(track)), *presets);
}

}  // namespace vornix
