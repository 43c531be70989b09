#include "audio/MusicSequencer.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "audio/MusicScoreFile.h"
#include "audio/SynthDsp.h"
#include "engine/ContentCheck.h"
#include "engine/Log.h"

namespace vornix {
namespace {

constexpr int kDecimation = 4;  // the reverb runs at a quarter of the sample rate
constexpr int kVoiceSlots = 128;
constexpr int kChokeFade = 256;  // frames over which a note fades at its end
// A reverb run is heard once it has gone this share of the reverb's 60 dB time: anything older
// has fallen about 50 dB, below hearing under the music.
constexpr float kReverbWindow = 0.85f;

// Bends the last few decibels instead of clipping; the tracks are mixed to stay below it.
float MasterKnee(float x) {
    constexpr float knee = 0.7f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float bent = knee + (1 - knee) * dsp::Saturate((a - knee) / (1 - knee));
    return x < 0 ? -bent : bent;
}

// Renders one loop of a score step by step. Every step is a function of its index alone:
//  - a note's voice renders sample by sample from the note's start; a voice kept from the
//    previous step simply carries on, one met out of order is replayed from its start first;
//  - the echo reads the echo sends of earlier steps;
//  - the reverb is run from silence, starting at fixed restart points; a step is heard
//    through the run that started at least a tail's length before it, so whatever an earlier
//    restart would have added has died away.
// Earlier steps' sends are cached, so playing straight through renders each step once. The
// note index and the working buffers are made on the first render: a track that never plays
// costs only its score.
class TrackRenderer {
public:
    explicit TrackRenderer(const Score& score);

    int StepFrames() const { return frames_; }
    int64_t Frames() const { return score_.Frames(); }
    void Render(int64_t step, float* out);

private:
    struct Entry {
        int32_t note;
        int32_t rel;  // the note's own frame at the start of the step (negative: starts within)
    };
    struct Slot {
        int note = -1;
        int64_t next = 0;
        uint64_t used = 0;
        VoiceState voice;
    };
    struct History {
        int step = -1;
        uint64_t used = 0;
    };

    int Wrap(int64_t step) const { return static_cast<int>(((step % steps_) + steps_) % steps_); }
    void Index();
    void Allocate();
    int64_t ReverbRunStart(int64_t step) const;
    // Renders the step's voices into the sends (cached) and, if asked, the dry mix.
    int RenderStep(int step, float* dry);
    int Sends(int step);  // the history slot holding the step's sends, rendered if missing
    Slot& Acquire(int note, int64_t from);
    void AddEcho(int step, float* out);
    void AddReverb(int step, float* out);

    Score score_;
    int frames_;
    int steps_;
    uint32_t seed_;
    std::vector<int64_t> length_;  // per note: frames it sounds (cut off or died away), fading
                                   // out over the last kChokeFade of them
    std::vector<int> stepFirst_;   // entries of step s: [stepFirst_[s], stepFirst_[s + 1])
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::vector<int> slotOf_;
    uint64_t clock_ = 0;

