#pragma once
// An audio player: one clip on one mixer voice. Play starts from the beginning (or from a position
// set since the last play); pause keeps the position; stop returns to the start. A disabled player
// is silent and ignores play; disabled while playing, it resumes where it was when enabled again.
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Mixer.h"

namespace engine {

class AudioPlayer : public Behaviour<AudioPlayer> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    float pan = 0;  // -1 left .. 1 right
    bool loop = false;
    bool playOnActivate = false;

    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer& o)
        : Behaviour(o),
          clip(o.clip),
          volume(o.volume),
          pitch(o.pitch),
          pan(o.pan),
          loop(o.loop),
          playOnActivate(o.playOnActivate) {}

    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const;
    // Disabled while playing: it plays on where it was once enabled again.
    bool IsSuspended() const { return suspended_; }
    // Seconds into the clip; before Play it sets where the next Play starts.
    void SetTime(double seconds);
    double GetTime() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

protected:
    void OnAudioStep() override;

private:
    Voice* GetVoice(bool create);

    VoiceId voice_ = kNoVoice;
    double startAt_ = 0;
    bool suspended_ = false;  // was playing when disabled
    bool paused_ = false;
};

}  // namespace engine
