/*
 * Mixes the live voices into an interleaved stereo buffer, or moves them on by the same steps
 * without rendering. Callers change a Voice's fields through its id; each block, MixSlot compares
 * them with what the slot remembers of the block before, and so notices a stop, a seek or a new
 * clip. AddSource resamples and sums, MixTail fades out what was cut off, and Limit writes the
 * result. The voices share the work buffers and nothing here locks, so calls on one mixer must not
 * overlap.
 */
#include "engine/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr int kBlockFrames = 1024;    // mixing granularity; volume changes ramp over one block
constexpr int kScratchFrames = 4096;  // source frames read at once
constexpr int kFadeFrames = 256;      // fade of a sound cut off by a stop or a seek
// The lower bound keeps the step above zero, which AddSource divides by.
constexpr float kMinPitch = 1.0f / 64;
constexpr float kMaxPitch = 16;
// Limiter: a peak above the threshold pulls the gain down at once and it recovers slowly, so the
// sum never passes the threshold; the soft knee above it only catches rounding.
// Just under -1 dBFS, so that a full mix keeps a decibel of headroom.
constexpr float kLimitThreshold = 0.88f;
const float kLimiterRelease = std::exp(-1.0f / (0.15f * Mixer::kSampleRate));

// An id holds the slot index plus one in its low 16 bits and the slot's generation in the high 16,
// so index 4 in generation 3 is 0x00030005.
uint32_t IndexOf(VoiceId id) {
    return (id & 0xffffu) - 1;
}
uint16_t GenerationOf(VoiceId id) {
    return static_cast<uint16_t>(id >> 16);
}

// Leaves values up to the threshold alone and bends larger ones so that they cannot pass 1: an
// input of 1.0 gives 0.88 + 0.12 * tanh(1), about 0.971.
float SoftClip(float y) {
    const float a = std::fabs(y);
    if (a <= kLimitThreshold) return y;
    constexpr float room = 1.0f - kLimitThreshold;
    const float bent = kLimitThreshold + room * std::tanh((a - kLimitThreshold) / room);
    return y < 0 ? -bent : bent;
}

Mixer::PanGains Scaled(Mixer::PanGains pan, float gain) {
    return {pan.left * gain, pan.right * gain};
}

}  // namespace

// Equal-power pan, scaled so that the centre leaves a sound unchanged: -1 gives gains of about
// 1.41 and 0, 0 gives 1 and 1, and 1 gives 0 and 1.41.
Mixer::PanGains Mixer::PanLaw(float pan) {
    constexpr float kQuarterPi = 0.78539816f;
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kQuarterPi;
    constexpr float kSqrt2 = 1.41421356f;
    return {kSqrt2 * std::cos(angle), kSqrt2 * std::sin(angle)};
}

Mixer::Mixer()
    : acc_(static_cast<size_t>(kBlockFrames) * kChannels),
      scratch_(static_cast<size_t>(kScratchFrames) * kChannels) {}

VoiceId Mixer::CreateVoice() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        assert(slots_.size() < 0xffffu && "too many voices");
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    const uint16_t generation = slot.generation;
    // A reused slot must not inherit its last owner's playback memory, or a new sound could be
    // taken for a resumed one. Only the generation carries over.
    slot = Slot{};
    slot.generation = generation;
    slot.alive = true;
    ++liveVoices_;
    return (static_cast<uint32_t>(generation) << 16) | (index + 1);
}

// Does nothing for an id that no longer matches. The tail is dropped too, so the sound ends
// without a fade.
void Mixer::DestroyVoice(VoiceId id) {
    if (!Find(id)) return;
    const uint32_t index = IndexOf(id);
    Slot& slot = slots_[index];
    slot.alive = false;
    slot.voice = Voice{};
    slot.lastClip = nullptr;
    slot.tail = Tail{};
    slot.generation = static_cast<uint16_t>(slot.generation + 1 == 0 ? 1 : slot.generation + 1);
    free_.push_back(index);
    --liveVoices_;
}

template <class Self>
auto* Mixer::FindIn(Self& self, VoiceId id) {
    // A typed null, so that every return deduces the same pointer type, const or not.
    decltype(&self.slots_[0].voice) none = nullptr;
    if (id == kNoVoice) return none;
    const uint32_t index = IndexOf(id);
    if (index >= self.slots_.size()) return none;
    auto& slot = self.slots_[index];
    if (!slot.alive || slot.generation != GenerationOf(id)) return none;
    return &slot.voice;
}

Voice* Mixer::Find(VoiceId id) {
    return FindIn(*this, id);
}

const Voice* Mixer::Find(VoiceId id) const {
    return FindIn(*this, id);
}

