#pragma once
// The golden fixture scenes, drawn with the raster calls only (shared by the golden test and by
// any build that wants to compare its pixels with the goldens).
#include <algorithm>
#include <memory>
#include <vector>

#include "RenderFixtures.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/TextLayout.h"

namespace render_test {

using namespace engine;

// A draw with its order key, as a sprite renderer would queue it.
struct Queued {
    int order;
    float depth;
    std::shared_ptr<Image> image;
    Affine2 toScreen;
    Color tint;
};

// 240 x 320: transforms, tints, draw order, alpha, 9-slice, clipping.
inline void DrawSpriteScene(Framebuffer& frame) {
    frame.Clear(Color::FromRgba8(40, 44, 52));
    FillGradient(frame, 240, 120, Affine2::Identity(), Color::FromRgba8(30, 60, 110),
                 Color::FromRgba8(40, 44, 52), Gradient::Vertical);

    // Magnified with bilinear filtering at a fractional offset.
    const auto checker =
        render_test::CheckerImage(8, 2, Color::White(), Color::FromRgba8(200, 60, 60));
    DrawImage(frame, *checker, {0, 0, 8, 8},
              Affine2::Translate(8.5f, 8.25f) * Affine2::Scale(5, 5));

    // Exact copy, tinted copy, rotated and scaled tinted copy of a car.
    const auto car = render_test::CarImage(20, 36, Color::FromRgba8(230, 230, 235));
    DrawImage(frame, *car, {0, 0, 20, 36}, Affine2::Translate(60, 10));
    DrawImage(frame, *car, {0, 0, 20, 36}, Affine2::Translate(90, 10),
              Color::FromRgba8(255, 80, 60));
    DrawImage(frame, *car, {0, 0, 20, 36},
              Affine2::Translate(150, 30) * Affine2::Rotate(30) * Affine2::Scale(1.5f, 1.5f) *
                  Affine2::Translate(-10, -18),
              Color::FromRgba8(80, 160, 255), 0.9f);
    // A mirrored half of the car's source rectangle.
    DrawImage(frame, *car, {0, 0, 20, 18},
              Affine2::Translate(215, 12) * Affine2::Scale(-1, 1) * Affine2::Translate(-10, 0));

    // Overlapping cars queued out of order; drawn by sorting order, then depth (far first).
    std::vector<Queued> queue = {
        {2, 0, car, Affine2::Translate(40, 80) * Affine2::Rotate(-15),
         Color::FromRgba8(250, 210, 60)},
        {0, 5, car, Affine2::Translate(20, 70), Color::FromRgba8(90, 220, 120)},
        {2, 3, car, Affine2::Translate(30, 76), Color::FromRgba8(240, 90, 200)},
        {1, 0, car, Affine2::Translate(10, 86) * Affine2::Rotate(10), Color::White()},
    };
    std::stable_sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    for (const Queued& q : queue) DrawImage(frame, *q.image, {0, 0, 20, 36}, q.toScreen, q.tint);

    // Alpha: translucent fills over and under sprites, a rotated bar, a soft glow.
    FillRect(frame, RectF{100.5f, 70, 60, 40}, Color{0, 0, 0, 0.5f});
    FillRect(frame, RectF{120, 90, 60, 40}, Color{1, 0.5f, 0, 0.4f});
    FillRect(frame, 80, 10, Affine2::Translate(110, 140) * Affine2::Rotate(-20),
             Color{0.3f, 1, 0.6f, 0.8f});
    FillGradient(frame, 60, 60, Affine2::Translate(170, 120), Color{1, 1, 0.6f, 0.9f},
                 Color{1, 0.8f, 0.2f, 0}, Gradient::Radial);

    // 9-slice panels: wide, tall and tinted, one smaller than its borders, one rotated.
    const auto panel = render_test::PanelImage(24, 8, Color::FromRgba8(70, 130, 200),
                                               Color::FromRgba8(20, 40, 80));
    const int border[4] = {8, 8, 8, 8};
    DrawSliced(frame, *panel, {0, 0, 24, 24}, border, 140, 40, Affine2::Translate(10, 190));
    DrawSliced(frame, *panel, {0, 0, 24, 24}, border, 30, 90, Affine2::Translate(160, 180.5f),
               Color::FromRgba8(120, 255, 120));
    DrawSliced(frame, *panel, {0, 0, 24, 24}, border, 10, 12, Affine2::Translate(200, 180));
    DrawSliced(frame, *panel, {0, 0, 24, 24}, border, 60, 30,
               Affine2::Translate(60, 260) * Affine2::Rotate(12), Color::White(), 0.8f, 0.75f);

    // Clipping: a sprite and a fill cut at a scroll-area-like rectangle.
    frame.SetClip({130, 250, 100, 50});
    FillRect(frame, RectF{120, 240, 120, 70}, Color{1, 1, 1, 0.15f});
    DrawImage(frame, *car, {0, 0, 20, 36},
              Affine2::Translate(125, 255) * Affine2::Rotate(-90) * Affine2::Scale(2, 2) *
                  Affine2::Translate(-20, 0));
    frame.ResetClip();
}

// 320 x 360: sizes, alignments, colours, rich text, wrapping.
inline void DrawTextScene(Framebuffer& frame, const std::shared_ptr<Font>& text,
                          const std::shared_ptr<Font>& title) {
    frame.Clear(Color::FromRgba8(24, 28, 40));
    TextLayout layout;

    // A 3 x 3 grid of boxes, one per alignment pair.
    const HAlign hs[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    const VAlign vs[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float x = 8 + col * 104.0f, y = 8 + row * 44.0f;
            FillRect(frame, RectF{x, y, 96, 38}, Color{1, 1, 1, 0.08f});
            TextStyle style;
            style.size = 12 + row * 2;
            style.hAlign = hs[col];
            style.vAlign = vs[row];
            style.color = Color::Parse(col == 0   ? "white"
                                       : col == 1 ? "#FFD54A"
                                                  : "#7FD8FF")
                              .value();
            layout.Compute(text, "Align", style, 96, 38);
            layout.Draw(frame, x, y);
        }
    }

    TextStyle heading;
    heading.size = 44;
    heading.hAlign = HAlign::Center;
    layout.Compute(title, "LEVEL 7", heading, 320, 50);
    layout.Draw(frame, 0, 140);

    TextStyle rich;
    rich.size = 16;
    layout.Compute(text,
                   "Plain, <color=#FF6A4A>red</color>, <color=lime>lime</color>, <b>bold</b>, "
                   "<i>slanted</i>, <size=24>big</size> <size=50%>small</size> and <odd> <06h",
                   rich, 304, 80);
    FillRect(frame, RectF{8, 190, 304, 80}, Color{1, 1, 1, 0.05f});
    layout.Draw(frame, 8, 190);

    TextStyle money;
    money.size = 30;
    money.hAlign = HAlign::Right;
    money.vAlign = VAlign::Middle;
    money.color = Color::FromRgba8(120, 230, 120);
    layout.Compute(title, "12500$", money, 150, 60);
    layout.Draw(frame, 160, 280);

    TextStyle wrapped;
    wrapped.size = 11;
    wrapped.hAlign = HAlign::Center;
    wrapped.vAlign = VAlign::Bottom;
    layout.Compute(text, "Come back in 05:30:00 for your next reward", wrapped, 140, 70);
    FillRect(frame, RectF{10, 280, 140, 70}, Color{1, 1, 1, 0.05f});
    layout.Draw(frame, 10, 280, Color::White(), 0.8f);
}

}  // namespace render_test
