// One image per look of a stack of layers: kept while the look holds, made again when a tint or
// a layer's pixels change, old looks dropped past the budget.
#include "engine/render/StackCache.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

TEST(StackCache, OneImagePerLook) {
    auto paint = std::make_shared<Image>(4, 4);
    paint->Fill(Color::White());
    auto glass = std::make_shared<Image>(4, 4);
    glass->SetPixel(1, 1, Color{0, 0, 0, 0.5f});
    const RectI all{0, 0, 4, 4};
    StackCache cache;
    auto look = [&](Color tint) {
        const StackLayer layers[] = {{&paint, all, tint}, {&glass, all, Color::White()}};
        return cache.Get(layers);
    };
    const auto red = look({1, 0, 0, 1});
    EXPECT_EQ(look({1, 0, 0, 1}), red) << "the same look is the same image";
    EXPECT_NEAR(red->PixelAt(0, 0).r, 1, 0.01f);
    EXPECT_NEAR(red->PixelAt(1, 1).r, 0.5f, 0.01f) << "the glass over the paint";
    const auto blue = look({0, 0, 1, 1});
    EXPECT_NE(blue, red);
    EXPECT_NEAR(blue->PixelAt(0, 0).b, 1, 0.01f);
    glass->SetPixel(2, 2, Color::Black());
    const auto changed = look({0, 0, 1, 1});
    EXPECT_NE(changed, blue) << "a layer's pixels changed";
    EXPECT_NEAR(changed->PixelAt(2, 2).b, 0, 0.01f);
}

TEST(StackCache, DropsTheLeastRecentlyUsedLooksPastItsBudget) {
    auto paint = std::make_shared<Image>(16, 16);
    paint->Fill(Color::White());
    const RectI all{0, 0, 16, 16};
    StackCache cache(16 * 16 * 4 * 2 * 3);  // three looks of this size
    for (int i = 0; i < 10; ++i) {
        const StackLayer layer{&paint, all, Color{i / 10.0f, 1, 1, 1}};
        cache.Get({&layer, 1});
        EXPECT_LE(cache.Bytes(), size_t(16 * 16 * 4 * 2 * 3));
    }
}

}  // namespace
