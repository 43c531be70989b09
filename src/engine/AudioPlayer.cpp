/*
 * Drives one mixer voice from a component's fields. Play makes the voice on demand, and it is kept
 * as an id, looked up again at each call, until OnDestroyed gives it back. Two flags tell a voice
 * silenced by Pause from one silenced by deactivation, so that Resume wakes the first and
 * OnActivate the second.
 */
#include "engine/AudioPlayer.h"

#include "engine/Engine.h"

namespace engine {

Voice* AudioPlayer::GetVoice(bool create) {
    Engine* e = HasOwner() ? Owner().GetEngine() : nullptr;
    if (!e) return nullptr;
    Mixer& mixer = e->Audio();
    // An id the mixer no longer finds falls through, so Play gets a fresh voice while the other
    // callers get null.
    if (voice_ != kNoVoice)
        if (Voice* v = mixer.Find(voice_)) return v;
    if (!create) return nullptr;
    voice_ = mixer.CreateVoice();
    return mixer.Find(voice_);
}

void AudioPlayer::Play() {
    if (!IsActiveAndEnabled() || !clip) return;
    Voice* v = GetVoice(true);
    if (!v) return;
    v->clip = clip;
    v->volume = volume;
    v->pitch = pitch;
    v->pan = pan;
    v->loop = loop;
    v->position = startAt_;
    v->playing = true;
    // The start position serves one Play: after SetTime(3) the next Play begins at 3 seconds, the
    // one after it at 0.
    startAt_ = 0;
    paused_ = false;
}

void AudioPlayer::Pause() {
    if (Voice* v = GetVoice(false); v && v->playing) {
        v->playing = false;
        paused_ = true;
    }
}

void AudioPlayer::Resume() {
    if (!IsActiveAndEnabled()) return;
    if (Voice* v = GetVoice(false); v && paused_) {
        v->playing = true;
        paused_ = false;
    }
}

void AudioPlayer::Stop() {
    if (Voice* v = GetVoice(false)) {
        v->playing = false;
        v->position = 0;
    }
    paused_ = suspended_ = false;
    startAt_ = 0;
}

bool AudioPlayer::IsPlaying() const {
    Engine* e = HasOwner() ? Owner().GetEngine() : nullptr;
    const Voice* v = e && voice_ != kNoVoice ? e->Audio().Find(voice_) : nullptr;
    return v && v->playing;
}

void AudioPlayer::SetTime(double seconds) {
    if (seconds < 0) seconds = 0;
    Voice* v = GetVoice(false);
    // A voice that is neither playing nor held has nothing to seek, so the time waits for Play.
    if (v && (v->playing || paused_ || suspended_))
        v->position = seconds;
    else
        startAt_ = seconds;
}

double AudioPlayer::GetTime() const {
    Engine* e = HasOwner() ? Owner().GetEngine() : nullptr;
    const Voice* v = e && voice_ != kNoVoice ? e->Audio().Find(voice_) : nullptr;
    return v ? v->position : startAt_;
}

void AudioPlayer::OnActivate() {
    if (suspended_) {
        suspended_ = false;
        if (Voice* v = GetVoice(false)) v->playing = true;
    } else if (playOnActivate) {
        Play();
    }
}

void AudioPlayer::OnDeactivate() {
    if (Voice* v = GetVoice(false); v && v->playing) {
        v->playing = false;
        suspended_ = true;
    }
}

void AudioPlayer::OnDestroyed() {
    if (HasOwner() && voice_ != kNoVoice) Owner().GetEngine()->Audio().DestroyVoice(voice_);
    voice_ = kNoVoice;
}

void AudioPlayer::OnAudioStep() {
    if (Voice* v = GetVoice(false)) {
        v->volume = volume;
        v->pitch = pitch;
        v->pan = pan;
        v->loop = loop;
        // A clip swapped while playing takes over without moving the position; a null clip leaves
        // the voice its old one.
        if (v->clip != clip && clip) v->clip = clip;
    }
}

}  // namespace engine
