// The run blenders (vector paths included) against the one-pixel rules they must equal.
#include "engine/render/Pixel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Premultiplied pixels with plenty of fully transparent and fully opaque ones among them.
std::vector<uint32_t> RandomPixels(size_t n, uint32_t seed) {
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
                if (coverage[i] != 0) pixel::BlendInto(want[i], pixel::Scale(color, coverage[i]));
            pixel::CoverRun(run.data(), coverage.data(), count, color);
            EXPECT_EQ(run, want) << "count " << count << " colour " << color << " covered";
        }
    }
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

}  // namespace
