// The scene walk: camera mapping, sorting order then depth, UI canvases over the world, button
// looks.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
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

}  // namespace
