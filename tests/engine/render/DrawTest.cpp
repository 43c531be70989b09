// Blending, filtering, coverage and clipping of the raster calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Pixel.h"

using namespace engine;

namespace {

// Channels as 0..255 for readable expectations.
struct Rgba {
    // Colours are straight, not premultiplied: half-transparent red is (255, 0, 0, 128).
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// gtest finds this operator through the type's namespace and uses it to print the values of a
// failed comparison, which would otherwise appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
Rgba At(const Framebuffer& frame, int x, int y) {
    const Color c = frame.PixelAt(x, y);
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}
// The default tolerance of one step absorbs rounding: half of 255 is 127.5 and may come out as 127
// or 128.
bool Near(Rgba x, Rgba y, int tolerance = 1) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}

Image OnePixel(Color c) {
    Image image(1, 1);
    image.SetPixel(0, 0, c);
    return image;
}

TEST(Draw, BlendsPremultipliedSourceOver) {
    struct Case {
        const char* what;
        Color background, source, tint;
        float opacity;
        Rgba expected;
    };
    // Tint and opacity multiply the source before it is laid over the background. Black with a
    // tint alpha of 0.25 over white leaves 255 * 0.75 = 191. Over a transparent background
    // half-transparent red still reads as 255, because the colour is read back straight.
    const Case cases[] = {
        {"opaque replaces",
         Color::Black(),
         Color{1, 0.5f, 0, 1},
         Color::White(),
         1,
         {255, 128, 0, 255}},
        {"half white over black",
         Color::Black(),
         Color{1, 1, 1, 0.5f},
         Color::White(),
         1,
         {128, 128, 128, 255}},
        {"opacity halves",
         Color::Black(),
         Color::White(),
         Color::White(),
         0.5f,
         {128, 128, 128, 255}},
        {"tint multiplies", Color::White(), Color::White(), Color{1, 0, 0, 1}, 1, {255, 0, 0, 255}},
        {"tint alpha",
         Color::White(),
         Color::Black(),
         Color{1, 1, 1, 0.25f},
         1,
         {191, 191, 191, 255}},
        {"transparent keeps",
         Color{0, 0, 1, 1},
         Color{1, 1, 1, 0},
         Color::White(),
         1,
         {0, 0, 255, 255}},
        {"over transparent",
         Color::Transparent(),
         Color{1, 0, 0, 0.5f},
         Color::White(),
         1,
         {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        Framebuffer frame(3, 1);
        frame.Clear(c.background);
        const Image image = OnePixel(c.source);
        DrawImage(frame, image, {0, 0, 1, 1}, Affine2::Translate(1, 0), c.tint, c.opacity);
        EXPECT_TRUE(Near(At(frame, 1, 0), c.expected)) << c.what << ": " << At(frame, 1, 0);
        EXPECT_EQ(At(frame, 0, 0), At(frame, 2, 0)) << c.what << ": neighbours untouched";
    }
}

// A picture as wide as the frame (a road): its rows opaque from edge to edge are copied in one
// block, the rest row by row; both give what blending each texel alone gives, wherever it lands.
TEST(Draw, FrameWidePicturesDrawAsEachTexelAlone) {
    const int w = 40, h = 30;
    Image road(w, h);
    // A fixed seed and wrapping unsigned arithmetic give the same pixels on each run, so a failure
    // can be repeated.
    uint32_t seed = 11;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Rows 12 and 20 to 22 have a soft texel, so the block stops and starts again.
            const bool soft = (y == 12 && x == 3) || (y >= 20 && y < 23 && x == w - 1 - y % 3);
            road.Row(y)[x] = pixel::Premultiply(seed & 0xff, (seed >> 8) & 0xff,
                                                (seed >> 16) & 0xff, soft ? 90 : 255);
        }
    }
    // The picture has 30 rows and the frame 24. Offsets 0 and -5 fill the frame, 7 leaves its top
    // rows free, -14 ends after 16 rows, and 25 lies below the frame, so nothing may be drawn.
    for (const int dy : {0, -5, 7, -14, 25}) {
        // The second tint is opaque but changes the colours, so opaque rows can't simply be copied
        // under it.
        for (const Color tint : {Color::White(), Color{1, 0.5f, 0.8f, 1}}) {
            Framebuffer got(w, 24), want(w, 24);
            got.Clear(Color{0.1f, 0.6f, 0.3f, 1});
            want.Clear(Color{0.1f, 0.6f, 0.3f, 1});
            DrawImage(got, road, {0, 0, w, h}, Affine2::Translate(0, float(dy)), tint);
            const pixel::Modulate mod = pixel::Modulate::From(tint, 1);
            for (int y = std::max(0, dy); y < std::min(24, dy + h); ++y)
                for (int x = 0; x < w; ++x)
                    pixel::BlendInto(want.Row(y)[x], mod.Apply(road.Row(y - dy)[x]));
            // The comparison is exact, without tolerance: the block copy is a shortcut and must
            // not change a single byte. It covers the whole frame, so rows beside the picture must
            // keep their background too.
            EXPECT_EQ(std::memcmp(got.Bytes(), want.Bytes(), size_t(w) * 24 * 4), 0)
                << "at " << dy << (mod.identity ? "" : ", tinted");
        }
    }
}

TEST(Draw, ClearingAroundKeptRowsClearsEveryOtherRow) {
    struct Case {
        const char* what;
        std::vector<uint8_t> keep;
    };
    const Case cases[] = {
        {"nothing kept", {}},
        {"all kept", {1, 1, 1, 1, 1, 1}},
        {"runs at both ends and between", {1, 0, 0, 1, 1, 0}},
        {"cleared at both ends", {0, 1, 0, 0, 1, 0}},
        {"a list shorter than the frame", {1, 1, 0, 1}},
        {"a list longer than the frame", {0, 1, 1, 1, 1, 1, 0, 0}},
    };
    // Opaque black can't produce this value, so a pixel that still equals it was not cleared.
    const uint32_t old = 0x11223344u;
    for (const Case& c : cases) {
        Framebuffer frame(3, 6);
        for (int y = 0; y < 6; ++y) std::fill_n(frame.Row(y), 3, old);
        frame.Clear(Color::Black(), c.keep);
        for (int y = 0; y < 6; ++y) {
            // Rows past the end of the list count as not kept: {1, 1, 0, 1} keeps rows 0, 1 and 3
            // and clears 2, 4 and 5. Entries past the last row of the frame have no effect.
            const bool kept = size_t(y) < c.keep.size() && c.keep[size_t(y)];
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(frame.Row(y)[x] == old, kept) << c.what << ", row " << y;
        }
    }
}

TEST(Draw, FiltersOnlyWhenNeeded) {
    Image ramp(2, 1);
    ramp.SetPixel(0, 0, Color::Black());
    ramp.SetPixel(1, 0, Color::White());
    Framebuffer frame(4, 1);

    // Unscaled placement copies texels onto whole pixels, a fractional offset snapping to the
    // nearest; magnified, samples between texel centres blend them.
    for (const float x : {1.0f, 1.4f, 0.6f}) {
        frame.Clear(Color{0, 0, 1, 1});
        DrawImage(frame, ramp, {0, 0, 2, 1}, Affine2::Translate(x, 0));
        EXPECT_EQ(At(frame, 0, 0), (Rgba{0, 0, 255, 255})) << x;
        EXPECT_EQ(At(frame, 1, 0), (Rgba{0, 0, 0, 255})) << x;
        EXPECT_EQ(At(frame, 2, 0), (Rgba{255, 255, 255, 255})) << x;
        EXPECT_EQ(At(frame, 3, 0), (Rgba{0, 0, 255, 255})) << x;
    }
    frame.Clear(Color{0, 0, 1, 1});
    DrawImage(frame, ramp, {0, 0, 2, 1}, Affine2::Scale(2, 1));
    // The pixel centres 0.5 to 3.5 map back to 0.25, 0.75, 1.25 and 1.75 in the source, and half a
    // texel less gives -0.25, 0.25, 0.75 and 1.25. The outer two clamp to pure black and white,
    // the inner two blend to 0.25 * 255 = 64 and 0.75 * 255 = 191.
    const Rgba magnified[] = {
        {0, 0, 0, 255}, {64, 64, 64, 255}, {191, 191, 191, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(Near(At(frame, x, 0), magnified[x])) << x << " " << At(frame, x, 0);

    // A quarter turn through the filtered path lands on texel centres: an exact transpose.
    Image grid(3, 2);
    for (int i = 0; i < 6; ++i)
        grid.SetPixel(i % 3, i / 3, Color::FromRgba8(uint8_t(i * 40), 0, 0));
    Framebuffer turned(2, 3);
    turned.Clear(Color::White());
    DrawImage(turned, grid, {0, 0, 3, 2}, Affine2::Translate(2, 0) * Affine2::Rotate(90));
    for (int i = 0; i < 6; ++i) {
        // The turn takes (x, y) to (2 - y, x), so texel (x, y) lands in column 1 - y of row x.
        // Texel 5, at (2, 1), ends up in column 0 of row 2.
        EXPECT_EQ(At(turned, 1 - i / 3, i % 3), (Rgba{i * 40, 0, 0, 255})) << "texel " << i;
    }
}

TEST(Draw, SourceRectanglesAndSlicesKeepTheirTexels) {
    // Four quadrants of distinct colours; draw only the bottom-right one.
    Image atlas(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            atlas.SetPixel(x, y, Color{x < 2 ? 1.0f : 0, y < 2 ? 1.0f : 0, 1, 1});
    }
    Framebuffer frame(4, 4);
    frame.Clear(Color::Black());
    // The chosen quadrant is the one with neither red nor green. Any trace of them in the result
    // would mean that the filter read across the edge of the source rectangle instead of clamping
    // to it.
    DrawImage(frame, atlas, {2, 2, 2, 2}, Affine2::Translate(0.3f, 0.3f) * Affine2::Scale(2, 2));
    for (int y = 1; y < 4; ++y) {
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(At(frame, x, y), (Rgba{0, 0, 255, 255})) << x << "," << y;
    }

    // A 9-slice drawn on whole pixels keeps its corners texel for texel.
    Image panel(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Corner texels carry their own position as colour, x * 40 in red and y * 40 in green,
            // so a shifted or stretched corner shows. The rest is one blue that stretching can't
            // change.
            const bool corner = (x < 2 || x >= 4) && (y < 2 || y >= 4);
            panel.SetPixel(x, y,
                           corner ? Color::FromRgba8(uint8_t(x * 40), uint8_t(y * 40), 0)
                                  : Color::FromRgba8(0, 0, 200));
        }
    }
    Framebuffer big(20, 12);
    big.Clear(Color::White());
    const int border[4] = {2, 2, 2, 2};
    DrawSliced(big, panel, {0, 0, 6, 6}, border, 20, 12, Affine2::Identity());
    // The far corner is 2 by 2 as well, so it starts at 20 - 2 = 18 across and 12 - 2 = 10 down,
    // and shows the source texels from (4, 4) on.
    for (int y : {0, 1}) {
        for (int x : {0, 1}) {
            EXPECT_EQ(At(big, x, y), (Rgba{x * 40, y * 40, 0, 255}));
            EXPECT_EQ(At(big, 18 + x, 10 + y), (Rgba{(4 + x) * 40, (4 + y) * 40, 0, 255}));
        }
    }
    EXPECT_EQ(At(big, 10, 6), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(At(big, 10, 0), (Rgba{0, 0, 200, 255}));
}

// A plain float sampler with the documented rules: pixel centres inside the source rectangle
// are covered; samples sit half a texel back, clamp at the edges and blend bilinearly.
void ReferenceDraw(Framebuffer& frame, const Image& image, const Affine2& toScreen) {
    // The transform must have an inverse, since the result is dereferenced directly.
    const Affine2 inverse = *toScreen.Inverse();
    const int w = image.Width(), h = image.Height();
    auto texel = [&](int x, int y) {
        return image.PixelAt(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    };
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Vec2 p = inverse.Apply({x + 0.5f, y + 0.5f});
            // The low edge counts as inside and the high edge as outside, so a centre lying
            // exactly on an edge shared by two shapes belongs to one of them. Written as a
            // negation, the test also skips NaN.
            if (!(p.x >= 0 && p.x < w && p.y >= 0 && p.y < h)) continue;
            const float sx = p.x - 0.5f, sy = p.y - 0.5f;
            // std::floor is needed because samples near the edge are negative. At p.x = 0.25, sx
            // is -0.25, which gives ix = -1 and fx = 0.75, and both texels clamp to column 0. A
            // plain cast would give 0 and a negative weight.
            const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            const float fx = sx - ix, fy = sy - iy;
            float out[4] = {0, 0, 0, 0};
            const int dxs[4] = {0, 1, 0, 1}, dys[4] = {0, 0, 1, 1};
            const float ws[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int k = 0; k < 4; ++k) {
                const Color c = texel(ix + dxs[k], iy + dys[k]);
                // Colours are weighted by their alpha before they are summed, so the hidden colour
                // of a transparent texel doesn't bleed into its neighbours.
                out[0] += c.r * c.a * ws[k], out[1] += c.g * c.a * ws[k];
                out[2] += c.b * c.a * ws[k], out[3] += c.a * ws[k];
            }
            const Color d = frame.PixelAt(x, y);
            const float keep = 1 - out[3];
            const float a = out[3] + d.a * keep;
            auto channel = [&](float src, float dst) {
                // The sum is premultiplied, while Color takes straight values, hence the division
                // by the resulting alpha. The test for a > 0 avoids dividing zero by zero where
                // both layers are transparent.
                return a > 0 ? (src + dst * d.a * keep) / a : 0;
            };
            // The colour worked out above already includes the background. Emptying the pixel
            // first makes FillRect lay it over nothing; otherwise the background would be blended
            // in twice.
            frame.Row(y)[x] = 0;
            FillRect(frame, RectF{float(x), float(y), 1, 1},
                     Color{channel(out[0], d.r), channel(out[1], d.g), channel(out[2], d.b), a});
        }
    }
}

TEST(Draw, MatchesAReferenceSampler) {
    Image image(13, 9);
    uint32_t seed = 7;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            const bool clear = (x + y) % 5 == 0;  // holes, and a transparent margin row
            // Setting bit 64 keeps the alpha of the other texels at 64 or more, so the random
            // values make no further holes.
            image.SetPixel(x, y,
                           Color::FromRgba8(uint8_t(next()), uint8_t(next()), uint8_t(next()),
                                            clear || y == 0 ? 0 : uint8_t(next() | 64)));
        }
    }
    struct Case {
        const char* what;
        Affine2 drawn, expected;  // expected: where the documented snapping puts it
    };
    // Turned and sheared draws aren't snapped, so both transforms agree. Otherwise the near edge
    // and the size are rounded: "scaled" goes from 3.3 to 3 and from 13 * 2.5 = 32.5 to 33 wide.
    // "mirrored" spans 20.7 to 40.2; its left edge goes to 21 and its width of 19.5 to 20, so it
    // runs from 41 back to 21. Rounding the right edge by itself would give 40.
    const Case cases[] = {
        {"turned",
         Affine2::Translate(20.3f, 3.7f) * Affine2::Rotate(37) * Affine2::Scale(2.1f, 1.6f),
         Affine2::Translate(20.3f, 3.7f) * Affine2::Rotate(37) * Affine2::Scale(2.1f, 1.6f)},
        {"turned back",
         Affine2::Translate(30, 30) * Affine2::Rotate(-113) * Affine2::Scale(0.7f, 2.9f),
         Affine2::Translate(30, 30) * Affine2::Rotate(-113) * Affine2::Scale(0.7f, 2.9f)},
        {"sheared", Affine2{1.3f, 0.4f, -0.9f, 1.1f, 17.6f, 2.2f},
         Affine2{1.3f, 0.4f, -0.9f, 1.1f, 17.6f, 2.2f}},
        {"scaled", Affine2::Translate(3.3f, 4.6f) * Affine2::Scale(2.5f, 3),
         Affine2::Translate(3, 5) * Affine2::Scale(33 / 13.0f, 3)},
        {"mirrored", Affine2::Translate(40.2f, 2) * Affine2::Scale(-1.5f, 1),
         Affine2::Translate(41, 2) * Affine2::Scale(-20 / 13.0f, 1)},
    };
    for (const Case& c : cases) {
        Framebuffer actual(48, 40), expected(48, 40);
        actual.Clear(Color{0.2f, 0.3f, 0.4f, 1});
        expected.Clear(Color{0.2f, 0.3f, 0.4f, 1});
        DrawImage(actual, image, {0, 0, 13, 9}, c.drawn);
        ReferenceDraw(expected, image, c.expected);
        int off = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x) off += !Near(At(actual, x, y), At(expected, x, y), 3);
        }
        // Two pixels may differ, as a centre that lies almost on an edge can fall on either side
        // of it through float rounding.
        EXPECT_LE(off, 2) << c.what << ": pixels away from the reference";
    }
}

