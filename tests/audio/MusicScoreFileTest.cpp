// The score files: what a malformed one is refused with, what the format's conveniences mean,
// and the check at load over the shipped tracks.
#include "audio/MusicScoreFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "../records/TempContentDir.h"
#include "audio/MusicSequencer.h"

namespace vornix {
namespace {

using Json = nlohmann::json;

// Any error in the shipped presets fails the calling test through ADD_FAILURE, and the empty map
// returned then lets it run on. Tests that look a preset up with at() would throw on that empty
// map.
InstrumentPresets ShippedPresets() {
    engine::ContentCheck check;
    const engine::ContentReader file(kInstrumentsFile, check);
    auto presets = ReadInstrumentPresets(file);
    for (const engine::ContentError& e : check.Errors()) ADD_FAILURE() << e.Text();
    return presets.value_or(InstrumentPresets{});
}

// Four bars with one part of each kind.
Json SmallScore() {
    return Json::parse(R"({
      "bpm": 120, "bars": 4, "mix": {"gain": 0.6},
      "instruments": [
        {"name": "kick", "preset": "Kick", "gain": 0.6},
        {"name": "lead", "preset": "SawLead", "patch": {"unison": 3}},
        {"name": "bass", "preset": "PluckBass"},
        {"name": "pad", "preset": "SuperPad"}
      ],
      "progressions": {"a": "Am F C G"},
      "patterns": {"tune": ["A4:4 C5:4 |", " E5:8"]},
      "parts": [
        {"hits": "kick", "bar": 0, "bars": 4, "pattern": "x...x...x...x..."},
        {"line": "lead", "bar": 0, "notes": "$tune"},
        {"bass": "bass", "bar": 0, "progression": "$a", "pattern": "r-r-o-r-"},
        {"arp": "pad", "bar": 0, "progression": "Am F C G", "pattern": "0123"},
        {"harmony": "lead", "bar": 2, "notes": "A4:4 C5:4", "degrees": -2, "tonic": "C"},
        {"chords": "pad", "bar": 0, "progression": "$a"}
      ]
    })");
}

// The score goes through its text form, so these tests take the same parsing path as a file on
// disk. The name given to the reader, music/Test.json, is the one every error below has to carry.
std::optional<Score> Read(const Json& score, engine::ContentCheck& check,
                          const InstrumentPresets& presets) {
    const engine::ContentReader file("music/Test.json", score.dump(), check);
    return ReadScore(file, "Test", presets);
}

TEST(MusicScoreFileTest, AMalformedScoreIsRefusedNamingTheField) {
    const InstrumentPresets presets = ShippedPresets();
    {
        // The unspoilt score has to pass first. Otherwise each refusal below could come from the
        // base score and not from the one field changed.
        engine::ContentCheck check;
        ASSERT_TRUE(Read(SmallScore(), check, presets));
        EXPECT_TRUE(check.Ok());
    }
    struct Case {
        const char* pointer;  // where the small score is spoilt
        Json value;           // null removes the field
        // The path the error must name, dotted and with indices in brackets. It can be wider than
        // the pointer: adding "line" to a part that already has "hits" is an error of the whole
        // part, parts[0].
        const char* field;
    };
    // Each case breaks one rule. Besides bad values there are unknown keys (tempo, cutof), a
    // second instrument named kick, names that are not defined ($nothing, $b), and limits set by
    // other fields: with 4 bars, a part of 5 bars is too long and bar 4 is one past the last,
    // since bars count from 0.
    const Case cases[] = {
        {"/bpm", nullptr, "bpm"},
        {"/bpm", 1000, "bpm"},
        {"/bars", "four", "bars"},
        {"/tempo", 120, "tempo"},
        {"/mix/delayTaps", 99, "mix.delayTaps"},
        {"/instruments/0/preset", "Kazoo", "instruments[0].preset"},
        {"/instruments/1/name", "kick", "instruments[1].name"},
        {"/instruments/1/patch/unison", 9, "instruments[1].patch.unison"},
        {"/instruments/1/patch/wave", "Saww", "instruments[1].patch.wave"},
        {"/instruments/1/patch/cutof", 900, "instruments[1].patch.cutof"},
        {"/instruments/1/gain", -1, "instruments[1].gain"},
        {"/progressions/a", "Am F:0", "progressions.a"},
        {"/patterns/tune", 5, "patterns.tune"},
        {"/parts/0/hits", "cowbell", "parts[0].hits"},
        {"/parts/0/pattern", "x..q", "parts[0].pattern"},
        {"/parts/0/pattern", " | ", "parts[0].pattern"},
        {"/parts/0/bars", 5, "parts[0].bars"},
        {"/parts/0/bar", 4, "parts[0].bar"},
        {"/parts/0/line", "lead", "parts[0]"},
        {"/parts/0/notes", "A4", "parts[0].notes"},
        {"/parts/1/notes", "A4:2 H4", "parts[1].notes"},
        {"/parts/1/notes", "A4:x", "parts[1].notes"},
        {"/parts/1/notes", "A4:65", "parts[1].notes"},
        {"/parts/1/notes", "$nothing", "parts[1].notes"},
        {"/parts/2/progression", "Am Fq", "parts[2].progression"},
        {"/parts/2/progression", "$b", "parts[2].progression"},
        {"/parts/2/progression", "Am:16 Am:4", "parts[2].progression"},
        {"/parts/2/pattern", "", "parts[2].pattern"},
        {"/parts/3/pattern", "01x3", "parts[3].pattern"},
        {"/parts/4/tonic", "H", "parts[4].tonic"},
        {"/parts/4/degrees", nullptr, "parts[4].degrees"},
        {"/parts/5/centre", 200, "parts[5].centre"},
        {"/parts/5", 3, "parts[5]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        Json score = SmallScore();
        const Json::json_pointer at(c.pointer);
        // A null value erases the key from its parent object; for "/bpm" the parent is the empty
        // pointer, which is the whole score. A null case must therefore point at an object's
        // member, because erasing by key throws on an array. Otherwise the assignment replaces the
        // field, or creates it where the small score has none, as with "/tempo".
        if (c.value.is_null())
            score[at.parent_pointer()].erase(at.back());
        else
            score[at] = c.value;
        engine::ContentCheck check;
        EXPECT_FALSE(Read(score, check, presets));
        // Refusal alone is not enough, since a score turned down for some other reason would pass
        // the line above.
        EXPECT_TRUE(check.Has("music/Test.json", c.field));
        for (const engine::ContentError& e : check.Errors())
            EXPECT_EQ(e.Text().rfind("music/Test.json: ", 0), 0u) << e.Text();
    }
    // Text that is not whole JSON has no field to blame, so the error is filed under "(file)".
    engine::ContentCheck check;
    const engine::ContentReader file("music/Test.json", "{\"bpm\": 120,", check);
    EXPECT_FALSE(ReadScore(file, "Test", presets));
    EXPECT_TRUE(check.Has("music/Test.json", "(file)"));
}

TEST(MusicScoreFileTest, ABadPresetIsRefusedNamingItsField) {
    // Each text is a whole presets file with one mistake. In the last the top-level key is
    // misspelt, and the error names the key that was expected, not the one found.
    for (const auto& [text, field] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"instruments": {"Kick": {"patch": {"drum": "Kik"}}}})",
              "instruments.Kick.patch.drum"},
             {R"({"instruments": {"Pad": {"spread": 2}}})", "instruments.Pad.spread"},
             {R"({"instruments": {"Pad": {"patch": {"drive": "lots"}}}})",
              "instruments.Pad.patch.drive"},
             {R"({"instrument": {}})", "instruments"},
         }) {
        SCOPED_TRACE(text);
        engine::ContentCheck check;
        const engine::ContentReader file(kInstrumentsFile, text, check);
        EXPECT_FALSE(ReadInstrumentPresets(file));
        EXPECT_TRUE(check.Has(kInstrumentsFile, field));
    }
}