    int reverbWindow_ = 0;   // steps a reverb run goes before it is heard
    int reverbRestart_ = 0;  // steps between the runs' starting points
    int echoReach_ = 0;
    struct ReverbRun {
        int64_t start = INT64_MIN;
        int64_t next = 0;  // the next step it will take in
        float left = 0, right = 0;
    } run_;
    std::vector<History> history_;
    std::vector<float> echoSend_;    // history slots x frames
    std::vector<float> reverbSend_;  // history slots x frames / kDecimation
    std::vector<float> voice_, scratch_, reverbFull_, reverbOut_;
    dsp::Reverb reverb_;
};

TrackRenderer::TrackRenderer(const Score& score)
    : score_(score), frames_(score.stepFrames), steps_(score.steps) {
    assert(frames_ % kDecimation == 0 && steps_ > 0);
    assert(score_.Frames() < INT32_MAX && "a loop must fit 32-bit frame offsets");
    seed_ = 2166136261u;
    for (char c : score_.name) seed_ = (seed_ ^ static_cast<uint8_t>(c)) * 16777619u;
    const double stepSeconds = static_cast<double>(frames_) / dsp::kSampleRate;
    reverbWindow_ = static_cast<int>(std::ceil(kReverbWindow * score_.reverbTime / stepSeconds));
    reverbRestart_ = std::max(1, reverbWindow_ / 3);
    echoReach_ = score_.delayTaps * score_.delaySteps;
}

void TrackRenderer::Allocate() {
    Index();
    slots_.resize(kVoiceSlots);
    slotOf_.assign(score_.notes.size(), -1);
    const int reach = std::min(std::max(reverbWindow_ + reverbRestart_, echoReach_), steps_);
    history_.resize(static_cast<size_t>(reach) + 2);
    echoSend_.resize(history_.size() * frames_);
    reverbSend_.resize(history_.size() * frames_ / kDecimation);
    voice_.resize(frames_);
    scratch_.resize(frames_);
    reverbFull_.resize(frames_);
    reverbOut_.resize(2 * (frames_ / kDecimation + 1));
    reverb_.Setup(dsp::kSampleRate / kDecimation, score_.reverbTime, score_.reverbDamping);
}

void TrackRenderer::Index() {
    const int64_t loop = Frames();
    const size_t count = score_.notes.size();
    length_.assign(count, INT64_MAX);
    // Choking: the next later note of the same group, wrapping round the loop.
    auto group = [&](const NoteEvent& n) {
        const Instrument& inst = score_.instruments[n.instrument];
        return inst.choke != 0 ? inst.choke : inst.mono ? 1000 + n.instrument : 0;
    };
    for (size_t i = 0; i < count; ++i) {
        const int g = group(score_.notes[i]);
        if (g == 0) continue;
        for (size_t k = 1; k < count; ++k) {
            const NoteEvent& next = score_.notes[(i + k) % count];
            const int64_t start = i + k < count ? next.start : next.start + loop;
            if (group(next) == g && start > score_.notes[i].start) {
                length_[i] = start - score_.notes[i].start + kChokeFade;
                break;
            }
        }
    }
    std::vector<std::vector<Entry>> perStep(steps_);
    for (size_t i = 0; i < count; ++i) {
        const NoteEvent& n = score_.notes[i];
        const Patch& patch = score_.instruments[n.instrument].patch;
        const int64_t gate = patch.drum == Drum::None ? n.gate : 0;
        length_[i] = std::min({loop - frames_, gate + TailFrames(patch), length_[i]});
        const int64_t first = n.start / frames_;
        const int64_t last = (n.start + length_[i] - 1) / frames_;
        for (int64_t s = first; s <= last; ++s)
            perStep[Wrap(s)].push_back(
                Entry{static_cast<int32_t>(i), static_cast<int32_t>(s * frames_ - n.start)});
    }
    stepFirst_.assign(1, 0);
    for (const std::vector<Entry>& list : perStep) {
        entries_.insert(entries_.end(), list.begin(), list.end());
        stepFirst_.push_back(static_cast<int>(entries_.size()));
    }
}

TrackRenderer::Slot& TrackRenderer::Acquire(int note, int64_t from) {
    int index = slotOf_[note];
    if (index < 0 || slots_[index].note != note) {
        index = 0;
        for (int i = 1; i < kVoiceSlots; ++i)
            if (slots_[i].used < slots_[index].used) index = i;
        if (slots_[index].note >= 0) slotOf_[slots_[index].note] = -1;
        slots_[index].note = note;
        slots_[index].next = -1;
        slotOf_[note] = index;
    }
    Slot& slot = slots_[index];
    slot.used = clock_;
    if (slot.next == from) return slot;

    const NoteEvent& n = score_.notes[note];
    const Patch& patch = score_.instruments[n.instrument].patch;
    StartVoice(slot.voice, patch, n.pitch, n.velocity, n.gate, dsp::Hash(seed_ ^ n.seed));
    for (int64_t done = 0; done < from;) {
        const int count = static_cast<int>(std::min<int64_t>(frames_, from - done));
        RenderVoice(slot.voice, patch, scratch_.data(), count);
        done += count;
    }
    slot.next = from;
    return slot;
}

int TrackRenderer::RenderStep(int step, float* dry) {
    int slot = 0;
    for (int i = 1; i < static_cast<int>(history_.size()); ++i)
        if (history_[i].used < history_[slot].used) slot = i;
    history_[slot] = History{step, ++clock_};
    float* echo = echoSend_.data() + static_cast<size_t>(slot) * frames_;
    std::fill_n(echo, frames_, 0.0f);
    std::fill(reverbFull_.begin(), reverbFull_.end(), 0.0f);
    if (dry) std::fill_n(dry, 2 * frames_, 0.0f);

    for (int e = stepFirst_[step]; e < stepFirst_[step + 1]; ++e) {
        const Entry& entry = entries_[e];
        const NoteEvent& n = score_.notes[entry.note];
        const Instrument& inst = score_.instruments[n.instrument];
        const int64_t from = std::max<int64_t>(0, entry.rel);
        const int offset = static_cast<int>(from - entry.rel);
        const int count =
            static_cast<int>(std::min<int64_t>(frames_ - offset, length_[entry.note] - from));
        if (count <= 0) continue;
        Slot& voice = Acquire(entry.note, from);
        RenderVoice(voice.voice, inst.patch, voice_.data(), count);
        voice.next = from + count;
        const int64_t end = length_[entry.note];
        for (int64_t i = std::max<int64_t>(0, end - kChokeFade - from); i < count; ++i)
            voice_[i] *= static_cast<float>(end - from - i) / kChokeFade;

        const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1) * dsp::kPi / 4;
        const float left = inst.gain * std::cos(angle) * std::sqrt(2.0f);
        const float right = inst.gain * std::sin(angle) * std::sqrt(2.0f);
        const float echoGain = inst.gain * inst.delay;
        const float reverbGain = inst.gain * inst.reverb;
        if (dry) {
            float* d = dry + 2 * offset;
            for (int i = 0; i < count; ++i) {
                d[2 * i] += voice_[i] * left;
                d[2 * i + 1] += voice_[i] * right;
            }
        }
        if (echoGain > 0)
            for (int i = 0; i < count; ++i) echo[offset + i] += voice_[i] * echoGain;
        if (reverbGain > 0)
            for (int i = 0; i < count; ++i) reverbFull_[offset + i] += voice_[i] * reverbGain;
    }