// Scaled, unturned draws resample to the drawn size (cached per image) and land on whole
// pixels: the picture depends only on the size and place asked for, never on what came before.
// A big picture mostly of one-colour stretches (a darkness over the screen) is drawn with
// fills for them: what blending each texel alone gives, wherever it lands and however clipped.
TEST(Draw, BigPicturesOfOneColourStretchesDrawAsEachTexelAlone) {
    const int w = 1100, h = 1000;  // big enough to be drawn that way
    Image dark(w, h);
    uint32_t seed = 5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The cone widens downwards: y / 8 is an integer division, so it reaches 39 columns to
            // each side of column 500 at the top and 126 in row 699. Its texels vary in colour and
            // alpha, which breaks up the flat stretches.
            const bool lit = std::abs(x - 500) < 40 + y / 8 && y < 700;  // a cone of light
            const bool clear = y % 97 == 3 && x > 800;                   // a transparent stretch
            dark.Row(y)[x] = clear ? 0u
                             : lit ? pixel::Premultiply(seed & 0xff, 200, 90, (seed >> 8) & 0xff)
                                   : pixel::Premultiply(2, 5, 12, 225);
        }
    }
    // The test has a point only while the picture is mostly flat. Stopping here tells a changed
    // picture apart from a drawing difference.
    ASSERT_GE(dark.FlatShare(), 0.5f);
    struct Place {
        int dx, dy;
        RectI clip;
    };
    // The first place lies wholly inside the picture. The second runs past its last row, leaving
    // 20 frame rows free, and the third past its right edge, leaving 20 columns there and 5 rows
    // at the top. The fourth has a clip smaller than the frame.
    const Place places[] = {{-430, -310, {0, 0, 240, 320}},
                            {-10, -700, {0, 0, 240, 320}},
                            {-880, 5, {0, 0, 240, 320}},
                            {-470, -300, {13, 7, 150, 200}}};
    for (const Place& p : places) {
        Framebuffer got(240, 320), want(240, 320);
        uint32_t noise = 9;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                noise = noise * 1664525u + 1013904223u;
                // The background is opaque noise, the same in both frames, so a pixel blended
                // twice or left out stands out wherever it lies.
                got.Row(y)[x] = want.Row(y)[x] = noise | 0xff000000u;
            }
        got.SetClip(p.clip);
        DrawImage(got, dark, {0, 0, w, h}, Affine2::Translate(float(p.dx), float(p.dy)));
        for (int y = p.clip.y; y < p.clip.Bottom(); ++y)
            for (int x = p.clip.x; x < p.clip.Right(); ++x)
                if (x - p.dx < w && y - p.dy < h && x >= p.dx && y >= p.dy)
                    pixel::BlendInto(want.Row(y)[x], dark.Row(y - p.dy)[x - p.dx]);
        // The loop above blends inside the clip, but the whole frame is compared, so a pixel drawn
        // outside the clip fails as well.
        EXPECT_EQ(std::memcmp(got.Bytes(), want.Bytes(), size_t(240) * 320 * 4), 0)
            << "at " << p.dx << ", " << p.dy;
    }
}

