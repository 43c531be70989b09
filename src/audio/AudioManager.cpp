/*
 * Keeps two lists of named entries, sounds and music tracks, and turns requests by name into calls
 * on the audio player built for each entry. OnCreate makes the players, with or without clips; a
 * clip still lacking is filled in by OnFrame, or earlier by the play call that needs it.
 * PauseMusic, UnPauseMusic and StopMusic work together through _pausedMusic. Entries belong in the
 * lists before OnCreate runs, because that is when their players are made.
 */
#include "audio/AudioManager.h"

#include "audio/SoundSynth.h"
#include "core/ClipNames.h"
#include "core/SettingsSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace vornix {
namespace {

// The return type follows the constness of the list, so a const list yields a const entry. If a
// name is repeated the first entry wins. The pointer is good only until the vector grows or
// shrinks.
template <class Entries>
auto FindByName(Entries& entries, std::string_view name) -> decltype(entries.data()) {
    for (auto& s : entries)
        if (s.Name == name) return &s;
    return nullptr;
}

engine::AudioPlayer* FirstPlaying(const std::vector<Sound>& entries) {
    for (const Sound& s : entries)
        if (engine::AudioPlayer* p = s.Source.Get(); p && p->IsPlaying()) return p;
    return nullptr;
}

// Flips each player instead of setting a state, so players and settings agree only while each
// change of the switch comes with exactly one call.
void Toggle(const std::vector<Sound>& entries) {
    for (const Sound& s : entries)
        if (engine::AudioPlayer* p = s.Source.Get()) p->SetEnabled(!p->IsEnabled());
}

}  // namespace

void AudioManager::OnCreate() {
    engine::Engine& e = *Owner().GetEngine();
    if (AudioManager* first = _instance.Get(); first && first != this) {
        e.Destroy(&Owner());
    } else {
        _instance = this;
        e.SurviveLoads(&Owner());
    }
    // A sound that plays by itself needs its clip from the start.
    for (Sound& s : Sounds)
        if (s.PlayOnAwake) Complete(s, MakeClip);
    for (Sound& s : Musics)
        if (s.PlayOnAwake) Complete(s, MakeTrack);
    CreateSoundPlayers();
    CreateMusicPlayers();
}

// A player may already exist without a clip, so the clip goes to both the entry and the player.
// During OnCreate there is no player yet, and CreatePlayers copies the clip over instead.
void AudioManager::Complete(Sound& entry, const ClipMaker& make) {
    if (entry.Clip || !make) return;
    entry.Clip = make(entry.Name);
    if (engine::AudioPlayer* p = entry.Source.Get()) p->clip = entry.Clip;
}

// At most one clip is made per call, to spread the cost over frames. The first call only counts;
// work starts when _frames reaches 2. A list found complete drops its maker and the loop moves on
// to the next list in the same call.
void AudioManager::OnFrame() {
    // Frame 0 is drawn after this step: the first clip waits for the next one.
    if ((!MakeClip && !MakeTrack) || ++_frames < 2) return;
    for (auto [entries, make] : {std::pair{&Sounds, &MakeClip}, std::pair{&Musics, &MakeTrack}}) {
        if (!*make) continue;
        for (Sound& s : *entries) {
            if (!s.Clip) {
                Complete(s, *make);
                return;
            }
        }
        *make = nullptr;  // all made
    }
}

void AudioManager::CreatePlayers(engine::Object& owner, std::vector<Sound>& entries, bool enabled) {
    for (Sound& entry : entries) {
        // Configured before it is attached, so that a play-on-awake player starts as it
        // activates.
        engine::AudioPlayer setup;
        setup.clip = entry.Clip;
        setup.loop = entry.Loop;
        setup.volume = entry.Volume;
        setup.playOnActivate = entry.PlayOnAwake;
        setup.SetEnabled(enabled);
        entry.Source = owner.AddComponent<engine::AudioPlayer>(setup);
    }
}

void AudioManager::CreateSoundPlayers() {
    CreatePlayers(Owner(), Sounds, SettingsSystem::Instance().SoundsEnabled);
}

