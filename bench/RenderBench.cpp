// A busy game frame at raster level: scrolling road, 15 three-layer cars (a third tilting),
// 8 spinning pickups and a HUD (progress bar, 4 labelled buttons, money), each size reported
// beside the time to clear the same framebuffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Font.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// Procedural stand-ins when the built assets are not there.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Image> image, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, image->Width(), image->Height()};
    s->image = std::move(image);
    s->pixelsPerUnit = ppu;
    return s;
}

std::shared_ptr<Image> RoadImage() {
    auto image = std::make_shared<Image>(540, 1080);
    uint32_t seed = 12345;
    for (int y = 0; y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float grain = (seed >> 24) / 255.0f * 0.06f;
            const bool marking = (x % 135 < 4) && (y % 120 < 70);
            const float v = marking ? 0.9f : 0.22f + grain;
            image->SetPixel(x, y, {v, v, v + 0.02f, 1});
        }
    }
    return image;
}

std::shared_ptr<Image> Blob(int w, int h, Color c, float roundness) {
    auto image = std::make_shared<Image>(w, h);
    const float r = std::min(w, h) * roundness;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
            const float cover = std::clamp(r - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
            image->SetPixel(x, y, c.WithAlpha(cover * c.a));
        }
    }
    return image;
}

std::shared_ptr<const Sprite> Pick(SpriteLibrary& library, const char* name,
                                   std::shared_ptr<Sprite> fallback) {
    if (library.Has(name)) {
        auto s = library.Get(name);
        if (s->image && s->image->Width() > 0) return s;
    }
    return fallback;
}

std::shared_ptr<Font> LoadFont(const char* asset, const char* system) {
    if (auto f = Font::Load(Files::Join(Files::AssetsDir(), asset))) return f;
    return Font::Load(system);
}

struct Scene {
    std::shared_ptr<const Sprite> road, carBase, carPaint, carDecal, pickup, button, bar;
    std::shared_ptr<Font> title, text;
    std::vector<TextLayout> labels;  // 4 buttons, then money
    float scale = 1;                 // frame pixels per reference-canvas pixel
    float unit = 48;                 // frame pixels per world unit
};