// A resized copy too big to keep whole keeps the part on the screen: the same pixels as the
// whole copy there (to a rounding step), as the picture slides sideways and back.
TEST(Draw, PicturesTooBigToKeepWholeKeepThePartOnTheScreen) {
    Image glow(48, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 48; ++x)
            glow.SetPixel(x, y, {0.2f, 0.1f, 0.4f, 0.3f + 0.7f * float((x * 7 + y * 3) % 50) / 50});
    const int width = 48 * 40, height = 80 * 40;  // 6 Mpx: not kept whole
    const Image whole = glow.Scaled({0, 0, 48, 80}, width, height);
    // The frame shows 240 columns of the resized picture, starting at 800, 760, 1200 and 800
    // again. The second view overlaps the first, the third shares no column with it, and the last
    // returns to a part that has been left.
    for (const int dx : {-800, -760, -1200, -800}) {
        Framebuffer got(240, 320), want(240, 320);
        got.Clear(Color{0.5f, 0.5f, 0.5f, 1});
        want.Clear(Color{0.5f, 0.5f, 0.5f, 1});
        DrawImage(got, glow, {0, 0, 48, 80},
                  Affine2::Translate(float(dx), -1500) * Affine2::Scale(40, 40));
        int worst = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                pixel::BlendInto(want.Row(y)[x], whole.Row(y + 1500)[x - dx]);
                const uint32_t a = got.Row(y)[x], b = want.Row(y)[x];
                // Each byte is compared by itself, so a carry between channels can't hide or
                // inflate a difference, and the channel order doesn't matter.
                for (int c = 0; c < 32; c += 8)
                    worst = std::max(worst, std::abs(int((a >> c) & 0xff) - int((b >> c) & 0xff)));
            }
        EXPECT_LE(worst, 1) << "at " << dx;
    }
}