void AudioManager::CreateMusicPlayers() {
    CreatePlayers(Owner(), Musics, SettingsSystem::Instance().MusicEnabled);
}

void AudioManager::PlaySound(std::string_view sound) {
    Sound* entry = FindByName(Sounds, sound);
    if (!entry) {
        engine::Log::Warning("Sound: " + std::string(sound) + " not found!");
        return;
    }
    Complete(*entry, MakeClip);
    if (engine::AudioPlayer* p = entry->Source.Get()) p->Play();
}

// Stopping comes first, so an unknown track still silences the current one. A track that is
// already playing carries on and startTime is ignored; a paused one is stopped by StopMusic even
// under its own name, so it starts afresh from startTime.
void AudioManager::PlayMusic(MusicNames music, float startTime) {
    const std::string_view track = MusicName(music);
    StopMusic(track);
    Sound* entry = FindByName(Musics, track);
    if (!entry) {
        engine::Log::Warning("Music: " + std::string(track) + " not found!");
        return;
    }
    Complete(*entry, MakeTrack);
    engine::AudioPlayer* p = entry->Source.Get();
    if (!p || p->IsPlaying()) return;
    p->SetTime(startTime);
    p->Play();
}

void AudioManager::StopMusic(std::string_view exceptionClipName) {
    // The exception name is not consulted for the paused player, and the handle is reset so that a
    // later UnPauseMusic has nothing to resume.
    if (engine::AudioPlayer* paused = _pausedMusic.Get()) paused->Stop();
    _pausedMusic.Reset();
    for (const Sound& s : Musics) {
        engine::AudioPlayer* p = s.Source.Get();
        // A track switched off while playing counts too, or it would come back when music is
        // switched on again.
        if (p && (p->IsPlaying() || p->IsSuspended()) && s.Name != exceptionClipName) p->Stop();
    }
}

// When nothing is playing the remembered player stays as it is, so pausing twice does not lose the
// track to resume.
void AudioManager::PauseMusic() {
    if (engine::AudioPlayer* p = FirstPlaying(Musics)) {
        _pausedMusic = p;
        p->Pause();
    }
}

void AudioManager::UnPauseMusic() {
    if (engine::AudioPlayer* p = _pausedMusic.Get()) p->Resume();
}

void AudioManager::SetMusicPitch(float pitch) {
    if (engine::AudioPlayer* p = FirstPlaying(Musics)) p->pitch = pitch;
}

void AudioManager::ToggleMusicPlayers() {
    Toggle(Musics);
}
void AudioManager::ToggleSoundPlayers() {
    Toggle(Sounds);
}

bool AudioManager::HasSound(std::string_view name) const {
    return FindByName(Sounds, name) != nullptr;
}

bool AudioManager::HasMusic(MusicNames music) const {
    return FindByName(Musics, MusicName(music)) != nullptr;
}

engine::AudioPlayer* AudioManager::SoundPlayer(std::string_view name) const {
    const Sound* s = FindByName(Sounds, name);
    return s ? s->Source.Get() : nullptr;
}

engine::AudioPlayer* AudioManager::MusicPlayer(MusicNames music) const {
    const Sound* s = FindByName(Musics, MusicName(music));
    return s ? s->Source.Get() : nullptr;
}

// Both loops start from the names the game uses, so a surplus entry goes unreported. The cast
// relies on the MusicNames values running from 0 without gaps.
void AudioManager::CheckContent(engine::ContentCheck& check, std::string_view file) const {
    const auto expect = [&](const std::vector<Sound>& entries, const char* list,
                            std::string_view name) {
        if (!FindByName(entries, name))
            check.Fail(std::string(file), list, "has no entry named \"" + std::string(name) + "\"");
    };
    for (std::string_view name : PlayedSoundNames()) expect(Sounds, "sounds", name);
    for (int i = 0; i < kMusicNamesCount; ++i)
        expect(Musics, "musics", MusicName(static_cast<MusicNames>(i)));
}

void AudioManager::RemapRefs(const engine::RefRemap& remap) {
    for (Sound& s : Sounds) remap(s.Source);
    for (Sound& s : Musics) remap(s.Source);
    remap(_pausedMusic);
}

}  // namespace vornix
