#pragma once
// The software mixer: sums every playing voice into 44.1 kHz stereo. The audio players set a
// voice's fields each frame and read `position` and `playing` back; the backend pulls mixed
// samples from the main loop, so nothing here is locked.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// Generation-checked: a destroyed voice's id never finds a later voice in the same slot.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // playback speed: 0.5 plays at half speed, an octave lower
    float pan = 0;    // -1 hard left, 0 centre, 1 hard right (equal power)
    bool loop = false;
    bool playing = false;
    double position = 0;  // seconds into the clip
};

class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    Mixer();

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);
    // Absent for a destroyed or unknown id. The pointer stays valid until the voice is destroyed.
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int VoiceCount() const { return liveVoices_; }

    void SetMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : volume; }
    float MasterVolume() const { return masterVolume_; }
    // Whether anyone hears the mix (false headless). A sound nobody hears need not be
    // synthesized: a silent clip of its length keeps every voice's state the same.
    void SetHeard(bool heard) { heard_ = heard; }
    bool Heard() const { return heard_; }

    // Writes `frames` interleaved stereo frames. A non-looping voice that reaches its end stops:
    // playing = false, position = 0. Allocates nothing.
    void Mix(float* out, int frames);
    // The same as Mix for every voice's state (playing, position, ends, loops, de-click fades)
    // without producing a sample: for runs nobody listens to.
    void Advance(int frames);

    // Left and right gains of the equal-power pan law: L^2 + R^2 == 2 at every pan, and the
    // centre is unity on both sides, so a centred voice sounds as it did without pan.
    struct PanGains {
        float left = 1;
        float right = 1;
    };
    static PanGains PanLaw(float pan);

private:
    // One body for both Find overloads; Self is Mixer or const Mixer.
    template <class Self>
    static auto* FindIn(Self& self, VoiceId id);
    // The remainder of a sound cut off by a stop or a jump, faded out so it does not click.
    struct Tail {
        std::shared_ptr<const AudioClip> clip;
        double frame = 0;  // source frame
        double step = 1;
        bool loop = false;
        float gain = 0;
        PanGains pan;
        int left = 0;  // output frames of fade still to play
    };
    struct Slot {
        Voice voice;
        uint16_t generation = 1;
        bool alive = false;
        // What the last Mix saw and wrote, to tell the owner's stops and seeks from playback.
        bool wasPlaying = false;
        std::shared_ptr<const AudioClip> lastClip;
        double lastPosition = 0;
        double lastFrame = 0;  // exact source frame behind lastPosition
        double lastStep = 1;
        bool lastLoop = false;
        float gain = 0;  // smoothed volume
        PanGains pan;    // the pan gains the last block ended on
        Tail tail;
    };

    template <bool kRender>
    void Run(float* out, int frames);
    template <bool kRender>
    void MixSlot(Slot& slot, float* acc, int frames);
    template <bool kRender>
    void MixTail(Tail& tail, float* acc, int frames);
    // Adds `frames` output frames of `clip` from source frame `frame` on, the gain ramping from
    // g0 to g1 per side. Returns the frames produced before a non-looping clip ran out.
    template <bool kRender>
    int AddSource(const AudioClip& clip, double& frame, double step, bool loop, PanGains g0,
                  PanGains g1, float* acc, int frames);
    void Limit(const float* acc, float* out, int frames);

    std::deque<Slot> slots_;  // a deque keeps Voice pointers stable as voices are added
    std::vector<uint32_t> free_;
    int liveVoices_ = 0;
    float masterVolume_ = 1;
    bool heard_ = true;
    float limiterEnvelope_ = 0;
    std::vector<float> acc_;
    std::vector<float> scratch_;
};

}  // namespace engine
