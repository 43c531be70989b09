/*
 * Serves interleaved float frames from clips that are held in memory, silent, or synthesized in
 * blocks. The public Read works out which part of a request lies inside the clip and passes that
 * to the subclass's ReadInside, so the subclasses do no bounds checks. StreamClip copies from
 * rendered blocks, keeping two in mutable slots that const reads may replace.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(frames >= 0 && "a clip cannot have a negative length");
}

void AudioClip::Read(int64_t firstFrame, int count, float* out) const {
    if (count <= 0) return;
    const int64_t end = firstFrame + count;
    const int64_t insideFirst = std::clamp<int64_t>(firstFrame, 0, frames_);
    const int64_t insideEnd = std::clamp<int64_t>(end, 0, frames_);
    const int before = static_cast<int>(insideFirst - firstFrame);
    const int inside = static_cast<int>(insideEnd - insideFirst);
    const int after = count - before - inside;
    std::fill_n(out, static_cast<size_t>(before) * channels_, 0.0f);
    if (inside > 0) ReadInside(insideFirst, inside, out + static_cast<size_t>(before) * channels_);
    std::fill_n(out + static_cast<size_t>(before + inside) * channels_,
                static_cast<size_t>(after) * channels_, 0.0f);
}

// The frame count is taken from the vector before it is moved into samples_, because the base
// class is constructed first; 8 stereo floats make 4 frames.
SampleClip::SampleClip(std::string name, int sampleRate, int channels,
                       std::vector<float> interleaved)
    : AudioClip(std::move(name), sampleRate, channels,
                static_cast<int64_t>(interleaved.size()) / channels),
      samples_(std::move(interleaved)) {
    assert(samples_.size() % channels == 0 && "interleaved samples must hold whole frames");
}

SilentClip::SilentClip(std::string name, int sampleRate, int channels, int64_t frames)
    : AudioClip(std::move(name), sampleRate, channels, frames) {}

void SilentClip::ReadInside(int64_t, int count, float* out) const {
    std::fill_n(out, static_cast<size_t>(count) * static_cast<size_t>(Channels()), 0.0f);
}

void SampleClip::ReadInside(int64_t firstFrame, int count, float* out) const {
    // Positions count frames, not floats: stereo frame 10 starts at float 20.
    std::memcpy(out, samples_.data() + firstFrame * Channels(),
                sizeof(float) * static_cast<size_t>(count) * Channels());
}

StreamClip::StreamClip(std::string name, int sampleRate, int channels, int64_t frames,
                       int blockFrames, BlockRenderer render)
    : AudioClip(std::move(name), sampleRate, channels, frames),
      blockFrames_(blockFrames),
      render_(std::move(render)) {
    assert(blockFrames > 0 && "blocks must hold frames");
}

// The returned pointer is good only until a later call reuses its slot, so the caller copies from
// it right away. Reading blocks 0, 1, 0, 2 leaves 0 and 2 cached, as the second read of 0 marks
// block 1's slot for replacement.
const float* StreamClip::Block(int64_t block) const {
    for (int i = 0; i < 2; ++i) {
        if (cache_[i].block != block) continue;
        next_ = 1 - i;  // keep the block just used, replace the other
        return cache_[i].samples.data();
    }
    Cached& c = cache_[next_];
    next_ = 1 - next_;
    c.block = block;
    // Made on first play: most tracks of a scene never play.
    if (c.samples.empty()) c.samples.resize(static_cast<size_t>(blockFrames_) * Channels());
    // A reused slot still holds the previous block's samples, so the renderer has to write the
    // whole block.
    render_(block, c.samples.data());
    return c.samples.data();
}

void StreamClip::ReadInside(int64_t firstFrame, int count, float* out) const {
    const int ch = Channels();
    while (count > 0) {
        const int64_t block = firstFrame / blockFrames_;
        const int offset = static_cast<int>(firstFrame - block * blockFrames_);
        // Stops at the block's edge: with 1000-frame blocks, 100 frames from 950 are copied as 50
        // from block 0 and 50 from block 1.
        const int n = std::min(count, blockFrames_ - offset);
        std::memcpy(out, Block(block) + static_cast<size_t>(offset) * ch,
                    sizeof(float) * static_cast<size_t>(n) * ch);
        out += static_cast<size_t>(n) * ch;
        firstFrame += n;
        count -= n;
    }
}

}  // namespace engine
