#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/MusicScoreFile.h"
#include "audio/MusicSequencer.h"

namespace vornix {
namespace {

// What a track sounds like, window by window: each channel's energy and the mix's correlation
// with a fixed random sign sequence, so a note moved, retuned, re-panned or made louder shows in
// the window it sounds in. Recorded from the tracks as first written (in code, before their
// scores became content files); regenerate with
// VORNIX_WRITE_MUSIC_FINGERPRINTS=1 only when the sound is meant to change.
constexpr int kWindow = 65536;

std::vector<std::array<double, 3>> Fingerprint(const engine::AudioClip& clip) {
    std::vector<std::array<double, 3>> out;
    std::vector<float> buffer(2 * kWindow);
    uint32_t sign = 12345;
    for (int64_t at = 0; at < clip.Frames(); at += kWindow) {
        const int frames = static_cast<int>(std::min<int64_t>(kWindow, clip.Frames() - at));
        for (int done = 0; done < frames; done += 4096)
            clip.Read(at + done, std::min(4096, frames - done), buffer.data() + 2 * done);
        std::array<double, 3> f{};
        for (int i = 0; i < frames; ++i) {
            const double l = buffer[2 * i], r = buffer[2 * i + 1];
            sign = sign * 1664525u + 1013904223u;
            f[0] += l * l;
            f[1] += r * r;
            f[2] += (sign & 0x80000000u ? -1 : 1) * (l + r);
        }
        out.push_back(f);
    }
    return out;
}

std::string FingerprintFile(MusicNames track) {
    return std::string(VORNIX_SOURCE_DIR) + "/tests/audio/MusicFingerprints/" +
           std::string(MusicName(track)) + ".json";
}

class MusicTracksTest : public testing::TestWithParam<int> {};

TEST_P(MusicTracksTest, SoundsAsRecorded) {
    const auto track = static_cast<MusicNames>(GetParam());
    engine::ContentCheck check;
    const std::optional<Score> score = LoadTrack(track, check);
    for (const engine::ContentError& e : check.Errors()) ADD_FAILURE() << e.Text();
    ASSERT_TRUE(score);
    const auto clip = MakeMusicClip(*score);
    const auto heard = Fingerprint(*clip);
    if (std::getenv("VORNIX_WRITE_MUSIC_FINGERPRINTS")) {
        std::ofstream out(FingerprintFile(track));
        out << "{\"frames\": " << clip->Frames() << ", \"windows\": [\n";
        for (size_t w = 0; w < heard.size(); ++w)
            out << nlohmann::json{heard[w][0], heard[w][1], heard[w][2]}.dump()
                << (w + 1 < heard.size() ? ",\n" : "\n");
        out << "]}\n";
        GTEST_SKIP() << "written " << FingerprintFile(track);
    }
    std::ifstream in(FingerprintFile(track));
    ASSERT_TRUE(in) << FingerprintFile(track);
    const nlohmann::json recorded = nlohmann::json::parse(in);
    ASSERT_EQ(clip->Frames(), recorded["frames"].get<int64_t>());
    const auto& windows = recorded["windows"];
    ASSERT_EQ(heard.size(), windows.size());
    // Room for rounding in another compiler's maths, about -120 dB a sample; a note changed
    // moves these by orders of magnitude more.
    const double slack = 1e-6 * kWindow;
    for (size_t w = 0; w < heard.size(); ++w)
        for (size_t k = 0; k < 3; ++k)
            ASSERT_NEAR(heard[w][k], windows[w][k].get<double>(), slack)
                << "window " << w << " from " << w * kWindow / 44100.0 << " s, measure " << k;
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, MusicTracksTest, testing::Range(0, kMusicNamesCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(MusicName(static_cast<MusicNames>(info.param)));
                         });

}  // namespace
}  // namespace vornix
