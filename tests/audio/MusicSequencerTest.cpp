#include "audio/MusicSequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include "audio/MusicScoreFile.h"

namespace vornix {
namespace {

Score Track(MusicNames track) {
    engine::ContentCheck check;
    const std::optional<Score> score = LoadTrack(track, check);
    for (const engine::ContentError& e : check.Errors()) ADD_FAILURE() << e.Text();
    return score.value_or(Score{});
}

std::vector<float> ReadRange(const engine::AudioClip& clip, int64_t first, int frames,
                             int chunk = 1000) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += chunk)
        clip.Read(first + done, std::min(chunk, frames - done), out.data() + 2 * done);
    return out;
}

double RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return 10 * std::log10(sum / s.size() + 1e-30);
}

// Average level in 24 bands, log-spaced from 60 Hz to 16 kHz (dB, the mean level removed).
std::vector<double> BandProfile(const std::vector<float>& stereo) {
    constexpr int kSize = 4096;
    constexpr int kBands = 24;
    std::vector<double> power(kBands, 1e-20);
    std::vector<std::complex<double>> a(kSize);
    for (size_t start = 0; start + 2 * kSize <= stereo.size(); start += 2 * kSize) {
        for (int i = 0; i < kSize; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2 * M_PI * i / kSize);
            a[i] = window * (stereo[start + 2 * i] + stereo[start + 2 * i + 1]);
        }
        // In-place radix-2 FFT.
        for (int i = 1, j = 0; i < kSize; ++i) {
            int bit = kSize >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (int len = 2; len <= kSize; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
            for (int i = 0; i < kSize; i += len) {
                std::complex<double> wn = 1;
                for (int k = 0; k < len / 2; ++k, wn *= w) {
                    const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        for (int bin = 1; bin < kSize / 2; ++bin) {
            const double hz = bin * 44100.0 / kSize;
            const int band = static_cast<int>(kBands * std::log(hz / 60) / std::log(16000.0 / 60));
            if (band >= 0 && band < kBands) power[band] += std::norm(a[bin]);
        }
    }
    std::vector<double> db(kBands);
    double mean = 0;
    for (int b = 0; b < kBands; ++b) mean += db[b] = 10 * std::log10(power[b]);
    for (double& d : db) d -= mean / kBands;
    return db;
}

TEST(MusicSequencerTest, ClipsAreFoundByTheTracksNames) {
    EXPECT_EQ(MusicClip("PoliceLevel1")->Name(), "PoliceLevel1");
    for (const char* bad : {"", "level1", "Level2", "MainMenu"})
        EXPECT_EQ(MusicClip(bad), nullptr) << bad;
}

// One pass over every track: its shape, its level, and how it differs from the others.
TEST(MusicSequencerTest, EveryTrackIsARealLoopOfItsOwn) {
    std::vector<std::vector<double>> profiles;
    std::set<double> tempos;
    for (int i = 0; i < kMusicNamesCount; ++i) {
        const auto track = static_cast<MusicNames>(i);
        SCOPED_TRACE(std::string(MusicName(track)));
        const auto clip = MusicClip(track);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), MusicName(track));
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_GE(clip->Length(), 60.0);
        EXPECT_LE(clip->Length(), 120.0);
        tempos.insert(Track(track).bpm);

        // Five seconds from the middle: loud enough, never clipped.
        const std::vector<float> middle = ReadRange(*clip, clip->Frames() / 2, 5 * 44100);
        float peak = 0;
        for (float x : middle) peak = std::max(peak, std::fabs(x));
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(RmsDb(middle), -30.0);  // a breakdown may be quiet, never silent
        EXPECT_LT(RmsDb(middle), -9.0);
        profiles.push_back(BandProfile(middle));

        // The seam: the last samples run on into the first as any two neighbours do.
        const int edge = 4410;
        std::vector<float> seam = ReadRange(*clip, clip->Frames() - edge, edge);
        const std::vector<float> start = ReadRange(*clip, 0, edge);
        seam.insert(seam.end(), start.begin(), start.end());
        std::vector<float> steps;
        for (size_t k = 2; k < seam.size(); ++k) steps.push_back(std::fabs(seam[k] - seam[k - 2]));
        const float atSeam = std::max(steps[2 * edge - 2], steps[2 * edge - 1]);
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(atSeam, steps.back()) << steps[steps.size() * 99 / 100];
        EXPECT_GT(RmsDb(start), -50.0);  // the loop does not start from silence
    }
    EXPECT_EQ(tempos.size(), static_cast<size_t>(kMusicNamesCount)) << "two tracks share a tempo";
    for (size_t a = 0; a < profiles.size(); ++a)
        for (size_t b = a + 1; b < profiles.size(); ++b) {
            double d = 0;
            for (size_t k = 0; k < profiles[a].size(); ++k)
                d += (profiles[a][k] - profiles[b][k]) * (profiles[a][k] - profiles[b][k]);
            EXPECT_GT(std::sqrt(d / profiles[a].size()), 1.5)
                << MusicName(static_cast<MusicNames>(a)) << " sounds like "
                << MusicName(static_cast<MusicNames>(b));
        }
}

TEST(MusicSequencerTest, ReadingAnywhereGivesWhatPlayingThroughGives) {
    for (const MusicNames track : {MusicNames::Level8, MusicNames::PoliceLevel1}) {
        SCOPED_TRACE(std::string(MusicName(track)));
        const int64_t at = static_cast<int64_t>(23.7 * 44100);
        const int frames = 2 * 44100;
        // Played from five seconds before, in odd-sized pulls, as the mixer would.
        const auto played = MusicClip(track);
        ReadRange(*played, at - 5 * 44100, 5 * 44100, 777);
        const std::vector<float> through = ReadRange(*played, at, frames, 777);
        // Read cold, straight at the position.
        const std::vector<float> cold = ReadRange(*MusicClip(track), at, frames, 4096);
        EXPECT_EQ(cold, through);
        // Jumping about on the same clip changes nothing either.
        ReadRange(*played, at + 20 * 44100, 1000);
        ReadRange(*played, 5000, 1000);
        EXPECT_EQ(ReadRange(*played, at, frames, 2048), through);
    }
}

TEST(MusicSequencerTest, ReadsPastTheEndAreSilent) {
    const auto clip = MusicClip(MusicNames::Level6);
    const std::vector<float> tail = ReadRange(*clip, clip->Frames() - 100, 300);
    for (size_t i = 200; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0.0f) << i;
}

// Turning a score round its loop turns its sound round with it, so the loop's end joins its
// start exactly as two steps in the middle join. (The reverb restarts at fixed steps, which
// leaves differences far below hearing.)
TEST(MusicSequencerTest, RotatingTheScoreRotatesTheSound) {
    for (const MusicNames track : {MusicNames::Level3, MusicNames::LevelNight}) {
        SCOPED_TRACE(std::string(MusicName(track)));
        const Score score = Track(track);
        Score turned = score;
        const int shift = 37;  // steps
        const int64_t loop = score.Frames();
        for (NoteEvent& n : turned.notes) n.start = (n.start + shift * score.stepFrames) % loop;
        std::stable_sort(turned.notes.begin(), turned.notes.end(),
                         [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
        const auto original = MakeMusicClip(score);
        const auto rotated = MakeMusicClip(turned);
        const int half = 22050;
        // Around the original's seam...
        std::vector<float> seam = ReadRange(*original, loop - half, half);
        const std::vector<float> start = ReadRange(*original, 0, half);
        seam.insert(seam.end(), start.begin(), start.end());
        // ...is the rotated score's middle.
        const std::vector<float> middle =
            ReadRange(*rotated, static_cast<int64_t>(shift) * score.stepFrames - half, 2 * half);
        for (size_t i = 0; i < seam.size(); ++i) ASSERT_NEAR(seam[i], middle[i], 3e-4) << i;
    }
}

}  // namespace
}  // namespace vornix