TEST(Draw, ScaledDrawsDependOnlyOnSizeAndPlace) {
    Image image(5, 3);
    for (int i = 0; i < 15; ++i)
        image.SetPixel(i % 5, i / 5, Color{i / 15.0f, 1 - i / 15.0f, 0.5f, (i % 4 + 1) / 4.0f});
    auto draw = [&](float scale, float x) {
        Framebuffer frame(24, 12);
        frame.Clear(Color::Black());
        DrawImage(frame, image, {0, 0, 5, 3},
                  Affine2::Translate(x, 1.2f) * Affine2::Scale(scale, scale * 1.5f));
        // The copy runs over the rows in one go, which relies on them lying in memory without
        // gaps.
        return std::vector<uint32_t>(frame.Row(0), frame.Row(0) + 24 * 12);
    };
    const auto first = draw(2.3f, 3.4f);
    draw(1.7f, 3.4f);
    draw(3.1f, 3.4f);  // both cache slots replaced
    EXPECT_EQ(draw(2.3f, 3.4f), first);
    // Offsets 3.4 and 3.2 both land on column 3, while 4.0 moves the picture one column on.
    EXPECT_EQ(draw(2.3f, 3.2f), first) << "a fraction of a pixel snaps";
    EXPECT_NE(draw(2.3f, 4.0f), first);
    // A half turn at its own size is an exact mirror both ways.
    Framebuffer turned(5, 3);
    DrawImage(turned, image, {0, 0, 5, 3}, Affine2::Translate(5, 3) * Affine2::Rotate(180));
    for (int i = 0; i < 15; ++i) {
        // The frame was not cleared, so this relies on a new one being transparent. Texel (x, y)
        // lands on (4 - x, 2 - y). Red gets a wider tolerance than alpha: it is stored multiplied
        // by alpha, and at alpha 1/4 a rounding error of half a step grows to two when divided
        // back.
        const Color a = turned.PixelAt(4 - i % 5, 2 - i / 5), b = image.PixelAt(i % 5, i / 5);
        EXPECT_NEAR(a.a, b.a, 1 / 255.0f) << i;
        EXPECT_NEAR(a.r, b.r, 3 / 255.0f) << i;
    }

    const Image& scaled = image.Scaled({0, 0, 5, 3}, 12, 7);
    EXPECT_EQ(scaled.Width(), 12);
    // The addresses are compared, not the pixels: asking again for the same rectangle and size
    // must hand out the very same copy.
    EXPECT_EQ(&image.Scaled({0, 0, 5, 3}, 12, 7), &scaled) << "kept for reuse";
    EXPECT_NEAR(scaled.PixelAt(0, 0).a, image.PixelAt(0, 0).a, 0.01f)
        << "corners keep their texels";
    // Changing the pixels outdates the copies made from them, so the next line asks for a new one
    // instead of reading the reference taken above.
    image.Fill(Color{0, 1, 0, 1});
    EXPECT_EQ(image.Scaled({0, 0, 5, 3}, 12, 7).PixelAt(6, 3), (Color{0, 1, 0, 1}))
        << "a changed image is resampled again";
}

