// Turned sprites from cached pictures: the same pixels as sampling at the picture's angle, every
// quarter turn and mirror, within the budget, redrawn when the image changes.
#include "engine/render/TurnCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/Draw.h"

using namespace engine;

namespace {

// No two texels alike and no symmetry, so a wrong turn or mirror shows; soft edges.
std::shared_ptr<Image> Asymmetric(int w, int h) {
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->SetPixel(x, y,
                            {float(x) / w, float(y) / h, x < w / 3 ? 0.9f : 0.2f,
                             x == 0 || y == h - 1 ? 0.5f : 1.0f});
    return image;
}

int Worst(const Framebuffer& a, const Framebuffer& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a.Row(y)[x] >> shift) & 0xff) -
                                                 int((b.Row(y)[x] >> shift) & 0xff)));
    return worst;
}

// Turned by `degrees` about the image's centre, which sits on pixel corner (100, 100).
// Frames are as tall as a big screen's, where a whole degree is still fine enough a step for
// the largest of these.
Affine2 About(const Image& image, float degrees, float scaleX, float scaleY) {
    return Affine2::Translate(100, 100) * Affine2::Rotate(degrees) *
           Affine2::Scale(scaleX, scaleY) *
           Affine2::Translate(-image.Width() / 2.0f, -image.Height() / 2.0f);
}

TEST(TurnCache, DrawsWhatSamplingAtItsStepDraws) {
    const auto image = Asymmetric(22, 12);
    const RectI all{0, 0, 22, 12};
    struct Case {
        float degrees, scaleX, scaleY;
    };
    // Every quarter, both ways, mirrored, and large enough to be copied in several pieces a row
    // and cut by the frame's edge.
    const Case cases[] = {{30, 1, 1},   {-20, 1, 1}, {95, 1, 1},   {120, 1.5f, 1.5f}, {210, 1, 1},
                          {300, 1, 1},  {30, 1, -1}, {160, -1, 1}, {-100, 2, 0.75f},  {80, 9, 9},
                          {185, 9, -9}, {265, 8, 9}, {-45, 9, 9}};
    TurnCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, scale " << c.scaleX << " x " << c.scaleY);
        const Affine2 m = About(*image, c.degrees, c.scaleX, c.scaleY);
        Framebuffer got(200, 1920), want(200, 1920);
        got.Clear(Color{0.2f, 0.5f, 0.2f, 1});
        want.Clear(Color{0.2f, 0.5f, 0.2f, 1});
        ASSERT_TRUE(cache.Draw(got, image, all, m, {1, 0.8f, 1, 0.9f}));
        DrawImage(want, *image, all, m, {1, 0.8f, 1, 0.9f});
        EXPECT_LE(Worst(got, want), 2);
    }
    // A sheared draw is no turn, and a picture too big for the budget is not kept: both are
    // left to the caller.
    Framebuffer frame(80, 80);
    EXPECT_FALSE(cache.Draw(frame, image, all, Affine2{1, 0, 0.5f, 1, 10, 10}, Color::White()));
    TurnCache small(64 << 10);
    EXPECT_TRUE(small.Draw(frame, image, all, About(*image, 30, 1, 1), Color::White()));
    EXPECT_FALSE(small.Draw(frame, image, all, About(*image, 30, 20, 20), Color::White()));
    EXPECT_LE(small.Bytes(), size_t(64 << 10));
}

TEST(TurnCache, KeepsToItsBudgetAndRedrawsAChangedImage) {
    const auto image = Asymmetric(22, 12);
    const RectI all{0, 0, 22, 12};
    TurnCache cache(4096 * 4);  // a few pictures of this size
    Framebuffer frame(200, 1920);
    for (int degrees = 1; degrees < 80; degrees += 2) {
        cache.Draw(frame, image, all, About(*image, float(degrees), 1, 1), Color::White());
        EXPECT_LE(cache.Bytes(), size_t(4096 * 4)) << degrees;
    }
    cache.Draw(frame, image, all, About(*image, 30, 1, 1), Color::White());
    image->Fill(Color{0, 0, 1, 1});
    frame.Clear(Color::Black());
    cache.Draw(frame, image, all, About(*image, 30, 1, 1), Color::White());
    const Color centre = frame.PixelAt(100, 100);
    EXPECT_NEAR(centre.b, 1, 0.01f);
    EXPECT_NEAR(centre.r, 0, 0.01f);
}

}  // namespace
