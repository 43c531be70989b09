/*
 * Renders the game's sound effects and measures the samples, so a sound may be redesigned freely
 * as long as it stays within bounds of level, length and seam. Three of the tests walk
 * SoundNames(), which means a sound added there is tested without a change here. The others use
 * fixed names to pin which sounds must exist, which ones loop and what an unknown name gives.
 */
#include "audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ClipNames.h"

namespace vornix {
namespace {

// Read counts frames while the buffer counts samples, hence the multiplication by the channels.
std::vector<float> Samples(const engine::AudioClip& clip) {
    std::vector<float> s(static_cast<size_t>(clip.Frames() * clip.Channels()));
    clip.Read(0, static_cast<int>(clip.Frames()), s.data());
    return s;
}

TEST(SoundSynthTest, EverySoundIsAudibleAndNeverClips) {
    for (std::string_view name : SoundNames()) {
        SCOPED_TRACE(std::string(name));
        const auto clip = SynthesizeSound(name);
        // Must stop the test, as the clip is dereferenced from here on.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->Length(), 0.1);
        EXPECT_LE(clip->Length(), 3.0);
        const std::vector<float> s = Samples(*clip);
        double sum = 0;
        float peak = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            sum += double(x) * x;
            peak = std::max(peak, std::fabs(x));
        }
        // The sum is of squares, so the factor is 10 and not 20. The bounds below of -30 and -3 dB
        // are an rms of about 0.03 and 0.71.
        const double rmsDb = 10 * std::log10(sum / s.size());
        // Loops play under everything else and are made quieter than the one-shots.
        EXPECT_GT(peak, IsLoopingSound(name) ? 0.25f : 0.5f);
        EXPECT_LT(peak, 0.99f);
        EXPECT_GT(rmsDb, -30.0);  // not a faint click
        EXPECT_LT(rmsDb, -3.0);   // not a square wall
    }
}

TEST(SoundSynthTest, LoopsJoinTheirEndToTheirStart) {
    for (std::string_view name : SoundNames()) {
        if (!IsLoopingSound(name)) continue;
        SCOPED_TRACE(std::string(name));
        const std::vector<float> s = Samples(*SynthesizeSound(name));
        // The step across the seam is no bigger than the sound's ordinary steps around it.
        float biggest = 0;
        // Only the 2000 samples (about 45 ms) at each end are measured, so a loud jump in the
        // middle of the sound cannot excuse a click at the seam.
        for (size_t i = 1; i < 2000; ++i) biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
        for (size_t i = s.size() - 2000; i < s.size(); ++i)
            biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), biggest);
        // And the level does not dip at the seam.
        double edge = 0, middle = 0;
        for (size_t i = 0; i < 2205; ++i)
            edge += s[i] * s[i] + s[s.size() - 1 - i] * s[s.size() - 1 - i];
        // 4410 samples, as many as the two edges of 2205 together, so the sums compare directly
        // without dividing by a count. The 3 dB allowed means between about half and twice the
        // energy.
        for (size_t i = s.size() / 2 - 2205; i < s.size() / 2 + 2205; ++i) middle += s[i] * s[i];
        EXPECT_NEAR(10 * std::log10(edge / middle), 0, 3);
    }
}

TEST(SoundSynthTest, TheGameFindsEveryNameItPlays) {
    // The names the code plays, each a played sound that can be made.
    const auto& played = PlayedSoundNames();
    for (const char* name :
         {ClipNames::BUTTON_SOUND, ClipNames::BUTTON_BACK, ClipNames::CASH_SOUND,
          ClipNames::SPRAY_SOUND, ClipNames::SCREWDRIVER_SOUND, ClipNames::SLIDE_SOUND,
          ClipNames::RUNAWAY_SOUND, ClipNames::SPIN_SOUND, "Crash", "Bomb", "ShieldBreak",
          "TeleportIn", "TeleportOut"}) {
        EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name;
        EXPECT_NE(SynthesizeSound(name), nullptr) << name;
    }
    for (const char* loop : {"PlayerEngine", "EnemyEngine", "PoliceSiren"})
        EXPECT_TRUE(IsLoopingSound(loop)) << loop;
    EXPECT_FALSE(IsLoopingSound("Crash"));
}

TEST(SoundSynthTest, UnknownNamesAndCaseMismatchesGiveNothing) {
    // Names match exactly: neither another case nor a trailing space is forgiven.
    for (const char* name : {"", "crash", "CASHSOUND", "Explosion", "Crash "}) {
        EXPECT_EQ(SynthesizeSound(name), nullptr) << name;
        EXPECT_EQ(MakeSound(name, false), nullptr) << name;
        EXPECT_EQ(SoundFrames(name), 0) << name;
    }
}

TEST(SoundSynthTest, UnheardSoundsAreSilenceOfTheSameLength) {
    for (std::string_view name : SoundNames()) {
        SCOPED_TRACE(std::string(name));
        const auto made = SynthesizeSound(name);
        EXPECT_EQ(SoundFrames(name), made->Frames());
        const auto silent = MakeSound(name, false);
        ASSERT_NE(silent, nullptr);
        EXPECT_EQ(silent->Name(), made->Name());
        EXPECT_EQ(silent->Frames(), made->Frames());
        EXPECT_EQ(silent->Channels(), made->Channels());
        EXPECT_EQ(silent->SampleRate(), made->SampleRate());
        // Filled with ones, so a Read that leaves the buffer untouched is caught as well as one
        // that writes sound.
        std::vector<float> some(64, 1.0f);
        silent->Read(silent->Frames() / 2, 64, some.data());
        EXPECT_EQ(some, std::vector<float>(64, 0.0f));
    }
}

TEST(SoundSynthTest, RenderingIsDeterministic) {
    // Compared sample for sample with no tolerance, so any noise in a sound has to start from the
    // same state at each rendering.
    EXPECT_EQ(Samples(*SynthesizeSound("Bomb")), Samples(*SynthesizeSound("Bomb")));
}

}  // namespace
}  // namespace vornix