// Each pixel of a translucent shape is blended at most once, whatever the placement: slices
// and shapes sharing an edge neither overlap nor leave gaps.
TEST(Draw, SharedEdgesNeitherOverlapNorGap) {
    Image tile(8, 8);
    // Half-transparent white over black gives 128 when blended once and about 191 when blended
    // twice, so an overlap fails the pixel check below. A gap stays black, which that check
    // allows; the count of covered pixels finds it.
    tile.Fill(Color{1, 1, 1, 0.5f});
    const int border[4] = {3, 2, 3, 2};
    const Affine2 placements[] = {
        Affine2::Translate(3.3f, 4.7f),
        Affine2::Translate(20.25f, 1.5f) * Affine2::Rotate(33) * Affine2::Scale(1.37f, 0.91f),
        Affine2::Translate(10, 30) * Affine2::Rotate(-71),
    };
    for (const Affine2& at : placements) {
        Framebuffer frame(48, 48);
        frame.Clear(Color::Black());
        DrawSliced(frame, tile, {0, 0, 8, 8}, border, 23.3f, 17.9f, at, Color::White(), 1, 1.3f);
        // Two halves of one rectangle drawn separately.
        FillRect(frame, 5.55f, 4, at * Affine2::Translate(0, 19), Color{1, 1, 1, 0.5f});
        // This half starts at 5.55, exactly where the first one ends. Together they are 11.65
        // wide, the figure used in the area below.
        FillRect(frame, 6.1f, 4, at * Affine2::Translate(5.55f, 19), Color{1, 1, 1, 0.5f});
        int covered = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const Rgba c = At(frame, x, y);
                ASSERT_TRUE(c.r == 0 || Near(c, {128, 128, 128, 255})) << x << "," << y << " " << c;
                covered += c.r != 0;
            }
        }
        // The determinant is the factor by which a transform changes areas: 1 for the pure turn
        // and 1.37 * 0.91 for the scaled placement. The margin of 40 is for pixels cut by the rim.
        // The shapes have to lie inside the frame for the count to match.
        EXPECT_NEAR(covered, (23.3f * 17.9f + 11.65f * 4) * std::fabs(at.Determinant()), 40)
            << "area matches the shapes";
    }
}