void Mixer::Mix(float* out, int frames) {
    Run<true>(out, frames);
}

void Mixer::Advance(int frames) {
    Run<false>(nullptr, frames);
}

template <bool kRender>
void Mixer::Run(float* out, int frames) {
    for (int done = 0; done < frames; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, frames - done);
        if constexpr (kRender) std::fill_n(acc_.begin(), static_cast<size_t>(n) * kChannels, 0.0f);
        for (Slot& slot : slots_) {
            if (!slot.alive) continue;
            // Comes before MixSlot, which may start a new tail and mixes its first part itself;
            // the other order would mix that tail twice in this block.
            if (slot.tail.left > 0) MixTail<kRender>(slot.tail, acc_.data(), n);
            MixSlot<kRender>(slot, acc_.data(), n);
        }
        if constexpr (kRender) Limit(acc_.data(), out + static_cast<size_t>(done) * kChannels, n);
    }
}

template <bool kRender>
void Mixer::MixSlot(Slot& slot, float* acc, int frames) {
    Voice& v = slot.voice;
    const AudioClip* clip = v.clip.get();
    // The slot saved the position it wrote after the last block, so a difference now means the
    // caller has moved it. What was playing goes on from its last frame as a fading tail.
    const bool cutOff = slot.wasPlaying && (!v.playing || clip != slot.lastClip.get() ||
                                            v.position != slot.lastPosition);
    if (cutOff && slot.lastClip) {
        slot.tail = Tail{slot.lastClip, slot.lastFrame, slot.lastStep, slot.lastLoop,
                         slot.gain,     slot.pan,       kFadeFrames};
        MixTail<kRender>(slot.tail, acc, frames);
    }
    if (!v.playing) {
        slot.wasPlaying = false;
        return;
    }
    if (!clip || clip->Frames() == 0) {
        v.playing = false;
        v.position = 0;
        slot.wasPlaying = false;
        return;
    }

    const double rate = clip->SampleRate();
    const double total = static_cast<double>(clip->Frames());
    const double step = rate * std::clamp(v.pitch, kMinPitch, kMaxPitch) / kSampleRate;
    const bool continuing = slot.wasPlaying && !cutOff;
    // A sound stopped and restarted at the same place goes on from the exact frame kept in the
    // slot, since converting seconds back to frames could round differently.
    const bool resuming =
        !slot.wasPlaying && clip == slot.lastClip.get() && v.position == slot.lastPosition;
    double frame = continuing || resuming ? slot.lastFrame : std::max(0.0, v.position * rate);
    if (v.loop) {
        frame = std::fmod(frame, total);
    } else if (frame >= total) {
        v.playing = false;
        v.position = 0;
        slot.wasPlaying = false;
        return;
    }

    const float target = std::max(0.0f, v.volume);
    // A sound that starts from its beginning keeps its attack; one entered midway fades in.
    const float g0 = continuing ? slot.gain : (frame > 0 ? 0.0f : target);
    // The pan glides over the block like the volume, so a moving source does not crackle.
    const PanGains pan = PanLaw(v.pan);
    const PanGains pan0 = continuing ? slot.pan : pan;
    const int produced = AddSource<kRender>(*clip, frame, step, v.loop, Scaled(pan0, g0),
                                            Scaled(pan, target), acc, frames);
    // A short count means a clip that does not loop has ended. Clearing lastClip keeps the next
    // start from being taken for a resume. A clip ending exactly with the block is stopped in the
    // next one.
    if (produced < frames) {
        v.playing = false;
        v.position = 0;
        slot.wasPlaying = false;
        slot.lastClip = nullptr;
        return;
    }
    v.position = frame / rate;
    slot.gain = target;
    slot.pan = pan;
    slot.wasPlaying = true;
    if (slot.lastClip != v.clip) slot.lastClip = v.clip;
    slot.lastPosition = v.position;
    slot.lastFrame = frame;
    slot.lastStep = step;
    slot.lastLoop = v.loop;
}

template <bool kRender>
void Mixer::MixTail(Tail& tail, float* acc, int frames) {
    const int n = std::min(frames, tail.left);
    // The fade can span calls: with 256 frames left and a block of 100, the gain runs from full to
    // 156/256, about 0.61, and the next call goes on from there.
    const PanGains g0 = Scaled(tail.pan, tail.gain * static_cast<float>(tail.left) / kFadeFrames);
    const PanGains g1 =
        Scaled(tail.pan, tail.gain * static_cast<float>(tail.left - n) / kFadeFrames);
    AddSource<kRender>(*tail.clip, tail.frame, tail.step, tail.loop, g0, g1, acc, n);
    tail.left -= n;
    if (tail.left == 0) tail.clip.reset();
}

