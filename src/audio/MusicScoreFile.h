#pragma once
// The tracks as content: content/music/instruments.json holds the named instruments, and each
// track's score is content/music/<TrackName>.json (the format is in docs/music-format.md). A
// file is read whole and checked before anything is built from it; every problem is recorded in
// the ContentCheck naming the file and the field, e.g.
//     music/Level3.json: parts[12].pattern: 'q' is no step of a hit pattern (x X o g .)
// and a score with any problem is not built at all.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/MusicScore.h"
#include "core/MusicNames.h"
#include "engine/ContentCheck.h"

namespace vornix {

inline constexpr const char* kInstrumentsFile = "music/instruments.json";

// "music/Level3.json".
std::string TrackFile(MusicNames track);

using InstrumentPresets = std::map<std::string, Instrument, std::less<>>;

// The presets of an instruments file; absent (recorded) when any entry is wrong.
std::optional<InstrumentPresets> ReadInstrumentPresets(const engine::ContentReader& file);

// One part of a checked score, as ScoreBuilder plays it.
struct ScorePart {
    enum class Kind { Hits, Line, Harmony, Bass, Arp, Chords };
    Kind kind = Kind::Hits;
    int instrument = 0;
    int bar = 0;
    int bars = 1;
    std::string text;  // the pattern or the line
    Progression progression;
    float pitch = 60;
    int transpose = 0, degrees = 0, tonic = 0, octave = 2, lowest = 60, centre = 62;
};

// A score file checked whole, before any note is made: a few kilobytes to keep, where the score
// it builds holds thousands of notes.
struct ScoreRecipe {
    float bpm = 120;
    int bars = 0;
    float swing = 0;
    Score mix;  // only its mix settings
    std::vector<Instrument> instruments;
    std::vector<ScorePart> parts;
};

// The recipe in `file`; absent (recorded) when anything in the file is wrong.
std::optional<ScoreRecipe> CheckScore(const engine::ContentReader& file,
                                      const InstrumentPresets& presets);
// The recipe's score, named `name` (a track's name seeds its sound), built and mixed as the game
// plays it.
Score BuildScore(const ScoreRecipe& recipe, std::string name);
// CheckScore, then BuildScore.
std::optional<Score> ReadScore(const engine::ContentReader& file, std::string name,
                               const InstrumentPresets& presets);

// Reads the presets and the track's score from the content folder.
std::optional<Score> LoadTrack(MusicNames track, engine::ContentCheck& check);

}  // namespace vornix
