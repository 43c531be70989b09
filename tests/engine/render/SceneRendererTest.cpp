// The scene walk: camera mapping, sorting order then depth, UI canvases over the world, button
// looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

std::shared_ptr<const Sprite> SolidSprite(uint8_t r, uint8_t g, uint8_t b, int size, float ppu) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    auto s = std::make_shared<Sprite>();
    s->image = Image::FromRgba8(size, size, px.data());
    s->rect = {0, 0, size, size};
    s->pixelsPerUnit = ppu;
    return s;
}

bool Near(Color c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.02f && std::abs(c.g - g) < 0.02f && std::abs(c.b - b) < 0.02f;
}

TEST(SceneRendererTest, WorldSortsByOrderThenDepthAndUIDrawsOnTop) {
    Engine engine;
    Object* cam = engine.CreateObject("Camera");
    cam->AddComponent<Camera>()->background = Color{0, 0, 0, 1};
    // Two overlapping 2x2-unit squares at the centre: the higher sorting order wins even though
    // it is farther away and earlier in scene order.
    Object* red = engine.CreateObject("Red");
    red->transform.localPosition = {0, 0, 5};
    auto* rr = red->AddComponent<SpriteRenderer>();
    rr->sprite = SolidSprite(255, 0, 0, 8, 4);
    rr->sortingOrder = 2;
    Object* green = engine.CreateObject("Green");
    auto* gr = green->AddComponent<SpriteRenderer>();
    gr->sprite = SolidSprite(0, 255, 0, 8, 4);
    // Depth decides within one order: the nearer (lower z) blue comes over green.
    Object* blue = engine.CreateObject("Blue");
    blue->transform.localPosition = {3, 0, -1};
    blue->AddComponent<SpriteRenderer>()->sprite = SolidSprite(0, 0, 255, 8, 4);
    Object* green2 = engine.CreateObject("Green2");
    green2->transform.localPosition = {3, 0, 0};
    green2->AddComponent<SpriteRenderer>()->sprite = SolidSprite(0, 255, 0, 8, 4);

    Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    Object* button = engine.CreateObject("Button", canvas);
    button->AddComponent<UIRect>()->Place({0, 0}, {0, 0}, {216, 192}, {0, 0});
    button->AddComponent<UIImage>()->color = Color{1, 1, 1, 1};
    button->AddComponent<Button>()->interactable = false;

    Framebuffer frame(108, 192);  // a tenth of the canvas: 9.6 pixels per world unit
    SceneRenderer renderer;
    renderer.Render(engine, frame);
    EXPECT_TRUE(Near(frame.PixelAt(54, 96), 1, 0, 0));
    EXPECT_TRUE(Near(frame.PixelAt(54 + 29, 96), 0, 0, 1));
    EXPECT_TRUE(Near(frame.PixelAt(5, 5), 0, 0, 0)) << "background";
    // The bottom-left button, not pressable: drawn with the disabled tint (grey, 75% over black).
    EXPECT_TRUE(Near(frame.PixelAt(10, 185), 0.55f * 0.75f, 0.55f * 0.75f, 0.55f * 0.75f));
    // Moving the camera right moves the world left.
    cam->transform.localPosition = {3, 0, 0};
    renderer.Render(engine, frame);
    EXPECT_TRUE(Near(frame.PixelAt(54, 96), 0, 0, 1));
}

// A game's own kind of sprite renderer or image is drawn as the one it derives from.
struct Decorated : SpriteRenderer {};
struct Badge : UIImage {};

TEST(SceneRendererTest, DerivedRenderersAndImagesAreDrawn) {
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>()->background = Color{0, 0, 0, 1};
    engine.CreateObject("Sprite")->AddComponent<Decorated>()->sprite = SolidSprite(255, 0, 0, 8, 4);
    Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    Object* badge = engine.CreateObject("Badge", canvas);
    badge->AddComponent<UIRect>()->Place({0, 0}, {0, 0}, {216, 192}, {0, 0});
    badge->AddComponent<Badge>()->color = Color{0, 1, 0, 1};

    Framebuffer frame(108, 192);
    SceneRenderer renderer;
    renderer.Render(engine, frame);
    EXPECT_TRUE(Near(frame.PixelAt(54, 96), 1, 0, 0));
    EXPECT_TRUE(Near(frame.PixelAt(10, 185), 0, 1, 0));
}

