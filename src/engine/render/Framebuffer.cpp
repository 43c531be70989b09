/*
 * Stores a frame as premultiplied pixels and converts at its edges: clears turn a straight colour
 * into a pixel, while single reads and PNG output turn pixels back. The clip is only kept here for
 * drawing code to consult; both clears ignore it. Sizing comes first, since the clip and every row
 * address derive from the stored width and height.
 */
#include "engine/render/Framebuffer.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/Files.h"
#include "engine/render/Pixel.h"

namespace engine {

Framebuffer::Framebuffer(int width, int height) {
    Resize(width, height);
}

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<size_t>(width_) * height_);
    // Must follow the size updates it reads; a clip left over from a larger frame would let
    // drawing run past the pixels.
    ResetClip();
}

void Framebuffer::Clear(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), pixel::FromColor(c));
}

void Framebuffer::Clear(Color c, std::span<const uint8_t> keep) {
    const uint32_t p = pixel::FromColor(c);
    for (int y = 0; y < height_; ++y)
        if (static_cast<size_t>(y) >= keep.size() || !keep[static_cast<size_t>(y)])
            std::fill_n(Row(y), width_, p);
}

void Framebuffer::SetClip(RectI clip) {
    clip_ = clip.Intersect({0, 0, width_, height_});
}

Color Framebuffer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Transparent();
    return pixel::ToColor(Row(y)[x]);
}

bool WritePng(const Framebuffer& frame, const std::string& path, std::string* error) {
    if (frame.Width() == 0 || frame.Height() == 0) {
        if (error) *error = "cannot write an empty frame to " + path;
        return false;
    }
    // PNG holds straight alpha, so colours are divided back in a copy and the frame stays
    // untouched: premultiplied (128, 0, 0, 128) is written as (255, 0, 0, 128).
    std::vector<uint32_t> straight(static_cast<size_t>(frame.Width()) * frame.Height());
    for (int y = 0; y < frame.Height(); ++y) {
        const uint32_t* row = frame.Row(y);
        for (int x = 0; x < frame.Width(); ++x) {
            straight[static_cast<size_t>(y) * frame.Width() + x] = pixel::Unpremultiply(row[x]);
        }
    }
    Bytes png;
    // Captures nothing, so it converts to the plain function pointer the encoder takes; the output
    // vector travels through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, frame.Width(), frame.Height(), 4, straight.data(),
                                frame.Width() * 4)) {
        if (error) *error = "cannot encode PNG for " + path;
        return false;
    }
    return Files::WriteAtomic(path, png, error);
}

}  // namespace engine
