#pragma once
// The game's twelve music tracks. Each is a loop of one to two minutes synthesized while it
// plays: a clip renders the sixteenth-note steps it is asked for, so a track costs a few
// hundred kilobytes however long it is, and reading at any frame gives the same samples as
// playing through to it. The loop's end flows into its start, tails and echoes included.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "audio/MusicScore.h"
#include "engine/AudioClip.h"

namespace vornix {

// Named as the audio manager's tracks are; the values are the same too.
enum class MusicTrack : int32_t {
    MainMenuTheme = 0,
    Level1 = 1,
    Level3 = 2,
    Level6 = 3,
    PoliceLevel1 = 4,
    Level16 = 5,
    Level8 = 6,
    Level11 = 7,
    Level13 = 8,
    Level18 = 9,
    Level21 = 10,
    LevelNight = 11,
};
inline constexpr int kMusicTrackCount = 12;

std::string_view MusicTrackName(MusicTrack track);
std::optional<MusicTrack> MusicTrackFromName(std::string_view name);

// A new clip of the track (stereo, 44.1 kHz, meant to loop). Build each once and keep it.
std::shared_ptr<const engine::AudioClip> MusicClip(MusicTrack track);
// Absent for a name that is no track.
std::shared_ptr<const engine::AudioClip> MusicClip(std::string_view name);

// The streaming clip for any score; the tracks above are made with it.
std::shared_ptr<const engine::AudioClip> MakeMusicClip(const Score& score);

}  // namespace vornix
