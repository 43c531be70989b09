// The run blenders (vector paths included) against the one-pixel rules they must equal.
#include "engine/render/Pixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "GoldenScenes.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"

using namespace engine;

namespace {

// Premultiplied pixels with plenty of fully transparent and fully opaque ones among them.
std::vector<uint32_t> RandomPixels(size_t n, uint32_t seed) {
    // A linear congruential generator whose unsigned arithmetic wraps, so a given seed yields the
    // same pixels on every run. The top three bits choose the kind: 0 of 8 values gives alpha 0, 1
    // gives alpha 255, and the other six take alpha from bits 8 to 15. A second step supplies the
    // colour bytes.
    std::vector<uint32_t> out(n);
    for (uint32_t& p : out) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t kind = seed >> 29;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : (seed >> 8) & 0xff;
        seed = seed * 1664525u + 1013904223u;
        p = pixel::Premultiply(seed & 0xff, (seed >> 8) & 0xff, (seed >> 16) & 0xff, a);
    }
    return out;
}

TEST(Pixel, RunsBlendExactlyAsEachPixelAlone) {
    const pixel::Modulate tints[] = {
        pixel::Modulate{},
        pixel::Modulate::From({0.9f, 0.2f, 0.2f, 1}, 1),
        pixel::Modulate::From({1, 1, 1, 1}, 0.37f),
        pixel::Modulate::From({0.3f, 0.7f, 1, 0.8f}, 0.6f),
    };
    // At every width the CPU has, each blending as one pixel at a time does.
    const pixel::Wide before = pixel::CpuWide();
    for (const pixel::Wide wide :
         {pixel::Wide::Scalar, pixel::Wide::Sse2, pixel::Wide::Avx2, pixel::Wide::Avx512}) {
        if (wide > pixel::WideOnThisCpu()) continue;
        pixel::UseWide(wide);
        SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(wide));
        for (int count = 0; count <= 40; ++count) {
            const std::vector<uint32_t> src = RandomPixels(static_cast<size_t>(count), 11u + count);
            const std::vector<uint32_t> dst = RandomPixels(static_cast<size_t>(count), 97u + count);
            for (const pixel::Modulate& mod : tints) {
                SCOPED_TRACE(testing::Message() << "count " << count << " tint " << mod.r << " "
                                                << mod.g << " " << mod.b << " " << mod.a);
                std::vector<uint32_t> want = dst, run = dst;
                for (int i = 0; i < count; ++i)
                    pixel::BlendInto(want[static_cast<size_t>(i)],
                                     mod.identity ? src[static_cast<size_t>(i)]
                                                  : mod.Apply(src[static_cast<size_t>(i)]));
                if (mod.identity) {
                    pixel::OverRun<false>(run.data(), src.data(), count, mod);
                } else {
                    pixel::OverRun<true>(run.data(), src.data(), count, mod);
                }
                EXPECT_EQ(run, want);
            }
            for (const uint32_t color :
                 {pixel::Pack(10, 200, 30, 255), pixel::Premultiply(200, 90, 40, 128),
                  pixel::Premultiply(255, 255, 255, 1)}) {
                std::vector<uint32_t> want = dst, run = dst;
                for (uint32_t& p : want) pixel::BlendInto(p, color);
                pixel::FillRun(run.data(), count, color);
                EXPECT_EQ(run, want) << "count " << count << " colour " << color;
                // Text: the colour at each pixel's coverage, none and full among them.
                std::vector<uint8_t> coverage(static_cast<size_t>(count));
                for (size_t i = 0; i < coverage.size(); ++i)
                    coverage[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 5 == 0 ? 255 : src[i]);
                want = dst, run = dst;
                for (size_t i = 0; i < want.size(); ++i)
                    if (coverage[i] != 0)
                        pixel::BlendInto(want[i], pixel::Scale(color, coverage[i]));
                pixel::CoverRun(run.data(), coverage.data(), count, color);
                EXPECT_EQ(run, want) << "count " << count << " colour " << color << " covered";
            }
        }
    }
    pixel::UseWide(before);
}

