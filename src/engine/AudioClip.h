#pragma once
// Audio clips: random-access sample sources the mixer reads from. A clip is immutable from the
// outside; a streaming clip may keep mutable caches, which is fine because all audio runs on the
// engine's one thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    virtual ~AudioClip() = default;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }  // 1 or 2
    int64_t Frames() const { return frames_; }
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }

    // Writes `count` interleaved frames starting at `firstFrame`. Frames outside 0..Frames()-1
    // read as zeros, so callers never need to clamp.
    void Read(int64_t firstFrame, int count, float* outInterleaved) const;

protected:
    AudioClip(std::string name, int sampleRate, int channels, int64_t frames);
    // Only called with a range inside the clip.
    virtual void ReadInside(int64_t firstFrame, int count, float* out) const = 0;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int64_t frames_;
};

// A clip held in memory as interleaved floats.
class SampleClip : public AudioClip {
public:
    SampleClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved);

    const std::vector<float>& Samples() const { return samples_; }

private:
    void ReadInside(int64_t firstFrame, int count, float* out) const override;

    std::vector<float> samples_;
};

// Silence of a given length: stands in for a sound nobody will hear.
class SilentClip : public AudioClip {
public:
    SilentClip(std::string name, int sampleRate, int channels, int64_t frames);

private:
    void ReadInside(int64_t firstFrame, int count, float* out) const override;
};

// A clip synthesized on demand in fixed-size blocks. `render(block, out)` must fill block
// `block` (frames block*blockFrames onwards; the last block may be partial, zero-filled past the
// end) and must depend on nothing but the block index, so that any read order gives the same
// samples. The two most recent blocks are cached.
class StreamClip : public AudioClip {
public:
    using BlockRenderer = std::function<void(int64_t block, float* outInterleaved)>;

    StreamClip(std::string name, int sampleRate, int channels, int64_t frames, int blockFrames,
               BlockRenderer render);

private:
    void ReadInside(int64_t firstFrame, int count, float* out) const override;
    const float* Block(int64_t block) const;

    int blockFrames_;
    BlockRenderer render_;
    struct Cached {
        int64_t block = -1;
        std::vector<float> samples;
    };
    mutable Cached cache_[2];
    mutable int next_ = 0;  // cache slot to reuse next
};

}  // namespace engine
