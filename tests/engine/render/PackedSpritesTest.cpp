// The built sprites are the rasterizer's pictures written again for fast decoding: every one
// keeps every pixel of the file it was drawn as.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

using namespace engine;

namespace {

// Walks the drawn folder and looks up each PNG by the same file name among the built sprites, so a
// drawn file with no loadable built counterpart fails the test.
TEST(PackedSprites, KeepEveryPixelOfTheDrawnFiles) {
    const std::filesystem::path drawn = std::filesystem::path(VORNIX_BINARY_DIR) / "assets-drawn";
    const std::filesystem::path built = std::filesystem::path(VORNIX_BINARY_DIR) / "assets/sprites";
    if (!std::filesystem::is_directory(drawn)) GTEST_SKIP() << "no packed sprites in this build";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(drawn)) {
        if (entry.path().extension() != ".png") continue;
        std::string error;
        const auto before = Image::Load(entry.path().string(), &error);
        const auto after = Image::Load((built / entry.path().filename()).string(), &error);
        ASSERT_TRUE(before && after) << error;
        ASSERT_EQ(after->Width(), before->Width()) << entry.path();
        ASSERT_EQ(after->Height(), before->Height()) << entry.path();
        for (int y = 0; y < before->Height(); ++y) {
            // This form of std::equal takes no end for the second row and reads as many pixels as
            // the first one has, which is why the widths and heights are asserted beforehand.
            ASSERT_TRUE(std::equal(before->Row(y), before->Row(y) + before->Width(), after->Row(y)))
                << entry.path() << " row " << y;
        }
        ++compared;
    }
    // Without this, a drawn folder holding no PNG would pass without having compared anything.
    EXPECT_GT(compared, 0);
}

}  // namespace