TEST(Draw, ClipsAndSurvivesDegenerateInput) {
    Framebuffer frame(16, 16);
    frame.Clear(Color::Black());
    frame.SetClip({4, 4, 8, 8});
    Image image(8, 8);
    image.Fill(Color::White());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // This draw covers the whole frame, from -2 to 30, so the clip alone keeps the outer pixels
    // black.
    DrawImage(frame, image, {0, 0, 8, 8}, Affine2::Translate(-2, -2) * Affine2::Scale(4, 4));
    DrawImage(frame, image, {-5, -5, 100, 100}, Affine2::Translate(1e9f, -1e9f));
    // A scale of zero has no inverse, and the next draw carries NaN. Such transforms, like the
    // extreme scales after them, must neither crash nor touch a pixel outside the clip.
    DrawImage(frame, image, {0, 0, 8, 8}, Affine2::Scale(0, 3));
    DrawImage(frame, image, {0, 0, 8, 8}, Affine2{nan, 0, 0, 1, 0, 0});
    DrawImage(frame, image, {0, 0, 8, 8}, Affine2::Scale(1e-12f, 1e-12f));
    DrawImage(frame, image, {0, 0, 8, 8}, Affine2::Scale(1e12f, 1e12f));
    FillRect(frame, RectF{-1e9f, -1e9f, 2e9f, 2e9f}, Color{1, 0, 0, 1});
    // The borders add up to 200, far more than the 8 texels of the source and the 6 pixels of the
    // target.
    const int border[4] = {100, 100, 100, 100};
    DrawSliced(frame, image, {0, 0, 8, 8}, border, 6, 6, Affine2::Translate(2, 2));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // White and red both have red above zero, so the check doesn't depend on which draw
            // came last, while the black outside has none.
            const bool inside = x >= 4 && y >= 4 && x < 12 && y < 12;
            EXPECT_EQ(At(frame, x, y).a == 255 && At(frame, x, y).r != 0, inside) << x << "," << y;
        }
    }
    frame.ResetClip();
    EXPECT_EQ(frame.Clip(), (RectI{0, 0, 16, 16}));
}

