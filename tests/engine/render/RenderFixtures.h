#pragma once
// Procedural images and system fonts shared by the renderer's tests.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Image.h"

namespace render_test {

// Coverage of a rounded rectangle at a pixel centre, antialiased over one pixel.
inline float RoundedCoverage(float px, float py, float w, float h, float radius) {
    const float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
    const float d = std::hypot(px - cx, py - cy);
    const float edge = std::min({px, py, w - px, h - py});
    const float inside = std::min(radius - d, edge);
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

// A top-down car: rounded body in `body`, dark windows, antialiased transparent corners.
inline std::shared_ptr<engine::Image> CarImage(int w, int h, engine::Color body) {
    auto image = std::make_shared<engine::Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cover = RoundedCoverage(px, py, float(w), float(h), w * 0.3f);
            if (cover <= 0) continue;
            engine::Color c = body;
            const bool windscreen =
                py > h * 0.22f && py < h * 0.36f && px > w * 0.18f && px < w * 0.82f;
            const bool rear = py > h * 0.74f && py < h * 0.84f && px > w * 0.22f && px < w * 0.78f;
            if (windscreen || rear) c = {0.1f, 0.12f, 0.18f, 1};
            c.a = cover;
            image->SetPixel(x, y, c);
        }
    }
    return image;
}

// A panel for 9-slicing: `border` pixels of outline and bevel around a flat centre.
inline std::shared_ptr<engine::Image> PanelImage(int size, int border, engine::Color fill,
                                                 engine::Color edge) {
    auto image = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float cover =
                RoundedCoverage(x + 0.5f, y + 0.5f, float(size), float(size), border - 1.0f);
            const int d = std::min({x, y, size - 1 - x, size - 1 - y});
            engine::Color c = d < 2        ? edge
                              : d < border ? engine::Color::Lerp(edge, fill, 0.5f)
                                           : fill;
            c.a *= cover;
            image->SetPixel(x, y, c);
        }
    }
    return image;
}

inline std::shared_ptr<engine::Image> CheckerImage(int size, int cell, engine::Color a,
                                                   engine::Color b) {
    auto image = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    }
    return image;
}

// The game's two faces as installed by the system packages; empty when absent.
inline std::string FindFont(bool title) {
    const char* candidates[2][3] = {
        {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
         "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf", ""},
        {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
         "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
         "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"}};
    for (const char* path : candidates[title ? 1 : 0]) {
        if (*path && std::filesystem::exists(path)) return path;
    }
    return {};
}

}  // namespace render_test