// Named patterns and progressions, patterns in pieces and the documented defaults are only ways
// of writing: the score is the one written out in full.
TEST(MusicScoreFileTest, NamesPiecesAndDefaultsAreOnlyWaysOfWriting) {
    const InstrumentPresets presets = ShippedPresets();
    // With both tables erased, every "$" reference has to be written out, or the score would be
    // refused: the tune in parts[1] and the progression in parts[2] and parts[5].
    Json full = SmallScore();
    full.erase("progressions");
    full.erase("patterns");
    // The two pieces of "tune" joined end to end, with nothing added between them.
    full["parts"][1]["notes"] = "A4:4 C5:4 | E5:8";
    // From here on, fields that the small score leaves out are given their default values, so a
    // changed default shows up as a differing note.
    full["parts"][1]["transpose"] = 0;
    full["parts"][2]["progression"] = "Am F C G";
    full["parts"][2]["octave"] = 2;
    full["parts"][3]["lowest"] = 60;
    full["parts"][5]["progression"] = "Am F C G";
    full["parts"][5]["centre"] = 62;
    full["swing"] = 0;
    // The lead's patch names only unison, so its cutoff comes from the preset. Writing that same
    // value out must change nothing.
    full["instruments"][1]["patch"]["cutoff"] = presets.at("SawLead").patch.cutoff;
    engine::ContentCheck check;
    const auto written = Read(full, check, presets);
    const auto named = Read(SmallScore(), check, presets);
    ASSERT_TRUE(written && named);
    // The loop below indexes both lists by one counter, so differing lengths have to stop the test
    // here.
    ASSERT_EQ(written->notes.size(), named->notes.size());
    // Guards against two nearly empty scores agreeing with each other.
    EXPECT_GT(named->notes.size(), 40u);
    for (size_t i = 0; i < named->notes.size(); ++i) {
        const NoteEvent &a = written->notes[i], &b = named->notes[i];
        EXPECT_TRUE(a.start == b.start && a.gate == b.gate && a.pitch == b.pitch &&
                    a.instrument == b.instrument && a.velocity == b.velocity && a.pan == b.pan)
            << i;
    }
    // A patch is laid over its preset field by field: unison is the 3 the score gives, while the
    // cutoff stays the preset's.
    EXPECT_EQ(named->instruments[1].patch.unison, 3);
    EXPECT_EQ(named->instruments[1].patch.cutoff, presets.at("SawLead").patch.cutoff);
}