// Rows drawn as text: '#' opaque, '+' nearly opaque, '.' clear; the expectation is the first
// longest run of '#'.
TEST(Draw, OpaqueSpanIsTheFirstLongestFullyOpaqueRun) {
    // Spans are half open. In "#####+#########." the '+' splits runs of 5 and 9, and the longer
    // gives {6, 15}. The equal runs of "###.###" give the first one, and a row without an opaque
    // texel gives {0, 0}.
    const struct {
        const char* row;
        Image::Span expected;
    } cases[] = {
        {"################", {0, 16}}, {"#####+#########.", {6, 15}}, {"..+.", {0, 0}},
        {"###.###", {0, 3}},           {"#.##########", {2, 12}},     {"+++++++++#", {9, 10}},
    };
    for (const auto& c : cases) {
        const int width = static_cast<int>(std::strlen(c.row));
        Image image(width, 1);
        for (int x = 0; x < width; ++x) {
            const char t = c.row[x];
            image.SetPixel(x, 0, Color{1, 0.5f, 0, t == '#' ? 1 : t == '+' ? 254 / 255.0f : 0});
        }
        const Image::Span span = image.Opaque(0);
        EXPECT_EQ(span.begin, c.expected.begin) << c.row;
        EXPECT_EQ(span.end, c.expected.end) << c.row;
    }
}

// Every colour byte under every alpha: images made from straight-alpha bytes hold exactly the
// premultiplied pixels.
TEST(Draw, ImagesFromBytesPremultiplyExactly) {
    std::vector<uint8_t> bytes;
    for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
            // Row a holds alpha a and column v the colour value, so the 256 by 256 texels pair
            // each value with each alpha. The three channels take different values, so swapped
            // channels would show.
            bytes.insert(bytes.end(),
                         {uint8_t(v), uint8_t(255 - v), uint8_t(v ^ 0x5a), uint8_t(a)});
        }
    }
    const auto image = Image::FromRgba8(256, 256, bytes.data());
    for (int a = 0; a < 256; ++a) {
        const uint32_t* row = image->Row(a);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(row[v], pixel::Premultiply(v, 255 - v, v ^ 0x5a, a)) << v << " under " << a;
    }
}

