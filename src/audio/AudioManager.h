#pragma once
// The one place that plays the game's short sounds (by name) and its music (by MusicNames).
//
// The first manager created in the process becomes AudioManager::Instance() and survives every
// scene load; a manager created later (a scene that carries its own) destroys its own object at
// once. At creation each manager builds one audio player per entry of Sounds and Musics on its
// own object, disabled when the settings switch sounds or music off. Put one in the first scene
// the game loads (BuildAudioManager in AudioManagerSetup.h makes the game's configured one).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MusicNames.h"
#include "engine/AudioClip.h"
#include "engine/AudioPlayer.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

// One named sound or track, set in the scene.
struct Sound {
    std::string Name;  // exact, case-sensitive key
    std::shared_ptr<const engine::AudioClip> Clip;
    float Volume = 0.75f;
    bool Loop = false;
    bool PlayOnAwake = false;
    // The player made for this entry at creation.
    engine::Handle<engine::AudioPlayer> Source;
};

class AudioManager : public engine::Behaviour<AudioManager> {
public:
    // The surviving manager; null until the first one is created (or after its engine is gone).
    static AudioManager* Instance() { return _instance.Get(); }

    std::vector<Sound> Sounds;
    std::vector<Sound> Musics;  // one entry per MusicNames member, named like it
    // Make the clip of a sound (MakeClip) or track (MakeTrack) entry that has none yet: one a
    // frame once the first frame is out, sounds first, and at once for an entry played before its
    // turn (or playing on awake). Lets the game show its first frame before every sound is
    // synthesized and every track composed.
    using ClipMaker = std::function<std::shared_ptr<const engine::AudioClip>(std::string_view)>;
    ClipMaker MakeClip;
    ClipMaker MakeTrack;

    void PlaySound(std::string_view sound);
    // Makes `music` the only track that plays, from `startTime` unless it already plays.
    void PlayMusic(MusicNames music, float startTime = 0);
    // Stops the paused track and every playing track but the one named `exceptionClipName`.
    void StopMusic(std::string_view exceptionClipName = {});
    void PauseMusic();
    void UnPauseMusic();
    void SetMusicPitch(float pitch);
    void ToggleMusicPlayers();
    void ToggleSoundPlayers();
    void CreateSoundPlayers();
    void CreateMusicPlayers();

    bool HasSound(std::string_view name) const;
    bool HasMusic(MusicNames music) const;
    // The player of the named entry; null when there is none.
    engine::AudioPlayer* SoundPlayer(std::string_view name) const;
    engine::AudioPlayer* MusicPlayer(MusicNames music) const;
    // Records every sound the game plays and every track that has no entry in `check`, at
    // `file` and the field "sounds" or "musics".
    void CheckContent(engine::ContentCheck& check, std::string_view file) const;

    void OnCreate() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    static void CreatePlayers(engine::Object& owner, std::vector<Sound>& entries, bool enabled);
    // Gives the entry its clip from `make`, and its player the same, if it has none yet.
    static void Complete(Sound& entry, const ClipMaker& make);

    static inline engine::Handle<AudioManager> _instance;
    engine::Handle<engine::AudioPlayer> _pausedMusic;
    int _frames = 0;
};

}  // namespace vornix
