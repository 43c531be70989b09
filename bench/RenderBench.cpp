// A busy game frame: scrolling road, 15 three-layer cars (a third tilting), 8 spinning pickups
// and a HUD (progress bar, 4 labelled buttons, money), built as engine objects and drawn by the
// game's own SceneRenderer, each size reported beside the time to clear the same framebuffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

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

// The busy frame as the game holds it: engine objects, drawn by the game's SceneRenderer.
struct Scene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Object*> roads, cars, pickups;
    UIRect* barMarker = nullptr;
    bool text = false;
};

SpriteRenderer* Layer(Engine& e, Object& parent, std::shared_ptr<const Sprite> sprite, int order,
                      Color tint) {
    auto* r = e.CreateObject("Layer", &parent)->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->color = tint;
    return r;
}

UIRect* Panel(Engine& e, Object& canvas, std::shared_ptr<const Sprite> sprite, Vec2 bottomLeft,
              Vec2 size, Color tint) {
    Object* o = e.CreateObject("Panel", &canvas);
    auto* rect = o->AddComponent<UIRect>();
    rect->Place({0, 0}, bottomLeft, size, {0, 0});
    auto* image = o->AddComponent<UIImage>();
    image->sprite = std::move(sprite);
    image->type = ImageType::Sliced;
    image->color = tint;
    return rect;
}

Label* Text(Engine& e, Object& parent, const char* text, float size, TextAlign align) {
    Object* o = e.CreateObject("Text", &parent);
    o->AddComponent<UIRect>()->Fill();
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->font = FontFace::Title;
    label->fontSize = size;
    label->alignment = align;
    return label;
}

Scene MakeScene() {
    Log::SetEcho(false);
    SpriteLibrary library(Files::Join(Files::AssetsDir(), "sprites"));
    const auto road = Pick(library, "road_4", MakeSprite(RoadImage(), 48));
    const auto carBase =
        Pick(library, "car1_nocolor", MakeSprite(Blob(122, 218, {0.2f, 0.2f, 0.25f, 1}, 0.3f), 64));
    const auto carPaint =
        Pick(library, "car1_color", MakeSprite(Blob(122, 218, {1, 1, 1, 0.9f}, 0.35f), 64));
    const auto carDecal =
        Pick(library, "car1_decal1", MakeSprite(Blob(60, 150, {1, 1, 1, 0.8f}, 0.5f), 64));
    const auto pickup =
        Pick(library, "pickup_money", MakeSprite(Blob(80, 80, {1, 0.8f, 0.2f, 1}, 0.5f), 80));
    auto panel = MakeSprite(Blob(180, 180, {0.3f, 0.7f, 0.3f, 1}, 0.3f), 1);
    for (int& b : panel->border) b = 56;
    const auto button = Pick(library, "ui_button_green", panel);

    Scene s;
    Engine& e = *s.engine;
    e.CreateObject("Camera")->AddComponent<Camera>()->orthographicSize = 10;
    for (int i = 0; i < 2; ++i) {
        s.roads.push_back(e.CreateObject("Road"));
        Layer(e, *s.roads.back(), road, 0, Color::White());
    }
    const Color paints[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 15; ++i) {
        // Paint, decal, then the fixed layer (glass, lights, shadow) over both, as the game
        // layers a car; every car's paint comes before any car's decal.
        Object* car = e.CreateObject("Car");
        Layer(e, *car, carPaint, 10, paints[i % 3]);
        Layer(e, *car, carDecal, 11, Color::White());
        Layer(e, *car, carBase, 12, Color::White());
        s.cars.push_back(car);
    }
    for (int i = 0; i < 8; ++i) {
        s.pickups.push_back(e.CreateObject("Pickup"));
        Layer(e, *s.pickups.back(), pickup, 15, Color::White());
    }
    // HUD on the 1080 x 1920 reference canvas (origin bottom left).
    Object* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    Panel(e, *canvas, panel, {90, 1800}, {900, 60}, Color{0.2f, 0.2f, 0.2f, 0.8f});
    // As the level's progress bar: a fixed track and a marker moving along it.
    s.barMarker = Panel(e, *canvas, panel, {90, 1800}, {60, 60}, Color{0.3f, 1, 0.4f, 1});
    const char* captions[] = {"PLAY", "GARAGE", "SETTINGS", "SHOP"};
    for (int i = 0; i < 4; ++i) {
        const float bx = 100 + (i % 2) * 460, by = 1400 + (i / 2) * 200;
        Panel(e, *canvas, button, {bx, 1920 - by - 150}, {420, 150}, Color::White());
        Text(e, *canvas->Children().back(), captions[i], 64, TextAlign::MiddleCenter);
    }
    Object* money = e.CreateObject("Money", canvas);
    money->AddComponent<UIRect>()->Place({0, 0}, {620, 1680}, {400, 100}, {0, 0});
    Text(e, *money, "<color=white>12500</color>$", 80, TextAlign::MiddleRight)->color =
        Color::FromRgba8(255, 220, 90);
    s.text = Assets::GetFont(FontFace::Title) != nullptr;
    return s;
}

