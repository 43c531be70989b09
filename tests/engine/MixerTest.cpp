/*
 * Checks the mixer by pulling rendered stereo from it and comparing the samples with what the
 * source clips predict. One helper creates a voice and fills in its fields, another collects the
 * output in small pulls, and the tests change the voice directly between pulls. Output is
 * interleaved: frame i has its left sample at 2 * i and its right at 2 * i + 1. Positions are in
 * seconds of the clip. Checks of settled levels skip the frames in which a gain may still be
 * ramping.
 */
#include "engine/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = Mixer::kSampleRate;

// Holds seconds * rate mono samples, the fraction cut off: 0.25 s at 44100 gives 11025. The sine
// starts at phase 0, so a clip of whole cycles loops without a step.
std::shared_ptr<const AudioClip> Sine(double hz, double seconds, float amp = 0.5f,
                                      int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amp * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return std::make_shared<SampleClip>("sine", rate, 1, std::move(s));
}

// Successive calls on one mixer continue where the last one ended, as mixing moves the playing
// voices on.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // Odd pulls, as a backend's callback sizes would be.
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, 735);
        mixer.Mix(out.data() + 2 * done, n);
        done += n;
    }
    return out;
}

// Sign changes of the left channel, from frame `from` on.
int ZeroCrossings(const std::vector<float>& stereo, size_t from = 0) {
    int count = 0;
    // Zero counts as not negative, so -0.1, 0, 0.1 is one crossing and not two.
    for (size_t i = from + 1; i < stereo.size() / 2; ++i)
        if ((stereo[2 * i - 2] < 0) != (stereo[2 * i] < 0)) ++count;
    return count;
}

// The voice sounds from the next pull on, so callers can still set pan or volume first. The
// reference is to the mixer's own voice; tests that keep it add no other voice to that mixer.
Voice& Play(Mixer& mixer, std::shared_ptr<const AudioClip> clip, float pitch = 1,
            bool loop = false) {
    Voice& v = *mixer.Find(mixer.CreateVoice());
    v.clip = std::move(clip);
    v.pitch = pitch;
    v.loop = loop;
    v.playing = true;
    return v;
}

