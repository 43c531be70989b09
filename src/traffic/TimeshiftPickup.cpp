#include "traffic/TimeshiftPickup.h"

#include "audio/AudioManager.h"
#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "traffic/PickupEffects.h"
#include "world/World.h"

namespace vornix {
namespace {

void SetMusicPitch(float pitch) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicPitch(pitch);
}

// The track the slow-down reaches: the one playing.
engine::AudioPlayer* PlayingTrack() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return nullptr;
    for (const Sound& track : audio->Musics)
        if (engine::AudioPlayer* player = track.Source.Get(); player && player->IsPlaying())
            return player;
    return nullptr;
}

}  // namespace

void TimeshiftPickup::Trigger() {
    _timeshiftDuration = Value * kTimeScale;
    if (engine::Object* gui = engine::FindByName("GUI"))
        _overlay = gui->FindPath("Effects/TimeshiftOverlay");
    engine::Time::SetScale(kTimeScale);
    PlayPickupSound("TimeShift");
    _slowedTrack = PlayingTrack();
    SetMusicPitch(kTimeScale);
    Begin();
    if (engine::Object* overlay = _overlay.Get()) overlay->SetActive(true);
    BeginEffect("timeshift", Value);
}

void TimeshiftPickup::End() {
    engine::Time::SetScale(ModeTimeScale());
    SetMusicPitch(1);
    if (engine::Object* overlay = _overlay.Get()) overlay->SetActive(false);
    TraceEffect("timeshift", "end", Value);
}

void TimeshiftPickup::OnDestroyed() {
    // Cut short by the scene's end (a crash, the level's end): the audio manager outlives the
    // scene, and its track would play on slowed in the next one.
    if (!_active) return;
    if (engine::AudioPlayer* track = _slowedTrack.Get()) track->pitch = 1;
}

void TimeshiftPickup::RemapRefs(const engine::RefRemap& remap) {
    PickupBase::RemapRefs(remap);
    remap(_overlay);
}

}  // namespace vornix