// Moves everything to where it is at time t.
void Animate(Scene& s, float t) {
    const float roadHeight =
        s.roads[0]->GetComponentInChildren<SpriteRenderer>()->sprite->UnitHeight();
    const float offset = std::fmod(t * 7.3f, roadHeight);
    for (size_t i = 0; i < s.roads.size(); ++i)
        s.roads[i]->transform.localPosition = {0, -offset + float(i) * roadHeight, 0};
    for (int i = 0; i < int(s.cars.size()); ++i) {
        Transform& car = s.cars[size_t(i)]->transform;
        car.localPosition = {-3.4f + (i % 4) * 2.3f, -8 + i * 1.15f + std::fmod(t * 3, 1.0f), 0};
        // Traffic is turned round; every third car is mid lane change, tilted.
        car.localRotation = i % 3 == 0 ? 12.0f * std::sin(t + i) : 180.0f;
    }
    for (int i = 0; i < int(s.pickups.size()); ++i) {
        Transform& p = s.pickups[size_t(i)]->transform;
        p.localPosition = {-4 + i * 1.2f, 6 - (i % 2) * 3.0f, 0};
        p.localRotation = t * 90 + i * 30;
    }
    s.barMarker->anchoredPosition.x = 90 + 840 * std::fmod(t * 0.1f, 1.0f);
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
    Scene scene = MakeScene();
    SceneRenderer renderer;
    // One whole cycle of the tilts (2 pi seconds; the spins repeat sooner) first: a level's
    // first seconds fill the glyph, stack and turned-picture caches, then frames only read them.
    // That start is reported on its own.
    float t = 0;
    const int warmFrames = static_cast<int>(std::ceil(2 * 3.14159265f * 60));
    const auto warmStart = std::chrono::steady_clock::now();
    for (int i = 0; i < warmFrames; ++i) {
        Animate(scene, t += 1 / 60.0f);
        renderer.Render(*scene.engine, frame);
    }
    const double warmUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - warmStart)
            .count() /
        warmFrames;
    // VORNIX_RENDER_BENCH_PNG=<dir> keeps a picture of the frame, to see what was measured; this
    // one, at the end of the first cycle, is the same in every run, so two builds' compare.
    const char* pictures = std::getenv("VORNIX_RENDER_BENCH_PNG");
    auto keep = [&](const char* name) {
        if (pictures)
            WritePng(frame,
                     Files::Join(pictures, std::string(name) + "_" + std::to_string(frame.Width()) +
                                               "x" + std::to_string(frame.Height()) + ".png"));
    };
    keep("cycle");
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Animate(scene, t += 1 / 60.0f);
        renderer.Render(*scene.engine, frame);
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
        ++frames;
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        double(std::max<int64_t>(1, frames));
    keep("busy");
    // The same framebuffer's clear, timed in this run: the frame reads as a multiple of it.
    const double clearUs = ClearMicroseconds(frame);
    state.counters["clear_us"] = clearUs;
    state.counters["x_clear"] = frameUs / clearUs;
    state.counters["first_cycle_us"] = warmUs;
    state.SetLabel(!scene.text ? "no font found: HUD text skipped" : "");
}

}  // namespace

BENCHMARK(BM_Clear)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