TEST(MixerTest, PitchScalesSpeedAndFrequency) {
    struct Case {
        float pitch;
        int clipRate;
    };
    for (const Case c :
         {Case{0.5f, kRate}, Case{1, kRate}, Case{2, kRate}, Case{1, 22050}, Case{0.5f, 22050}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
        Mixer mixer;
        // At pitch 2 the mixed second uses up two of the clip's four, so no voice reaches its end
        // here.
        Voice& v = Play(mixer, Sine(441, 4, 0.5f, c.clipRate), c.pitch);
        const std::vector<float> out = MixFrames(mixer, kRate);
        // 441 Hz crosses zero 882 times a second; pitch scales that and the speed alike.
        EXPECT_NEAR(ZeroCrossings(out), 882 * c.pitch, 2);
        // One second of output at pitch 0.5 moves the position by 0.5, whatever the clip's own
        // rate.
        EXPECT_NEAR(v.position, c.pitch, 1e-6);
        EXPECT_TRUE(v.playing);
    }
}

TEST(MixerTest, LoopWrapsWithoutAGapOrAClick) {
    // 44 whole cycles of 440 Hz in 0.1 s, so the loop itself is seamless.
    const float amp = 0.5f;
    for (const float pitch : {1.0f, 1.37f, 0.5f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer;
        Voice& v = Play(mixer, Sine(440, 0.1, amp), pitch, true);
        const std::vector<float> out = MixFrames(mixer, kRate);
        // The steepest change of the sine from one frame to the next, about 0.031 at pitch 1. A
        // click at the wrap would be a larger step.
        const double maxStep = 2 * std::numbers::pi * 440 * pitch * amp / kRate;
        double worst = 0;
        for (size_t i = 1; i < out.size() / 2; ++i)
            worst = std::max(worst, std::fabs(double(out[2 * i]) - out[2 * i - 2]));
        EXPECT_LE(worst, maxStep * 1.05);
        // Every 10 ms window carries the full level: no silent gap at the wrap.
        for (size_t w = 0; w + 441 <= out.size() / 2; w += 441) {
            // A sine of amplitude 0.5 has a root mean square of 0.354. The windows do not hold
            // whole cycles, 4.4 of them at pitch 1, hence the tolerance of 0.03.
            double sum = 0;
            for (size_t i = w; i < w + 441; ++i) sum += out[2 * i] * out[2 * i];
            ASSERT_NEAR(std::sqrt(sum / 441), amp / std::sqrt(2.0), 0.03) << "window " << w;
        }
        EXPECT_TRUE(v.playing);
        EXPECT_GE(v.position, 0);
        EXPECT_LT(v.position, 0.1);
        // Positions lie on a circle of 0.1 s. At pitch 1 the remainder can come out just under 0.1
        // while the voice stands near 0, so a difference close to 0.1 counts as none.
        const double off = std::fabs(v.position - std::fmod(double(pitch), 0.1));
        EXPECT_LT(std::min(off, 0.1 - off), 1e-6);  // equal up to the wrap
    }
}

TEST(MixerTest, PauseKeepsThePositionAndResumeContinues) {
    Mixer mixer;
    const auto clip = Sine(300, 3);
    Voice& v = Play(mixer, clip);
    MixFrames(mixer, kRate / 2);
    const double paused = v.position;
    EXPECT_NEAR(paused, 0.5, 1e-9);

    // Clearing the flag is the pause. The position must hold from this moment, although a short
    // fade is still heard.
    v.playing = false;
    const std::vector<float> silent = MixFrames(mixer, kRate / 4);
    EXPECT_EQ(v.position, paused);
    // A few milliseconds of fade, then nothing.
    for (size_t i = 2 * 512; i < silent.size(); ++i) ASSERT_EQ(silent[i], 0.0f) << i;

    v.playing = true;
    const std::vector<float> resumed = MixFrames(mixer, kRate / 2);
    EXPECT_NEAR(v.position, 1.0, 1e-9);
    // After the short fade-in, the samples are the clip's own from the paused point on.
    std::vector<float> expected(kRate / 2);
    // Reads from frame kRate / 2, where the pause fell. The clip is mono, so expected[i] belongs
    // to the left sample resumed[2 * i].
    clip->Read(kRate / 2, kRate / 2, expected.data());
    for (size_t i = 1024; i < expected.size(); ++i)
        ASSERT_NEAR(resumed[2 * i], expected[i], 1e-5) << i;
}

TEST(MixerTest, VolumeAndMasterVolumeScaleTheOutput) {
    struct Case {
        float volume, master;
    };
    Mixer reference;
    Play(reference, Sine(500, 1, 0.4f));
    const std::vector<float> unit = MixFrames(reference, 4000);
    for (const Case c : {Case{0.5f, 1}, Case{1, 0.5f}, Case{0.25f, 2}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.master);
        Mixer mixer;
        mixer.SetMasterVolume(c.master);
        // Set before the first pull, the volume holds from the first sample and no ramp enters the
        // comparison. 0.25 x 2 must give half the reference, so a master volume above 1 is not cut
        // to 1.
        Play(mixer, Sine(500, 1, 0.4f)).volume = c.volume;
        const std::vector<float> out = MixFrames(mixer, 4000);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], unit[i] * c.volume * c.master, 1e-6) << i;
    }
}

TEST(MixerTest, VolumeChangeRampsInsteadOfJumping) {
    Mixer mixer;
    Voice& v = Play(mixer, Sine(200, 1, 0.8f));
    MixFrames(mixer, 1000);
    // The sine has run 1000 * 200 / 44100 = 4.54 cycles and reaches its trough at 4.75, some 47
    // frames on. The 50 frames checked below thus include a peak, and silence there would mean
    // that the volume jumped.
    v.volume = 0;
    const std::vector<float> out = MixFrames(mixer, 2048);
    // The first frames after the change are still nearly full level, the last ones silent.
    double early = 0;
    for (size_t i = 0; i < 50; ++i) early = std::max(early, std::fabs(double(out[2 * i])));
    EXPECT_GT(early, 0.1);
    for (size_t i = 1024; i < 2048; ++i) ASSERT_EQ(out[2 * i], 0.0f);
}

