/*
 * Writes clips with WriteWav and reads the raw bytes back to check header fields and 16-bit sample
 * values, then checks that an unwritable path gives false and an error text. The byte offsets are
 * fixed, so the tests rely on a plain 44-byte header with the samples right behind it. The last
 * test is really an exporter and is skipped unless an environment variable asks for it.
 */
#include "audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/MusicSequencer.h"
#include "audio/SoundSynth.h"
#include "engine/Files.h"

namespace vornix {
namespace {

uint32_t Le32(const engine::Bytes& b, size_t at) {
    // The top byte is made unsigned before the shift, because a value of 0x80 or more moved up by
    // 24 bits does not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int16_t Le16(const engine::Bytes& b, size_t at) {
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavWriterTest, WritesAPlayableFile) {
    const std::string dir = std::string(VORNIX_BINARY_DIR) + "/test-wavs";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/stereo.wav";
    const engine::SampleClip clip("stereo", 22050, 2, {0.5f, -0.5f, 1.0f, -2.0f, 0, 0.25f});
    ASSERT_TRUE(WriteWav(clip, path));

    const auto bytes = engine::Files::Read(path);
    ASSERT_TRUE(bytes);
    // The header takes 44 bytes; three frames of two channels at two bytes each add 12, for 56 in
    // total.
    ASSERT_EQ(bytes->size(), 44u + 3 * 2 * 2);
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes->begin() + 8, bytes->begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(*bytes, 24), 22050u);  // sample rate
    EXPECT_EQ(Le16(*bytes, 22), 2);       // channels
    EXPECT_EQ(Le32(*bytes, 40), 12u);     // data bytes
    // A scale of 32767 fits all four values: 0.5 gives 16383.5, which has to round away from zero.
    EXPECT_EQ(Le16(*bytes, 44), 16384);   // 0.5
    EXPECT_EQ(Le16(*bytes, 46), -16384);
    EXPECT_EQ(Le16(*bytes, 48), 32767);   // 1.0
    EXPECT_EQ(Le16(*bytes, 50), -32767);  // clamped from -2
}

TEST(WavWriterTest, FailsClearlyOnAPathItCannotWrite) {
    std::string error;
    const engine::SampleClip clip("x", 44100, 1, {0.1f});
    EXPECT_FALSE(WriteWav(clip, "/nonexistent-dir/for/sure/x.wav", &error));
    EXPECT_FALSE(error.empty());
}

// For listening: VORNIX_WRITE_WAVS=1 writes every sound and track to <build>/wavs.
TEST(WavWriterTest, ExportsEverySoundAndTrackWhenAsked) {
    const char* flag = std::getenv("VORNIX_WRITE_WAVS");
    // The null test must come first, since a std::string cannot be built from a null pointer.
    if (!flag || std::string(flag) != "1") GTEST_SKIP() << "set VORNIX_WRITE_WAVS=1 to export";
    const std::string dir = std::string(VORNIX_BINARY_DIR) + "/wavs";
    std::filesystem::create_directories(dir);
    for (std::string_view name : SoundNames())
        EXPECT_TRUE(WriteWav(*SynthesizeSound(name), dir + "/" + std::string(name) + ".wav"));
    for (int i = 0; i < kMusicNamesCount; ++i) {
        const auto clip = MusicClip(static_cast<MusicNames>(i));
        EXPECT_TRUE(WriteWav(*clip, dir + "/" + clip->Name() + ".wav"));
    }
}

}  // namespace
}  // namespace vornix