template <bool kRender>
int Mixer::AddSource(const AudioClip& clip, double& frame, double step, bool loop, PanGains g0,
                     PanGains g1, float* acc, int frames) {
    const int64_t total = clip.Frames();
    const int channels = clip.Channels();
    // The largest chunk whose source frames fit the scratch buffer: its steps cover at most 4093
    // frames, and the starting fraction and interpolation neighbour bring that to 4096. At step 16
    // it is 256 output frames.
    const int maxChunk = static_cast<int>((kScratchFrames - 3) / step) + 1;
    assert(maxChunk >= 1 && "pitch too high for the scratch buffer");
    // The gain would reach g1 one frame past the end, which is where the next block starts.
    const float slopeL = frames > 0 ? (g1.left - g0.left) / frames : 0.0f;
    const float slopeR = frames > 0 ? (g1.right - g0.right) / frames : 0.0f;
    int done = 0;
    while (done < frames) {
        int chunk = std::min(frames - done, maxChunk);
        if (!loop) {
            // Output frames left before the clip's end: with 10 source frames, position 8.5 and
            // step 1 there are two, at 8.5 and 9.5.
            const double room = std::ceil((static_cast<double>(total) - frame) / step);
            chunk = static_cast<int>(std::min<double>(chunk, std::max(0.0, room)));
            if (chunk == 0) break;
        }
        if constexpr (!kRender) {
            // Only the bookkeeping: the same steps as below, so positions stay exact.
            frame += chunk * step;
            if (loop && frame >= static_cast<double>(total))
                frame = std::fmod(frame, static_cast<double>(total));
            done += chunk;
            continue;
        }
        const int64_t first = static_cast<int64_t>(frame);
        // The extra two count the last whole position and the neighbour it is interpolated with.
        // Four output frames from 2.5 at step 1 end at 5.5 and need source frames 2 to 6, which is
        // five.
        const int need =
            static_cast<int>(static_cast<int64_t>(frame + (chunk - 1) * step) - first) + 2;
        float* src = scratch_.data();
        if (loop) {
            int64_t at = first % total;
            // Wraps as often as needed, so a short clip repeats: with 3 frames, a start at 2 and 8
            // needed, it reads 1, 3, 3 and 1.
            for (int got = 0; got < need;) {
                const int n = static_cast<int>(std::min<int64_t>(need - got, total - at));
                clip.Read(at, n, src + static_cast<size_t>(got) * channels);
                got += n;
                at = 0;
            }
        } else {
            clip.Read(first, need, src);
        }

        const double base = frame - static_cast<double>(first);
        float* dst = acc + static_cast<size_t>(done) * kChannels;
        if (channels == 1) {
            for (int i = 0; i < chunk; ++i) {
                const double p = base + i * step;
                const int j = static_cast<int>(p);
                const float f = static_cast<float>(p - j);
                const float s = src[j] + (src[j + 1] - src[j]) * f;
                const float at = static_cast<float>(done + i);
                dst[2 * i] += s * (g0.left + slopeL * at);
                dst[2 * i + 1] += s * (g0.right + slopeR * at);
            }
        } else {
            for (int i = 0; i < chunk; ++i) {
                const double p = base + i * step;
                const int j = static_cast<int>(p);
                const float f = static_cast<float>(p - j);
                const float* a = src + 2 * j;
                const float at = static_cast<float>(done + i);
                dst[2 * i] += (a[0] + (a[2] - a[0]) * f) * (g0.left + slopeL * at);
                dst[2 * i + 1] += (a[1] + (a[3] - a[1]) * f) * (g0.right + slopeR * at);
            }
        }
        frame += chunk * step;
        if (loop && frame >= static_cast<double>(total))
            frame = std::fmod(frame, static_cast<double>(total));
        done += chunk;
    }
    return done;
}

void Mixer::Limit(const float* acc, float* out, int frames) {
    float env = limiterEnvelope_;
    for (int i = 0; i < frames; ++i) {
        const float l = acc[2 * i] * masterVolume_;
        const float r = acc[2 * i + 1] * masterVolume_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Jumps to a new peak at once and decays after it. A peak of 1.76 gives a gain of 0.5,
        // shared by both sides so that the stereo balance holds.
        env = std::max(peak, env * kLimiterRelease);
        const float g = env > kLimitThreshold ? kLimitThreshold / env : 1.0f;
        out[2 * i] = SoftClip(l * g);
        out[2 * i + 1] = SoftClip(r * g);
    }
    limiterEnvelope_ = env;
}

}  // namespace engine
