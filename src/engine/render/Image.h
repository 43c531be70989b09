#pragma once
// An RGBA8 image held with premultiplied alpha, the form the renderer blends fastest.
// Pixels are packed uint32_t (bytes R, G, B, A in memory), rows top to bottom.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {

class Image {
public:
    // A transparent image. Sizes below zero count as zero.
    Image(int width, int height);

    // A PNG image from a file or from memory. Null with `error` set
    // when the file is missing or not an image.
    static std::shared_ptr<Image> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Image> Decode(const uint8_t* data, size_t size,
                                         std::string* error = nullptr);
    // From straight-alpha RGBA bytes, width * height * 4 of them.
    static std::shared_ptr<Image> FromRgba8(int width, int height, const uint8_t* rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    // Straight-alpha access, for building images in code and for tests. Outside reads give
    // transparent; outside writes do nothing.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace engine
