#pragma once
// The game's audio manager as every scene carries it. Its entries are authored in
// content/audio.json: for each sound and each of the twelve tracks a name, a volume and optionally
// "loop" and "playOnAwake". The clips come from the game's synthesizers, handed in by the scene
// builder:
//
//     BuildAudioManager(engine, check, SynthesizeSound, MusicClip);
//
// Problems are recorded in `check`, naming "audio.json" and the field: a malformed entry, a
// repeated name, a track name that is no MusicNames member, a name the synthesizer has no clip
// for. A sound or track the game plays that has no entry does not stop the scene (playing it
// logs "Sound: X not found!" and stays silent); AudioManager::CheckContent names those, and the
// test suite runs it on the shipped file.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/AudioClip.h"

namespace engine {
class Engine;
}

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

using ClipSource = std::function<std::shared_ptr<const engine::AudioClip>(std::string_view name)>;

inline constexpr const char* kAudioFile = "audio.json";

// Inside a scene builder: a new root object "AudioManager" with the configured manager. When a
// manager survives from an earlier scene, this one (which destroys itself at creation) takes that
// manager's clips instead of making them again. An empty source leaves its clips out: those
// entries stay silent, without an error.
AudioManager* BuildAudioManager(engine::Engine& engine, engine::ContentCheck& check,
                                const ClipSource& sounds, const ClipSource& music);

// Clips made after the first frame (AudioManager::MakeClip and MakeTrack) instead of at load.
// `makes` tells the names `make` can make, so that a name it cannot is still an error at load.
struct LateClips {
    ClipSource make;
    std::function<bool(std::string_view name)> makes;
};
AudioManager* BuildAudioManager(engine::Engine& engine, engine::ContentCheck& check,
                                const LateClips& sounds, const LateClips& music);

// Reads the entries of content/audio.json into `manager`'s Sounds and Musics, with their clips
// (or with the late makers, when given).
bool LoadAudioEntries(AudioManager& manager, engine::ContentCheck& check, const ClipSource& sounds,
                      const ClipSource& music, const LateClips* lateSounds = nullptr,
                      const LateClips* lateMusic = nullptr);

}  // namespace vornix