TEST(MixerTest, NonLoopingClipStopsAtItsEnd) {
    Mixer mixer;
    const auto clip = Sine(300, 0.25);
    Voice& v = Play(mixer, clip);
    const std::vector<float> out = MixFrames(mixer, kRate / 2);
    EXPECT_FALSE(v.playing);
    // The end rewinds the voice, which is why setting playing alone starts it over below.
    EXPECT_EQ(v.position, 0);
    const size_t end = static_cast<size_t>(clip->Frames());
    // A new voice has no fade-in: the output matches the clip from sample 0. The cast holds
    // because Sine makes a SampleClip.
    for (size_t i = 0; i < end; ++i)
        ASSERT_NEAR(out[2 * i], static_cast<const SampleClip&>(*clip).Samples()[i], 1e-6);
    for (size_t i = end; i < out.size() / 2; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;

    // Playing it again starts over from the beginning.
    v.playing = true;
    MixFrames(mixer, kRate / 10);
    EXPECT_TRUE(v.playing);
    EXPECT_NEAR(v.position, 0.1, 1e-9);
}

TEST(MixerTest, SeekWhilePlayingJumpsThere) {
    Mixer mixer;
    Voice& v = Play(mixer, Sine(300, 3));
    MixFrames(mixer, 1000);
    // Writing the position is the seek. The voice runs on from there to 2.0 + 0.5 = 2.5, still
    // inside the 3 s clip.
    v.position = 2.0;
    MixFrames(mixer, kRate / 2);
    EXPECT_NEAR(v.position, 2.5, 1e-9);
}

TEST(MixerTest, VoicesSumAndStereoKeepsItsSides) {
    Mixer a, b, both;
    Play(a, Sine(300, 1, 0.3f));
    Play(b, Sine(470, 1, 0.3f));
    Play(both, Sine(300, 1, 0.3f));
    Play(both, Sine(470, 1, 0.3f));
    // The peaks add up to 0.6 at most. The sum must stay linear at this level, with no limiting.
    const std::vector<float> oa = MixFrames(a, 5000), ob = MixFrames(b, 5000),
                             sum = MixFrames(both, 5000);
    for (size_t i = 0; i < sum.size(); ++i) ASSERT_NEAR(sum[i], oa[i] + ob[i], 1e-6) << i;

    // A stereo clip: left 0.25, right -0.5.
    std::vector<float> lr(2000);
    for (size_t i = 0; i < lr.size(); i += 2) lr[i] = 0.25f, lr[i + 1] = -0.5f;
    Mixer stereo;
    // 2000 floats in two channels are 1000 frames, so the 500 mixed stay inside the clip. out[400]
    // and out[401] are the two sides of frame 200.
    Play(stereo, std::make_shared<SampleClip>("lr", kRate, 2, lr));
    const std::vector<float> out = MixFrames(stereo, 500);
    EXPECT_FLOAT_EQ(out[400], 0.25f);
    EXPECT_FLOAT_EQ(out[401], -0.5f);
}

// A constant mono signal shows the pan's gains directly on each side.
std::shared_ptr<const AudioClip> Level(float value, int frames) {
    return std::make_shared<SampleClip>("level", kRate, 1,
                                        std::vector<float>(static_cast<size_t>(frames), value));
}

TEST(MixerTest, PanKeepsThePowerAndMovesTheSoundAcross) {
    constexpr float kLevel = 0.3f;
    // Both values lie outside what the voice can put out, so the first pan passes the comparisons.
    float previousLeft = 10, previousRight = -1;
    for (const float pan : {-1.0f, -0.6f, -0.2f, 0.0f, 0.2f, 0.6f, 1.0f}) {
        SCOPED_TRACE(pan);
        Mixer mixer;
        Play(mixer, Level(kLevel, 8000)).pan = pan;
        const std::vector<float> out = MixFrames(mixer, 3000);
        const float left = out[2 * 2000], right = out[2 * 2000 + 1];
        // Equal power: the sum of both sides' power is the centred voice's at every pan.
        EXPECT_NEAR(left * left + right * right, 2 * kLevel * kLevel, 1e-5);
        // Moving right takes the sound out of the left side and into the right.
        EXPECT_LT(left, previousLeft);
        EXPECT_GT(right, previousRight);
        previousLeft = left;
        previousRight = right;
        // Mirror pans mirror the sides.
        Mixer mirror;
        Play(mirror, Level(kLevel, 8000)).pan = -pan;
        const std::vector<float> flipped = MixFrames(mirror, 3000);
        EXPECT_NEAR(flipped[2 * 2000], right, 1e-6);
        EXPECT_NEAR(flipped[2 * 2000 + 1], left, 1e-6);
    }
    // The centre is unity on both sides and hard pans silence the far side; beyond is clamped.
    for (const auto& [pan, left, right] :
         {std::tuple{0.0f, kLevel, kLevel},
          std::tuple{-1.0f, kLevel * std::numbers::sqrt2_v<float>, 0.0f},
          std::tuple{3.0f, 0.0f, kLevel * std::numbers::sqrt2_v<float>}}) {
        // A hard pan puts all the power on one side, so its gain is the square root of 2: 0.3
        // becomes 0.424. Pan 3 must sound as pan 1 does.
        SCOPED_TRACE(pan);
        Mixer mixer;
        Play(mixer, Level(kLevel, 8000)).pan = pan;
        const std::vector<float> out = MixFrames(mixer, 3000);
        EXPECT_NEAR(out[2 * 2000], left, 1e-6);
        EXPECT_NEAR(out[2 * 2000 + 1], right, 1e-6);
    }
}

TEST(MixerTest, APanChangeGlidesOverOneBlock) {
    Mixer mixer;
    Voice& v = Play(mixer, Level(0.3f, 20000));
    v.pan = -1;
    MixFrames(mixer, 2048);
    v.pan = 1;
    const std::vector<float> out = MixFrames(mixer, 2048);
    // Still nearly all left at first, all right a block later, never a jump between frames.
    EXPECT_GT(out[0], 0.4f);
    EXPECT_LT(out[1], 0.01f);
    EXPECT_NEAR(out[2 * 1500], 0.0f, 1e-6);
    EXPECT_NEAR(out[2 * 1500 + 1], 0.3f * std::numbers::sqrt2_v<float>, 1e-6);
    // A jump would move the right side by 0.424 in one frame. The limit of 0.01 spreads the change
    // over at least 43.
    for (size_t i = 1; i < out.size() / 2; ++i)
        ASSERT_LT(std::fabs(out[2 * i + 1] - out[2 * i - 1]), 0.01f) << i;
}

TEST(MixerTest, ManyLoudVoicesNeverClip) {
    Mixer mixer;
    std::vector<float> square(kRate);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 0.95f : -0.95f;
    const auto clip = std::make_shared<SampleClip>("square", kRate, 1, square);
    // The voices start in step and add up to 32 * 0.95 = 30.4, far over full scale. Pitches from
    // 1.00 to 1.31 then let them drift apart, so the load on the limiter keeps changing.
    for (int i = 0; i < 32; ++i) Play(mixer, clip, 1.0f + 0.01f * i, true);
    const std::vector<float> out = MixFrames(mixer, kRate);
    float peak = 0, late = 0;
    // The peak covers the whole second, with the limiter's first frames, late only its second
    // half.
    for (size_t i = 0; i < out.size(); ++i) {
        peak = std::max(peak, std::fabs(out[i]));
        if (i > out.size() / 2) late = std::max(late, std::fabs(out[i]));
    }
    EXPECT_LT(peak, 1.0f);
    // Once the limiter has settled it holds the level under its threshold, not squashed to 0.
    EXPECT_LE(late, 0.91f);
    EXPECT_GT(late, 0.5f);
}

TEST(MixerTest, AdvanceKeepsEveryVoiceExactlyAsMixingWouldWithoutReadingClips) {
    // Two mixers get the same changes between pulls; one mixes, one only advances.
    Mixer mixed, advanced;
    // A synthesized clip that counts the blocks it makes.
    auto blocks = std::make_shared<int64_t>(0);
    auto synthesized = std::make_shared<StreamClip>(
        "counted", kRate, 2, kRate * 4 / 10, 512, [blocks](int64_t block, float* out) {
            ++*blocks;
            for (int i = 0; i < 512; ++i)
                out[2 * i] = out[2 * i + 1] = 0.3f * std::sin(0.05f * float(block * 512 + i));
        });
    std::vector<std::shared_ptr<const AudioClip>> clips = {Sine(441, 0.3, 0.3f), synthesized,
                                                           Sine(220, 1.0, 0.2f, 22050)};
    struct Change {
        int pull;
        int voice;
        void (*apply)(Voice&, const std::shared_ptr<const AudioClip>&);
    };
    // The edits make voices meet ends and wraps. Voice 1 is sent to 0.35 s before pull 8, which
    // leaves 0.05 s at pitch 0.45, about 4900 frames. Pulls 8 to 12 take 4150 of them, and as
    // looping is off from pull 12, it runs out in pull 13 instead of wrapping.
    const Change changes[] = {
        {0, 0, [](Voice& v, const auto& c) { v.clip = c, v.playing = true; }},
        {0, 1, [](Voice& v, const auto& c) { v.clip = c, v.playing = true, v.loop = true; }},
        {1, 2, [](Voice& v, const auto& c) { v.clip = c, v.playing = true, v.pitch = 1.7f; }},
        {3, 1, [](Voice& v, const auto&) { v.pitch = 0.45f; }},
        {5, 2, [](Voice& v, const auto&) { v.playing = false; }},  // pause
        {7, 2, [](Voice& v, const auto&) { v.playing = true; }},   // resume
        {8, 1, [](Voice& v, const auto&) { v.position = 0.35; }},  // seek near the loop's end
        {9, 0, [](Voice& v, const auto& c) { v.clip = c, v.playing = true, v.pitch = 3; }},
        {12, 1, [](Voice& v, const auto&) { v.loop = false; }},
        {14, 2, [](Voice& v, const auto&) { v.position = 0.9, v.pitch = 16; }},
    };
    std::vector<VoiceId> ids;
    for (size_t i = 0; i < clips.size(); ++i) {
        ids.push_back(mixed.CreateVoice());
        // One list of ids finds the voices in both mixers, so both must hand out the same ones.
        EXPECT_EQ(advanced.CreateVoice(), ids.back());
    }
    std::vector<float> out(2 * 2000);
    for (int pull = 0; pull < 30; ++pull) {
        for (const Change& c : changes) {
            if (c.pull != pull) continue;
            c.apply(*mixed.Find(ids[static_cast<size_t>(c.voice)]),
                    clips[static_cast<size_t>(c.voice)]);
            c.apply(*advanced.Find(ids[static_cast<size_t>(c.voice)]),
                    clips[static_cast<size_t>(c.voice)]);
        }
        // Pulls grow from 300 to 1837 frames, which fits the buffer of 2000.
        const int frames = 300 + pull * 53;
        mixed.Mix(out.data(), frames);
        // Taken after mixing, because both mixers share the clip: what the count gains from here
        // to the check comes from Advance.
        const int64_t made = *blocks;
        advanced.Advance(frames);
        EXPECT_EQ(*blocks, made) << "pull " << pull;
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pull " << pull << " voice " << i);
            const Voice& m = *mixed.Find(ids[i]);
            const Voice& a = *advanced.Find(ids[i]);
            EXPECT_EQ(a.playing, m.playing);
            // Exact, with no tolerance: Advance has to arrive at the very same double as Mix, or
            // the two would drift apart over many pulls.
            EXPECT_EQ(a.position, m.position);
            EXPECT_EQ(a.pitch, m.pitch);
            EXPECT_EQ(a.loop, m.loop);
        }
    }
    // Listening again, the advanced mixer sounds as if it had mixed all along.
    clips[2] = nullptr;
    for (Mixer* m : {&mixed, &advanced}) {
        Voice& v = *m->Find(ids[0]);
        v.clip = clips[1], v.playing = true, v.loop = true, v.pitch = 1;
    }
    // All samples must be equal, so a difference in state that Voice does not show is caught as
    // well if it can be heard.
    EXPECT_EQ(MixFrames(advanced, 3000), MixFrames(mixed, 3000));
}

TEST(MixerTest, VoiceIdsAreGenerationChecked) {
    Mixer mixer;
    const VoiceId a = mixer.CreateVoice();
    const VoiceId b = mixer.CreateVoice();
    EXPECT_NE(a, b);
    EXPECT_NE(a, kNoVoice);
    EXPECT_EQ(mixer.VoiceCount(), 2);
    mixer.DestroyVoice(a);
    EXPECT_EQ(mixer.Find(a), nullptr);
    const VoiceId c = mixer.CreateVoice();  // reuses a's slot
    // Were the id the same, the stale one would find the new voice, and destroying it would remove
    // that voice.
    EXPECT_NE(c, a);
    EXPECT_EQ(mixer.Find(a), nullptr);
    EXPECT_NE(mixer.Find(c), nullptr);
    mixer.DestroyVoice(a);  // stale: nothing happens
    EXPECT_NE(mixer.Find(c), nullptr);
    EXPECT_EQ(mixer.Find(kNoVoice), nullptr);
    EXPECT_EQ(mixer.VoiceCount(), 2);

    // With nothing playing the output is silence.
    const std::vector<float> out = MixFrames(mixer, 300);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace engine