// The builder trusts what the check lets through: shipped scores with a few fields each spoilt at
// random, or pushed to their ranges' ends, are refused or play finite samples.
TEST(MusicScoreFileTest, WhatTheCheckLetsThroughPlays) {
    const InstrumentPresets presets = ShippedPresets();
    // A fixed seed makes each run spoil the same fields. Taking the remainder keeps it so across
    // standard libraries too, where uniform_int_distribution may differ. The argument of pick must
    // not be 0, and the result runs from 0 to n - 1.
    std::mt19937 rng(7);
    const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    const std::string alphabet = "x.-:!?|#b0123456789ABCDEFGHrRoOfFlLtTsSmaj7sus $Xog";
    // One of four kinds of value: a string of 0 to 19 characters from the alphabet, a whole number
    // from -100 to 299, a fraction from -20 to 79.99, or a well-formed line of notes. The return
    // type is spelt out because the branches return different types.
    const auto anyValue = [&]() -> Json {
        std::string text;
        switch (pick(4)) {
            case 0:
                for (size_t n = pick(20); n > 0; --n) text += alphabet[pick(alphabet.size())];
                return text;
            case 1:
                return static_cast<int>(pick(400)) - 100;
            case 2:
                return static_cast<double>(pick(10000)) / 100 - 20;
            default:
                return "A4:2 C5 . - E5:3! Bb3?";
        }
    };
    // A field is drawn without regard to the part's kind, so a hits part may be handed "notes",
    // which is itself a reason for refusal.
    const char* partFields[] = {"bar",     "bars",  "pattern",     "pitch",  "notes",  "transpose",
                                "degrees", "tonic", "progression", "octave", "lowest", "centre"};
    const std::pair<const char*, Json> extremes[] = {
        {"cutoff", 20000}, {"cutoff", 20},    {"resonance", 0.1},   {"resonance", 20},
        {"drive", 10},     {"fmIndex", 32},   {"fmRatio", 32},      {"detune", 100},
        {"unison", 7},     {"vibrato", 12},   {"pitchDrop", -48},   {"filterEnv", 10},
        {"keyTrack", 2},   {"osc2Semis", 48}, {"pulseWidth", 0.01}, {"attack", 0},
        {"length", 0.05},  {"length", 10},    {"wave", "Noise"},    {"filter", "High"}};
    int played = 0, refused = 0;
    for (int t = 0; t < kMusicNamesCount; ++t) {
        const std::string file = std::string(VORNIX_SOURCE_DIR) + "/content/music/" +
                                 std::string(MusicName(static_cast<MusicNames>(t))) + ".json";
        const Json shipped = Json::parse(std::ifstream(file));
        for (int round = 0; round < 20; ++round) {
            // Each round starts from the shipped score again, so damage does not pile up from
            // round to round; within a round 1 to 3 changes are made, possibly to the same part.
            Json score = shipped;
            for (size_t n = 1 + pick(3); n > 0; --n) {
                // These references stay valid through the switch, because it adds keys inside a
                // part or instrument and never grows the two arrays.
                Json& part = score["parts"][pick(score["parts"].size())];
                Json& inst = score["instruments"][pick(score["instruments"].size())];
                switch (pick(4)) {
                    case 0:
                        part[partFields[pick(std::size(partFields))]] = anyValue();
                        break;
                    case 1:
                        // The bar is one the score has, from 0 to bars - 1, so this moves a part
                        // without giving a bar number out of range.
                        part["bar"] = static_cast<int>(pick(score["bars"].get<size_t>()));
                        break;
                    case 2: {
                        const auto& [key, value] = extremes[pick(std::size(extremes))];
                        // Creates the patch if the instrument has none. The raised gain goes with
                        // the extreme value, so that the two strain the sound together.
                        inst["patch"][key] = value;
                        inst["gain"] = 4;
                        break;
                    }
                    default:
                        // Only the name is taken from the table; the value may be of the wrong
                        // type altogether.
                        inst["patch"][extremes[pick(std::size(extremes))].first] = anyValue();
                        break;
                }
            }
            engine::ContentCheck check;
            const auto read = Read(score, check, presets);
            // A score comes back exactly when no error was recorded. A refusal without an error
            // would leave nothing to tell the writer, and a score returned beside one would play
            // despite it.
            ASSERT_EQ(read.has_value(), check.Ok());
            if (!read) {
                ++refused;
                continue;
            }
            ++played;
            const auto clip = MakeMusicClip(*read);
            std::vector<float> out(2 * 512);
            // Starts at a random frame inside the loop. The 512 frames may run past the end, where
            // the clip gives silence, which is finite as well.
            clip->Read(static_cast<int64_t>(pick(static_cast<size_t>(clip->Frames()))), 512,
                       out.data());
            for (float x : out) ASSERT_TRUE(std::isfinite(x)) << score.dump();
        }
    }
    // Both outcomes were met often enough to mean something.
    EXPECT_GT(played, 40);
    EXPECT_GT(refused, 40);
}