TEST(Draw, PngRoundTripKeepsStraightAlpha) {
    Framebuffer frame(3, 1);
    frame.Clear(Color::Transparent());
    FillRect(frame, RectF{0, 0, 1, 1}, Color::FromRgba8(200, 100, 50, 255));
    FillRect(frame, RectF{1, 0, 1, 1}, Color::FromRgba8(200, 100, 50, 128));
    // The process id in the name keeps tests that run at the same time in other processes from
    // writing to the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vornix-render-roundtrip-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string error;
    ASSERT_TRUE(WritePng(frame, path, &error)) << error;
    const auto image = Image::Load(path, &error);
    ASSERT_TRUE(image) << error;
    std::filesystem::remove(path);
    for (int x = 0; x < 3; ++x) {
        const Color a = image->PixelAt(x, 0), b = frame.PixelAt(x, 0);
        // Red may be two steps off because the frame stores it premultiplied: 200 under alpha 128
        // is kept as 100, which reads back as about 199.
        EXPECT_NEAR(a.r, b.r, 2 / 255.0f);
        EXPECT_NEAR(a.a, b.a, 1 / 255.0f);
    }
    // If premultiplied values had been written to the file, red would come back as about 100 here.
    EXPECT_NEAR(image->PixelAt(1, 0).r, 200 / 255.0f, 2 / 255.0f) << "colour survives half alpha";

    EXPECT_FALSE(Image::Load("/nonexistent/sprite.png", &error));
    EXPECT_NE(error.find("/nonexistent/sprite.png"), std::string::npos) << error;
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Image::Decode(junk, sizeof junk, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Draw, ImageLoadedLaterDecodesOnFirstTouch) {
    Framebuffer frame(5, 3);
    frame.Clear(Color::FromRgba8(10, 200, 30, 255));
    FillRect(frame, RectF{1, 1, 2, 1}, Color::FromRgba8(250, 20, 90, 100));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vornix-render-later-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string error;
    ASSERT_TRUE(WritePng(frame, path, &error)) << error;
    const auto now = Image::Load(path, &error);
    const auto later = Image::LoadLater(path, &error);
    ASSERT_TRUE(now && later) << error;
    // Width and height are asked before any pixel is, since the file's header is enough to answer
    // them.
    EXPECT_EQ(later->Width(), 5);
    EXPECT_EQ(later->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(later->PixelAt(x, y), now->PixelAt(x, y));
    EXPECT_EQ(later->Visible(2).end, 5);

    // A file cut short keeps its header: the size is known, the pixels come out transparent.
    auto bytes = Files::Read(path);
    ASSERT_TRUE(bytes);
    bytes->resize(bytes->size() / 2);
    ASSERT_TRUE(Files::WriteAtomic(path, *bytes));
    Log::ClearCapture();
    const auto cut = Image::LoadLater(path, &error);
    ASSERT_TRUE(cut) << error;
    // Drawn scaled only beside the frame (a menu page parked off screen): not decoded yet.
    const int border[4] = {1, 1, 1, 1};
    // The frame is 5 wide. This draw starts at column 6, and the sliced one below, 8 wide from
    // -8.6, ends left of column 0.
    DrawImage(frame, *cut, {0, 0, 5, 3}, Affine2::Translate(6, 0) * Affine2::Scale(2, 2));
    DrawSliced(frame, *cut, {0, 0, 5, 3}, border, 8, 4, Affine2::Translate(-8.6f, 0));
    // The warning about the damaged file serves as the sign of decoding: none after the two draws
    // beside the frame, then one as soon as PixelAt touches a texel. The capture was cleared
    // before loading, so earlier messages don't count.
    EXPECT_EQ(Log::Count(LogLevel::Warning, path), 0);
    EXPECT_EQ(cut->PixelAt(0, 0), Color::Transparent());
    EXPECT_EQ(Log::Count(LogLevel::Warning, path), 1);

    const uint8_t junk[] = {1, 2, 3, 4, 5};
    // The same path is overwritten with bytes that have no image header, and the error must name
    // it.
    ASSERT_TRUE(Files::WriteAtomic(path, std::vector<uint8_t>(junk, junk + sizeof junk)));
    EXPECT_FALSE(Image::LoadLater(path, &error)) << "no header: refused at once";
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::filesystem::remove(path);
}

}  // namespace