Scene MakeScene(int width, int height) {
    Log::SetEcho(false);
    SpriteLibrary library(Files::Join(Files::AssetsDir(), "sprites"));
    Scene s;
    s.road = Pick(library, "road_4", MakeSprite(RoadImage(), 48));
    s.carBase =
        Pick(library, "car1_nocolor", MakeSprite(Blob(122, 218, {0.2f, 0.2f, 0.25f, 1}, 0.3f), 64));
    s.carPaint =
        Pick(library, "car1_color", MakeSprite(Blob(122, 218, {1, 1, 1, 0.9f}, 0.35f), 64));
    s.carDecal = Pick(library, "car1_decal1", MakeSprite(Blob(60, 150, {1, 1, 1, 0.8f}, 0.5f), 64));
    s.pickup =
        Pick(library, "pickup_money", MakeSprite(Blob(80, 80, {1, 0.8f, 0.2f, 1}, 0.5f), 80));
    auto panel = MakeSprite(Blob(180, 180, {0.3f, 0.7f, 0.3f, 1}, 0.3f), 1);
    for (int& b : panel->border) b = 56;
    s.button = Pick(library, "ui_button_green", panel);
    s.bar = panel;
    s.scale = width / 1080.0f;
    s.unit = height / 20.0f;
    s.title =
        LoadFont("fonts/Title.ttf", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf");
    s.text = LoadFont("fonts/Text.ttf",
                      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf");
    if (s.title) {
        const char* captions[] = {"PLAY", "GARAGE", "SETTINGS", "SHOP"};
        TextStyle style;
        style.size = 64 * s.scale;
        style.hAlign = HAlign::Center;
        style.vAlign = VAlign::Middle;
        for (const char* caption : captions) {
            s.labels.emplace_back().Compute(s.title, caption, style, 420 * s.scale, 150 * s.scale);
        }
        style.size = 80 * s.scale;
        style.hAlign = HAlign::Right;
        style.color = Color::FromRgba8(255, 220, 90);
        s.labels.emplace_back().Compute(s.title, "<color=white>12500</color>$", style,
                                        400 * s.scale, 100 * s.scale);
    }
    return s;
}

// A world sprite at (x, y) units from the screen centre, y up, turned by `degrees`.
void DrawWorld(Framebuffer& frame, const Scene& s, const Sprite& sprite, float x, float y,
               float degrees, Color tint) {
    const Affine2 screenFromWorld =
        Affine2::Translate(frame.Width() / 2.0f, frame.Height() / 2.0f) *
        Affine2::Scale(s.unit, -s.unit);
    DrawImage(frame, *sprite.image, sprite.rect,
              screenFromWorld * Affine2::Translate(x, y) * Affine2::Rotate(degrees) *
                  sprite.PixelsToUnits(),
              tint);
}

void DrawBusyFrame(Framebuffer& frame, const Scene& s, float t) {
    frame.Clear(Color::Black());
    // The road: two copies scrolling down, wrapping.
    const float roadHeight = s.road->UnitHeight();
    const float offset = std::fmod(t * 7.3f, roadHeight);
    for (int i = 0; i < 2; ++i) {
        DrawWorld(frame, s, *s.road, 0, -offset + i * roadHeight, 0, Color::White());
    }
    const Color paints[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 15; ++i) {
        const float x = -3.4f + (i % 4) * 2.3f, y = -8 + i * 1.15f + std::fmod(t * 3, 1.0f);
        // Traffic is drawn turned round; every third car is mid lane change, tilted.
        const float turn = i % 3 == 0 ? 12.0f * std::sin(t + i) : 180.0f;
        // Paint, decal, then the fixed layer (glass, lights, shadow) over both.
        DrawWorld(frame, s, *s.carPaint, x, y, turn, paints[i % 3]);
        DrawWorld(frame, s, *s.carDecal, x, y, turn, Color::White());
        DrawWorld(frame, s, *s.carBase, x, y, turn, Color::White());
    }
    for (int i = 0; i < 8; ++i) {
        DrawWorld(frame, s, *s.pickup, -4 + i * 1.2f, 6 - (i % 2) * 3.0f, t * 90 + i * 30,
                  Color::White());
    }
    // HUD on the 1080 x 1920 reference canvas.
    const Affine2 ui = Affine2::Scale(s.scale, s.scale);
    const std::span<const int, 4> barBorder(s.bar->border);
    DrawSliced(frame, *s.bar->image, s.bar->rect, barBorder, 900, 60,
               ui * Affine2::Translate(90, 60), Color{0.2f, 0.2f, 0.2f, 0.8f}, 1, 0.4f);
    DrawSliced(frame, *s.bar->image, s.bar->rect, barBorder, 900 * std::fmod(t * 0.1f, 1.0f) + 50,
               60, ui * Affine2::Translate(90, 60), Color{0.3f, 1, 0.4f, 1}, 1, 0.4f);
    const std::span<const int, 4> buttonBorder(s.button->border);
    for (int i = 0; i < 4; ++i) {
        const float bx = 100 + (i % 2) * 460, by = 1400 + (i / 2) * 200;
        DrawSliced(frame, *s.button->image, s.button->rect, buttonBorder, 420, 150,
                   ui * Affine2::Translate(bx, by));
        if (i < int(s.labels.size())) s.labels[i].Draw(frame, bx * s.scale, by * s.scale);
    }
    if (s.labels.size() == 5) s.labels[4].Draw(frame, 620 * s.scale, 140 * s.scale);
}

double ClearMicroseconds(Framebuffer& frame) {
    const int n = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        frame.Clear(Color{0, 0, 0, 1});
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
               .count() /
           n;
}

void BM_Clear(benchmark::State& state) {
    Framebuffer frame(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        frame.Clear(Color::FromRgba8(10, 20, 30));
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
    }
}

void BM_BusyFrame(benchmark::State& state) {
    Framebuffer frame(int(state.range(0)), int(state.range(1)));
    const Scene scene = MakeScene(frame.Width(), frame.Height());
    float t = 0;
    DrawBusyFrame(frame, scene, t);  // warm the glyph cache
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawBusyFrame(frame, scene, t += 1 / 60.0f);
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
        ++frames;
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        double(std::max<int64_t>(1, frames));
    // VORNIX_RENDER_BENCH_PNG=<dir> keeps a picture of the frame, to see what was measured.
    if (const char* dir = std::getenv("VORNIX_RENDER_BENCH_PNG")) {
        WritePng(frame, Files::Join(dir, "busy_" + std::to_string(frame.Width()) + "x" +
                                             std::to_string(frame.Height()) + ".png"));
    }
    // The same framebuffer's clear, timed in this run: the frame reads as a multiple of it.
    const double clearUs = ClearMicroseconds(frame);
    state.counters["clear_us"] = clearUs;
    state.counters["x_clear"] = frameUs / clearUs;
    state.SetLabel(scene.labels.empty() ? "no font found: HUD text skipped" : "");
}

}  // namespace

BENCHMARK(BM_Clear)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