// Works on a copy of the shipped music in a temporary content directory, so files can be spoilt
// and removed without touching the source tree.
class MusicAtLoadTest : public testing::TempContentDir {};

// The audio manager's tracks are read at load: a spoilt score is named there, the others play.
TEST_F(MusicAtLoadTest, TheTracksAreCheckedAtLoad) {
    const std::string shipped = std::string(VORNIX_SOURCE_DIR) + "/content/music";
    // Without options, copy takes the files directly in the directory and does not descend into
    // subdirectories.
    std::filesystem::copy(shipped, dir + "/music");
    Json level3 = Json::parse(std::ifstream(shipped + "/Level3.json"));
    // Only the pattern of the fifth part is replaced, so the single error expected below can have
    // no other cause.
    level3["parts"][4]["pattern"] = "x..?";
    WriteFile("music/Level3.json", level3.dump());
    engine::ContentCheck check;
    const LateClips clips = MusicTrackClips(check);
    // Exactly one error also shows that the other tracks and the presets were read without
    // complaint. It has to be an ASSERT because the next lines index the list.
    ASSERT_EQ(check.Errors().size(), 1u);
    EXPECT_EQ(check.Errors()[0].file, "music/Level3.json");
    EXPECT_EQ(check.Errors()[0].field, "parts[4].pattern");
    EXPECT_FALSE(clips.makes("Level3"));
    // Asking for the refused track gives null, in agreement with makes.
    EXPECT_EQ(clips.make("Level3"), nullptr);
    for (int i = 0; i < kMusicNamesCount; ++i) {
        const auto track = static_cast<MusicNames>(i);
        if (track == MusicNames::Level3) continue;
        EXPECT_TRUE(clips.makes(MusicName(track))) << MusicName(track);
    }
    const auto clip = clips.make("Level1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Level1");
    // Level2 is not among the track names, so it has no clip, and that is no error either.
    EXPECT_FALSE(clips.makes("Level2"));

    // Every score draws on the presets, so without their file even the sound Level1 cannot be
    // made. A fresh check is used because the first already holds the Level3 error.
    std::filesystem::remove(dir + "/music/instruments.json");
    engine::ContentCheck missing;
    EXPECT_FALSE(MusicTrackClips(missing).makes("Level1"));
    EXPECT_TRUE(missing.Has(kInstrumentsFile, "(file)"));
}

}  // namespace
}  // namespace vornix