// Each vector width the CPU has, alone: what it leaves is finished one pixel at a time.
TEST(Pixel, EachVectorWidthBlendsExactlyAsEachPixelAlone) {
    const pixel::Modulate tints[] = {pixel::Modulate{},
                                     pixel::Modulate::From({0.3f, 0.7f, 1, 0.8f}, 0.6f)};
    for (const pixel::Wide wide : {pixel::Wide::Avx2, pixel::Wide::Avx512}) {
        if (static_cast<int>(wide) > static_cast<int>(pixel::WideOnThisCpu())) continue;
        for (int count = 0; count <= 40; ++count) {
            const std::vector<uint32_t> src = RandomPixels(static_cast<size_t>(count), 5u + count);
            const std::vector<uint32_t> dst = RandomPixels(static_cast<size_t>(count), 71u + count);
            for (const pixel::Modulate& mod : tints) {
                std::vector<uint32_t> want = dst, run = dst;
                for (size_t i = 0; i < src.size(); ++i)
                    pixel::BlendInto(want[i], mod.identity ? src[i] : mod.Apply(src[i]));
                const int done =
                    mod.identity
                        ? pixel::WideOverRun<false>(run.data(), src.data(), count, mod, wide)
                        : pixel::WideOverRun<true>(run.data(), src.data(), count, mod, wide);
                for (size_t i = static_cast<size_t>(done); i < src.size(); ++i)
                    pixel::BlendInto(run[i], mod.identity ? src[i] : mod.Apply(src[i]));
                EXPECT_EQ(run, want) << "width " << static_cast<int>(wide) << " count " << count;
            }
        }
    }
}

// A sprite's rows over a frame, each way there is to do them: every pixel as BlendInto alone,
// under a tint too, wherever the sprite sits against the clip.
TEST(Pixel, SpriteRowsBlendExactlyAsEachPixelAlone) {
    // Rows with transparent margins, soft edges of several widths and an opaque stretch (long,
    // short, none), as sprite art has.
    const int w = 48, h = 12;
    Image sprite(w, h);
    uint32_t seed = 3;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = sprite.Row(y);
        const int margin = y % 4, edge = 1 + y * 3 % 17, opaque = y == 5 ? 0 : (y * 7) % 30;
        for (int x = margin; x < w - margin; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const bool inside = x >= margin + edge && x < margin + edge + opaque;
            const uint32_t a = inside ? 255 : 1 + (seed >> 24) % 254;
            row[x] = pixel::Premultiply(seed & 0xff, (seed >> 8) & 0xff, (seed >> 16) & 0xff, a);
        }
    }
    const pixel::Modulate tints[] = {pixel::Modulate{},
                                     pixel::Modulate::From({0.3f, 0.7f, 1, 0.8f}, 0.6f)};
    struct Place {
        int dx, dy, clipLeft, clipRight;
    };
    const Place places[] = {{5, 1, 0, 64}, {-7, 0, 0, 64}, {30, 2, 0, 64}, {3, 0, 9, 40}};
    const int fw = 64, fh = h + 3;
    for (const pixel::Wide wide : {pixel::Wide::Sse2, pixel::Wide::Avx2, pixel::Wide::Avx512}) {
        if (static_cast<int>(wide) > static_cast<int>(pixel::WideOnThisCpu())) continue;
        for (const pixel::Modulate& mod : tints) {
            for (const Place& p : places) {
                const std::vector<uint32_t> frame = RandomPixels(size_t(fw) * fh, 17u + p.dx);
                std::vector<uint32_t> want = frame, got = frame;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int fx = x + p.dx;
                        if (fx < p.clipLeft || fx >= p.clipRight) continue;
                        const uint32_t s = sprite.Row(y)[x];
                        if (s != 0)
                            pixel::BlendInto(want[size_t(y + p.dy) * fw + size_t(fx)],
                                             mod.identity ? s : mod.Apply(s));
                    }
                }
                const pixel::SpriteRows rows{got.data() + size_t(p.dy) * fw,
                                             fw,
                                             sprite.Row(0) - p.dx,
                                             w,
                                             sprite.VisibleRows().data(),
                                             sprite.OpaqueRows().data(),
                                             h,
                                             p.dx,
                                             p.clipLeft,
                                             p.clipRight};
                mod.identity ? pixel::OverRows<false>(rows, mod, wide)
                             : pixel::OverRows<true>(rows, mod, wide);
                EXPECT_EQ(got, want) << "width " << static_cast<int>(wide) << " at " << p.dx
                                     << " tinted " << !mod.identity;
            }
        }
    }
}

