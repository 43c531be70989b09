/*
 * Keeps the frame's pixels in one block of rows laid end to end, clears all or some of them and
 * writes them out as a PNG. Drawing works on premultiplied pixels; PixelAt and WritePng convert to
 * straight alpha on the way out.
 */
#include "engine/render/Framebuffer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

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
    // The old clip could reach past the new size.
    ResetClip();
}

void Framebuffer::Clear(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), pixel::FromColor(c));
}

void Framebuffer::Clear(Color c, std::span<const uint8_t> keep) {
    const uint32_t p = pixel::FromColor(c);
    const size_t rows = static_cast<size_t>(height_), listed = std::min(keep.size(), rows);
    // Kept rows are skipped by memchr and each run of rows to clear is filled as one block (the
    // rows lie end to end), so a frame the road covers costs a scan of a few hundred bytes.
    for (size_t y = 0; y < rows;) {
        // With 5 rows and keep = 1, 0, 0, 1, the first pass fills rows 1 and 2. The next finds no
        // zero from row 3, moves to row 4, past the list, and fills it.
        const void* zero = y < listed ? std::memchr(keep.data() + y, 0, listed - y) : nullptr;
        if (y < listed) y = zero ? size_t(static_cast<const uint8_t*>(zero) - keep.data()) : listed;
        if (y >= rows) break;
        size_t end = y;
        while (end < listed && !keep[end]) ++end;
        if (end == listed) end = rows;  // rows past the list's end are cleared too
        std::fill(pixels_.begin() + ptrdiff_t(y * size_t(width_)),
                  pixels_.begin() + ptrdiff_t(end * size_t(width_)), p);
        y = end;
    }
}

void Framebuffer::SetClip(RectI clip) {
    // Keeps the clip inside the frame whatever the caller passes, so drawing bounded by it stays
    // within the pixels.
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
    // PNG stores straight alpha, so the conversion goes to a copy and the frame stays as it was.
    std::vector<uint32_t> straight(static_cast<size_t>(frame.Width()) * frame.Height());
    for (int y = 0; y < frame.Height(); ++y) {
        const uint32_t* row = frame.Row(y);
        for (int x = 0; x < frame.Width(); ++x) {
            straight[static_cast<size_t>(y) * frame.Width() + x] = pixel::Unpremultiply(row[x]);
        }
    }
    Bytes png;
    // The encoder may deliver its output in several pieces, so each is added to the end.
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
    // The file is touched only once the whole PNG has been encoded in memory.
    return Files::WriteAtomic(path, png, error);
}

}  // namespace engine
