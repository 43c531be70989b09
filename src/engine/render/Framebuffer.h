#pragma once
// The frame being drawn: RGBA8 pixels, premultiplied alpha, origin top left, y down.
// Every draw call honours the clip rectangle (the whole frame unless set), which is how UI
// scroll areas mask their content.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Framebuffer {
public:
    Framebuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changes the size (contents are then undefined) and resets the clip.
    void Resize(int width, int height);

    void Clear(Color c);
    // Clears only the rows whose entry in `keep` is 0 (rows past its end are cleared too).
    void Clear(Color c, std::span<const uint8_t> keep);

    // Clipping: the rectangle is intersected with the frame.
    void SetClip(RectI clip);
    void ResetClip() { clip_ = {0, 0, width_, height_}; }
    const RectI& Clip() const { return clip_; }

    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // width * height * 4 bytes, R G B A per pixel, for presenting.
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    // Straight-alpha read, for tests and screenshots. Outside the frame: transparent.
    Color PixelAt(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    RectI clip_;
    std::vector<uint32_t> pixels_;
};

// Writes the frame as a PNG (straight alpha). False with `error` set when it cannot.
bool WritePng(const Framebuffer& frame, const std::string& path, std::string* error = nullptr);

}  // namespace engine