// The walk hands each level's rectangle down; every panel still lands where its own CanvasRect
// says, through scaled parents and through a parent with no rectangle of its own.
TEST(SceneRendererTest, NestedPanelsLandOnTheirCanvasRectangles) {
    Engine engine;
    Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    Object* outer = engine.CreateObject("Outer", canvas);
    outer->AddComponent<UIRect>()->Place({0.25f, 0.5f}, {40, -100}, {500, 800});
    outer->transform.localScale = {0.8f, 1.2f};
    Object* inner = engine.CreateObject("Inner", outer);
    inner->AddComponent<UIRect>()->Fill(60, 100, 140, 300);
    inner->transform.localScale = {0.5f, 0.5f};
    Object* bare = engine.CreateObject("NoRect", inner);
    Object* loose = engine.CreateObject("UnderNoRect", bare);
    loose->AddComponent<UIRect>()->Place({0, 0}, {700, 200}, {200, 300}, {0, 0});
    const std::pair<Object*, Color> panels[] = {
        {outer, {1, 0, 0, 1}}, {inner, {0, 1, 0, 1}}, {loose, {0, 0, 1, 1}}};
    for (const auto& [o, c] : panels) o->AddComponent<UIImage>()->color = c;

    Framebuffer frame(108, 192);  // a tenth of the canvas
    frame.Clear(Color{0, 0, 0, 1});
    SceneRenderer renderer;
    renderer.Render(engine, frame);
    for (const auto& [o, c] : panels) {
        // Just inside the panel's bottom-left corner, clear of the panels over it, in frame
        // pixels (the canvas's origin is bottom left).
        const Rect r = o->GetComponent<UIRect>()->CanvasRect();
        const int x = static_cast<int>((r.x + 25) / 10);
        const int y = static_cast<int>(192 - (r.y + 25) / 10);
        EXPECT_TRUE(Near(frame.PixelAt(x, y), c.r, c.g, c.b))
            << o->name << " at " << x << ", " << y;
    }
}

TEST(SceneRendererTest, WhatWasInTheFrameBeforeNeverShows) {
    // Rows that an opaque sprite fills from edge to edge are not cleared first; every other row
    // must be, whatever the sprite: a hole in it, a tint with alpha, a turn, a mirror.
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>()->background = Color{0, 0, 0.3f, 1};
    auto add = [&](std::shared_ptr<const Sprite> sprite, Vec2 at, float turn, Vec2 scale,
                   Color tint) {
        Object* o = engine.CreateObject("sprite");
        o->transform.localPosition = {at.x, at.y, 0};
        o->transform.localRotation = turn;
        o->transform.localScale = scale;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->color = tint;
        return r;
    };
    auto wide = SolidSprite(200, 120, 40, 16, 1);  // 16 x 16 units: wider than the view
    auto holed = std::make_shared<Sprite>(*SolidSprite(40, 200, 90, 16, 1));
    auto holedImage = std::make_shared<Image>(*holed->image);
    holedImage->SetPixel(7, 3, Color::Transparent());
    holed->image = holedImage;
    add(wide, {0, 7}, 0, {1, 0.25f}, Color::White());        // opaque band: skips its rows
    add(holed, {0, 3}, 0, {1, 0.25f}, Color::White());       // a hole in one row
    add(wide, {0, 0}, 0, {-1, 0.25f}, {1, 1, 1, 0.6f});      // see-through
    add(wide, {0, -3}, 3, {1, 0.25f}, Color::White());       // turned
    add(wide, {0, -6.5f}, 0, {-1, -0.3f}, {0.5f, 1, 1, 1});  // mirrored, tinted, opaque

    SceneRenderer renderer;
    Framebuffer want(90, 160), got(90, 160);
    want.Clear(Color::Black());
    renderer.Render(engine, want);
    for (const Color old : {Color{1, 0, 1, 1}, Color{0, 1, 0, 0.5f}}) {
        got.Clear(old);
        renderer.Render(engine, got);
        for (int y = 0; y < got.Height(); ++y)
            ASSERT_TRUE(std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y)))
                << "row " << y;
    }
}

// Rows a full-screen UI picture (a menu's sky) filled last frame are not cleared: whatever the
// picture does next (stays, shrinks, goes), no pixel of the frame before shows; over a world,
// and in a scene with no camera (a menu).
TEST(SceneRendererTest, RowsLeftToTheUiNeverShowTheFrameBefore) {
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "with a camera" : "without a camera");
        Engine engine;
        if (camera)
            engine.CreateObject("Camera")->AddComponent<Camera>()->background =
                Color{0, 0, 0.3f, 1};
        Object* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>()->Fill();
        Object* sky = engine.CreateObject("Sky", canvas);
        auto* rect = sky->AddComponent<UIRect>();
        rect->Fill();
        sky->AddComponent<UIImage>()->sprite = SolidSprite(30, 60, 200, 8, 1);
        Object* button = engine.CreateObject("Button", canvas);
        button->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
        button->AddComponent<UIImage>()->color = {1, 0.5f, 0, 0.7f};

        SceneRenderer renderer;
        Framebuffer got(54, 96);
        const std::function<void()> changes[] = {
            [] {},  // the same again
            [&] {
                rect->Place({0, 1}, {0, 0}, {1080, 900}, {0, 1});
            },                               // the top half only
            [&] { sky->SetActive(false); },  // gone
        };
        for (const auto& change : changes) {
            got.Clear(Color{1, 0, 1, 1});
            renderer.Render(engine, got);  // the sky as it was: its rows are left to it
            change();
            got.Clear(Color{1, 0, 1, 1});
            renderer.Render(engine, got);
            SceneRenderer fresh;
            Framebuffer want(54, 96);
            want.Clear(Color::Black());
            fresh.Render(engine, want);
            for (int y = 0; y < got.Height(); ++y)
                ASSERT_TRUE(std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y)))
                    << "row " << y;
            sky->SetActive(true);
            rect->Fill();
        }
    }
}

}  // namespace