// A picture whose runs of columns repeat from row to row, as a road's do: each run is found at
// the first row holding the same texels, and copies reading from there draw what reading each
// row's own would.
TEST(Pixel, RepeatedRunsAreReadFromTheirFirstRow) {
    const int w = 2 * Image::kChunk + 22, h = 12;
    Image picture(w, h);
    for (int y = 0; y < h; ++y) {
        // The first run repeats every third row, the second every other one, the last never; a
        // soft edge at each end keeps the opaque stretch inside.
        const int pattern[3] = {y % 3, y % 2, y};
        for (int x = 0; x < w; ++x) {
            const uint32_t v = static_cast<uint32_t>(pattern[x / Image::kChunk] * 37 + x) & 0xff;
            const uint32_t a = x < 3 || x >= w - 3 ? 128 : 255;
            picture.Row(y)[x] = pixel::Premultiply(v, 255 - v, 40, a);
        }
    }
    const std::span<const int32_t> repeats = picture.RepeatedChunks();
    const int per = picture.ChunksPerRow();
    ASSERT_EQ(repeats.size(), size_t(per) * h);
    auto same = [&](int a, int b, int c) {
        const int x0 = c * Image::kChunk, n = std::min(Image::kChunk, w - x0);
        return std::equal(picture.Row(a) + x0, picture.Row(a) + x0 + n, picture.Row(b) + x0);
    };
    int shared = 0;
    for (int y = 0; y < h; ++y) {
        for (int c = 0; c < per; ++c) {
            const int from = repeats[size_t(y) * per + size_t(c)];
            int first = 0;
            while (!same(first, y, c)) ++first;
            EXPECT_EQ(from, first) << "row " << y << " run " << c;
            shared += from != y;
        }
    }
    EXPECT_GT(shared, 0);

    const int fw = w + 10, dx = 4;
    for (const pixel::Wide wide : {pixel::Wide::Sse2, pixel::Wide::Avx2, pixel::Wide::Avx512}) {
        if (static_cast<int>(wide) > static_cast<int>(pixel::WideOnThisCpu())) continue;
        const std::vector<uint32_t> frame = RandomPixels(size_t(fw) * h, 23u);
        std::vector<uint32_t> want = frame, got = frame;
        pixel::SpriteRows rows{got.data(),
                               fw,
                               picture.Row(0) - dx,
                               w,
                               picture.VisibleRows().data(),
                               picture.OpaqueRows().data(),
                               h,
                               dx,
                               0,
                               fw};
        pixel::SpriteRows own = rows;
        own.dst = want.data();
        pixel::OverRows<false>(own, {}, wide);
        rows.runs = picture.RepeatedRuns().data();
        rows.runStarts = picture.RunStarts().data();
        rows.top = rows.src;
        pixel::OverRows<false>(rows, {}, wide);
        EXPECT_EQ(got, want) << "width " << static_cast<int>(wide);
    }
}

