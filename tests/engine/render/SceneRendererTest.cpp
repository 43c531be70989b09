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

}  // namespace