    float* rev = reverbSend_.data() + static_cast<size_t>(slot) * (frames_ / kDecimation);
    for (int i = 0; i < frames_ / kDecimation; ++i) {
        const float* q = reverbFull_.data() + kDecimation * i;
        rev[i] = 0.25f * (q[0] + q[1] + q[2] + q[3]);
    }
    return slot;
}

int TrackRenderer::Sends(int step) {
    for (int i = 0; i < static_cast<int>(history_.size()); ++i)
        if (history_[i].step == step) {
            history_[i].used = ++clock_;
            return i;
        }
    return RenderStep(step, nullptr);
}

void TrackRenderer::AddEcho(int step, float* out) {
    float gain = 0.7f;
    for (int t = 1; t <= score_.delayTaps; ++t, gain *= score_.delayFeedback) {
        const float* echo =
            echoSend_.data() +
            static_cast<size_t>(Sends(Wrap(step - t * score_.delaySteps))) * frames_;
        // Ping-pong: the repeats alternate sides.
        const float near = gain * 0.85f, far = gain * 0.3f;
        const float l = t % 2 ? near : far, r = t % 2 ? far : near;
        for (int i = 0; i < frames_; ++i) {
            out[2 * i] += echo[i] * l;
            out[2 * i + 1] += echo[i] * r;
        }
    }
}

int64_t TrackRenderer::ReverbRunStart(int64_t step) const {
    const int64_t d = step - reverbWindow_;
    const int64_t r = reverbRestart_;
    return (d >= 0 ? d / r : -((-d + r - 1) / r)) * r;
}

void TrackRenderer::AddReverb(int step, float* out) {
    const int low = frames_ / kDecimation;
    const int64_t start = ReverbRunStart(step);
    if (run_.start != start || run_.next > step) {
        reverb_.Reset();
        run_ = ReverbRun{start, start};
    }
    for (; run_.next < step; ++run_.next) {
        const float* in = reverbSend_.data() + static_cast<size_t>(Sends(Wrap(run_.next))) * low;
        for (int i = 0; i < low; ++i) reverb_.Process(in[i], run_.left, run_.right);
    }
    // The last sample before the step, to interpolate from.
    reverbOut_[0] = run_.left;
    reverbOut_[1] = run_.right;
    const float* in = reverbSend_.data() + static_cast<size_t>(Sends(step)) * low;
    for (int i = 0; i < low; ++i)
        reverb_.Process(in[i], reverbOut_[2 * i + 2], reverbOut_[2 * i + 3]);
    run_.left = reverbOut_[2 * low];
    run_.right = reverbOut_[2 * low + 1];
    run_.next = step + 1;

    const float level = score_.reverbLevel * 3;
    for (int i = 0; i < low; ++i)
        for (int k = 0; k < kDecimation; ++k) {
            const float f = static_cast<float>(k + 1) / kDecimation;
            const float* a = &reverbOut_[2 * i];
            out[2 * (kDecimation * i + k)] += level * (a[0] + (a[2] - a[0]) * f);
            out[2 * (kDecimation * i + k) + 1] += level * (a[1] + (a[3] - a[1]) * f);
        }
}

void TrackRenderer::Render(int64_t block, float* out) {
    if (history_.empty()) Allocate();
    const int step = Wrap(block);
    // Bring the history up to date first, oldest first, so voices run forwards.
    const int64_t start = ReverbRunStart(step);
    const int64_t from = run_.start == start && run_.next <= step ? run_.next : start;
    const int64_t reach = std::min<int64_t>(std::max<int64_t>(echoReach_, step - from), steps_ - 1);
    for (int64_t back = reach; back >= 1; --back) Sends(Wrap(step - back));
    RenderStep(step, out);
    AddEcho(step, out);
    AddReverb(step, out);
    for (int i = 0; i < 2 * frames_; ++i) out[i] = MasterKnee(out[i] * score_.gain);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> MakeMusicClip(const Score& score) {
    auto renderer = std::make_shared<TrackRenderer>(score);
    return std::make_shared<engine::StreamClip>(
        score.name, dsp::kSampleRate, 2, renderer->Frames(), renderer->StepFrames(),
        [renderer](int64_t block, float* out) { renderer->Render(block, out); });
}

std::shared_ptr<const engine::AudioClip> MusicClip(MusicNames track) {
    engine::ContentCheck check;
    const std::optional<Score> score = LoadTrack(track, check);
    for (const engine::ContentError& e : check.Errors()) engine::Log::Error(e.Text());
    return score ? MakeMusicClip(*score) : nullptr;
}

std::shared_ptr<const engine::AudioClip> MusicClip(std::string_view name) {
    const std::optional<MusicNames> track = MusicNamesFromName(name);
    if (!track) return nullptr;
    return MusicClip(*track);
}

LateClips MusicTrackClips(engine::ContentCheck& check) {
    // Checked now, built when asked: the checks cost a third of reading and building all twelve.
    auto recipes = std::make_shared<std::vector<std::optional<ScoreRecipe>>>(kMusicNamesCount);
    const engine::ContentReader presetsFile(kInstrumentsFile, check);
    if (const auto presets = ReadInstrumentPresets(presetsFile))
        for (int i = 0; i < kMusicNamesCount; ++i) {
            const engine::ContentReader file(TrackFile(static_cast<MusicNames>(i)), check);
            (*recipes)[static_cast<size_t>(i)] = CheckScore(file, *presets);
        }
    const auto find = [recipes](std::string_view name) -> const ScoreRecipe* {
        const std::optional<MusicNames> track = MusicNamesFromName(name);
        if (!track) return nullptr;
        const auto& recipe = (*recipes)[static_cast<size_t>(*track)];
        return recipe ? &*recipe : nullptr;
    };
    return LateClips{[find](std::string_view name) -> std::shared_ptr<const engine::AudioClip> {
                         const ScoreRecipe* recipe = find(name);
                         return recipe ? MakeMusicClip(BuildScore(*recipe, std::string(name)))
                                       : nullptr;
                     },
                     [find](std::string_view name) { return find(name) != nullptr; }};
}

}  // namespace vornix