// Every source alpha against every destination byte: the vector forms' division by 255 must
// round as the scalar one does for each of the 65,536 products.
TEST(Pixel, EveryAlphaOverEveryByteAsOnePixelAlone) {
    std::vector<uint32_t> src(256), dst(256);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t v = 0; v < 256; ++v) {
            src[v] = pixel::Premultiply(v, 255 - v, v / 2, a);
            dst[v] = pixel::Pack(v, 255 - v, (v * 7) & 0xff, v);
        }
        std::vector<uint32_t> want = dst, run = dst;
        for (size_t i = 0; i < want.size(); ++i) pixel::BlendInto(want[i], src[i]);
        pixel::OverRun<false>(run.data(), src.data(), static_cast<int>(run.size()), {});
        EXPECT_EQ(run, want) << "alpha " << a;
        run = dst;
        pixel::BlendRun<false>(run.data(), src.data(), static_cast<int>(run.size()), {});
        EXPECT_EQ(run, want) << "alpha " << a;
    }
}

// VORNIX_SIMD's names, each capped at the widest the CPU has; anything else keeps the widest and
// says why.
TEST(Pixel, TheVectorWidthIsChosenByNameNoWiderThanTheCpu) {
    using pixel::Wide;
    struct Case {
        const char* name;
        Wide widest, want;
        bool noted;
    };
    const Case cases[] = {
        {nullptr, Wide::Avx2, Wide::Avx2, false},
        {"", Wide::Avx512, Wide::Avx512, false},
        {"scalar", Wide::Avx512, Wide::Scalar, false},
        {"sse2", Wide::Avx2, Wide::Sse2, false},
        {"avx2", Wide::Avx512, Wide::Avx2, false},
        {"avx512", Wide::Avx512, Wide::Avx512, false},
        {"avx512", Wide::Avx2, Wide::Avx2, true},
        {"avx2", Wide::Scalar, Wide::Scalar, true},
        {"AVX2", Wide::Avx512, Wide::Avx512, true},
        {"neon", Wide::Sse2, Wide::Sse2, true},
    };
    for (const Case& c : cases) {
        std::string note;
        EXPECT_EQ(pixel::ChooseWide(c.name, c.widest, &note), c.want) << (c.name ? c.name : "none");
        EXPECT_EQ(!note.empty(), c.noted) << (c.name ? c.name : "none") << ": " << note;
        if (c.noted) {
            EXPECT_NE(note.find("VORNIX_SIMD"), std::string::npos) << note;
        }
    }
}

// Every width the CPU has draws the sprite scene (blends, tints, turns, slices, a big scaled
// picture) exactly as one pixel at a time does.
TEST(Pixel, EveryVectorWidthDrawsTheSameFrame) {
    const pixel::Wide before = pixel::CpuWide();
    auto draw = [](pixel::Wide wide) {
        pixel::UseWide(wide);
        Framebuffer frame(240, 320);
        render_test::DrawSpriteScene(frame);
        // Bigger than a kept copy: drawn from the part of it on the screen.
        Image glow(64, 96);
        for (int y = 0; y < glow.Height(); ++y)
            for (int x = 0; x < glow.Width(); ++x)
                glow.SetPixel(x, y, {0.1f, 0.1f, 0.3f, (x + y) % 97 / 96.0f});
        DrawImage(frame, glow, {0, 0, 64, 96},
                  Affine2::Translate(-700.3f, -900.6f) * Affine2::Scale(33, 31));
        return std::vector<uint32_t>(frame.Row(0), frame.Row(0) + 240 * 320);
    };
    const std::vector<uint32_t> scalar = draw(pixel::Wide::Scalar);
    for (const pixel::Wide wide : {pixel::Wide::Sse2, pixel::Wide::Avx2, pixel::Wide::Avx512}) {
        if (wide > pixel::WideOnThisCpu()) continue;
        EXPECT_TRUE(draw(wide) == scalar) << "width " << static_cast<int>(wide);
    }
    pixel::UseWide(before);
}

}  // namespace