// A layer picture of w x h: `body` where `inside` says, alpha falling off at the edges.
template <class Inside>
std::shared_ptr<const Sprite> LayerSprite(int w, int h, Color body, float ppu, Inside inside) {
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const float a = inside(x, y); a > 0) image->SetPixel(x, y, body.WithAlpha(a));
    auto s = std::make_shared<Sprite>();
    s->image = std::move(image);
    s->rect = {0, 0, w, h};
    s->pixelsPerUnit = ppu;
    return s;
}

TEST(SceneRendererTest, LayersOnOneTransformLookAsIfDrawnOneByOne) {
    // Two cars of three layers each, every car's paint under every car's decal under every
    // car's fixed layer, as traffic is layered. Drawn as one image per car they must look the
    // same, and where the cars overlap the order across cars must still hold.
    const float ppu = 9.6f;  // one texel per pixel: a 108 x 192 frame shows 9.6 pixels a unit
    auto paint = LayerSprite(20, 36, Color::White(), ppu, [](int x, int y) {
        return x == 0 || y == 0 || x == 19 || y == 35 ? 0.5f : 1.0f;
    });
    auto decal = LayerSprite(20, 36, Color{1, 1, 1, 1}, ppu,
                             [](int x, int) { return x >= 8 && x < 12 ? 0.7f : 0.0f; });
    auto fixed = LayerSprite(20, 36, Color{0.1f, 0.1f, 0.2f, 1}, ppu, [](int x, int y) {
        return y >= 8 && y < 14 && x > 2 && x < 17 ? 0.85f : x == 19 ? 0.4f : 0.0f;
    });
    const Color paints[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 0.8f}};
    struct Case {
        const char* name;
        Vec2 second;
        float turn;
    };
    const Case cases[] = {
        {"apart", {3, 0}, 0},
        {"overlapping", {1, 0.8f}, 0},
        {"turned round, overlapping", {0.6f, -1}, 180},
        // A pixel or two over a later layer's visible texels still keeps it in its place.
        {"a pixel row over the first", {0, 3.65f}, 0},
        {"a pixel row under the first", {0, -3.65f}, 0},
        {"a pixel column right of the first", {2, 0}, 0},
        {"four pixel columns left of the first", {-1.667f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Object* cam = engine.CreateObject("Camera");
        cam->AddComponent<Camera>()->background = Color{0.3f, 0.3f, 0.3f, 1};
        std::vector<std::pair<const Object*, const SpriteRenderer*>> layers[3];
        for (int car = 0; car < 2; ++car) {
            Object* o = engine.CreateObject("Car");
            o->transform.localPosition = car ? Vec3{c.second.x, c.second.y, 0} : Vec3{};
            o->transform.localRotation = c.turn;
            int order = 10;
            for (const auto& sprite : {paint, decal, fixed}) {
                auto* r = engine.CreateObject("Layer", o)->AddComponent<SpriteRenderer>();
                r->sprite = sprite;
                r->sortingOrder = order;
                r->color = order == 10 ? paints[car] : Color::White();
                layers[order - 10].emplace_back(o, r);
                ++order;
            }
        }
        Framebuffer got(108, 192), want(108, 192);
        SceneRenderer renderer;
        renderer.Render(engine, got);

        want.Clear(Color{0.3f, 0.3f, 0.3f, 1});
        const Affine2 screenFromWorld = Affine2::Translate(54, 96) * Affine2::Scale(9.6f, -9.6f);
        for (const auto& order : layers) {
            for (const auto& [car, r] : order) {
                const Vec3 p = car->transform.Position();
                DrawImage(want, *r->sprite->image, r->sprite->rect,
                          screenFromWorld * Affine2::Translate(p.x, p.y) *
                              Affine2::Rotate(car->transform.Rotation()) *
                              r->sprite->PixelsToUnits(),
                          r->color);
            }
        }
        int worst = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 108; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((got.Row(y)[x] >> shift) & 0xff) -
                                                     int((want.Row(y)[x] >> shift) & 0xff)));
        EXPECT_LE(worst, 2);
    }
}
