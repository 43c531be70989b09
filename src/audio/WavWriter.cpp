/*
 * Builds the whole WAV image in memory, a 44-byte header followed by 16-bit samples, and hands it
 * to the file layer in one write. The header can go first because both sizes in it follow from the
 * clip's frame and channel counts, so nothing has to be patched afterwards.
 */
#include "audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files.h"

namespace vornix {
namespace {

void Put32(engine::Bytes& out, uint32_t v) {
    // RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(engine::Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(engine::Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WriteWav(const engine::AudioClip& clip, const std::string& path, std::string* error) {
    const int channels = clip.Channels();
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Frames() * channels * 2);
    engine::Bytes out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(clip.SampleRate()));
    Put32(out, static_cast<uint32_t>(clip.SampleRate() * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);

    constexpr int kChunk = 4096;
    std::vector<float> buffer(static_cast<size_t>(kChunk) * channels);
    for (int64_t at = 0; at < clip.Frames(); at += kChunk) {
        const int n = static_cast<int>(std::min<int64_t>(kChunk, clip.Frames() - at));
        clip.Read(at, n, buffer.data());
        for (int i = 0; i < n * channels; ++i) {
            // Clamped before scaling, as 1.5 would give 49151, which wraps to a negative value in
            // 16 bits.
            const float s = std::clamp(buffer[i], -1.0f, 1.0f);
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
        }
    }
    return engine::Files::WriteAtomic(path, out, error);
}

}  // namespace vornix
