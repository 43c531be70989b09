#pragma once
// The game's twelve music tracks. Each is a loop of one to two minutes synthesized while it
// plays: a clip renders the sixteenth-note steps it is asked for, so a track costs a few
// hundred kilobytes however long it is, and reading at any frame gives the same samples as
// playing through to it. The loop's end flows into its start, tails and echoes included.
#include <memory>
#include <string_view>

#include "audio/AudioManagerSetup.h"
#include "audio/MusicScore.h"
#include "core/MusicNames.h"
#include "engine/AudioClip.h"

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

// A new clip of the track (stereo, 44.1 kHz, meant to loop), its score read from
// content/music/<Name>.json. Build each once and keep it. Absent when the score cannot be used
// (its problems are logged).
std::shared_ptr<const engine::AudioClip> MusicClip(MusicNames track);
// Absent for a name that is no track.
std::shared_ptr<const engine::AudioClip> MusicClip(std::string_view name);

// The tracks for the audio manager: every score read and checked now, its problems recorded in
// `check` naming the file and field; a track's clip made from its score when it is asked for.
LateClips MusicTrackClips(engine::ContentCheck& check);

// The streaming clip for any score; the tracks above are made with it.
std::shared_ptr<const engine::AudioClip> MakeMusicClip(const Score& score);

}  // namespace vornix
