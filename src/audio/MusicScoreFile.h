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

// The score in `file`, named `name` (a track's name seeds its sound), built and mixed as the
// game plays it; absent (recorded) when anything in the file is wrong.
std::optional<Score> ReadScore(const engine::ContentReader& file, std::string name,
                               const InstrumentPresets& presets);

// Reads the presets and the track's score from the content folder.
std::optional<Score> LoadTrack(MusicNames track, engine::ContentCheck& check);

}  // namespace vornix
