// Fixture scenes drawn with the raster calls and compared with committed golden images.
// VORNIX_UPDATE_GOLDEN=1 rewrites the goldens instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GoldenScenes.h"
#include "RenderFixtures.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/TextLayout.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Largest channel difference that still passes, so a pixel off by 2 matches and one off by 3 is
// counted as bad.
constexpr int kTolerance = 2;  // per channel, 0..255

// Goldens are read from the source tree, while failure pictures go to the build tree, so a failing
// comparison leaves the committed images untouched.
const fs::path kGoldenDir = fs::path(VORNIX_SOURCE_DIR) / "tests/engine/render/golden";
const fs::path kOutputDir = fs::path(VORNIX_BINARY_DIR) / "render-golden";

// The golden, a copy of the frame and a diff image (golden dimmed to grey, differing pixels in
// red by how far off they are) when they differ.
void ExpectMatchesGolden(const Framebuffer& frame, const std::string& name) {
    const fs::path golden = kGoldenDir / (name + ".png");
    const char* update = std::getenv("VORNIX_UPDATE_GOLDEN");
    // The null check must come first, since a std::string cannot be built from an unset variable.
    // Any value other than exactly "1" still compares. In update mode the test passes once the PNG
    // is written, without looking at a single pixel.
    if (update && std::string(update) == "1") {
        std::string error;
        ASSERT_TRUE(WritePng(frame, golden.string(), &error)) << error;
        std::cout << "Rewrote golden " << golden << "\n";
        return;
    }
    std::string error;
    const auto expected = Image::Load(golden.string(), &error);
    ASSERT_TRUE(expected) << error << "\n(run with VORNIX_UPDATE_GOLDEN=1 to create it)";
    // A fatal assertion leaves this helper at once, so the loops below run only when both images
    // have the same size and every x, y is valid in each.
    ASSERT_EQ(expected->Width(), frame.Width());
    ASSERT_EQ(expected->Height(), frame.Height());

    Framebuffer diff(frame.Width(), frame.Height());
    int bad = 0, worst = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color e = expected->PixelAt(x, y), a = frame.PixelAt(x, y);
            // The worst of the four channels decides, alpha included, so a pixel that differs only
            // in opacity still counts.
            const float d = std::max({std::fabs(e.r - a.r), std::fabs(e.g - a.g),
                                      std::fabs(e.b - a.b), std::fabs(e.a - a.a)});
            // Scales the 0..1 difference to byte steps and rounds to the nearest: 0.0118 * 255 +
            // 0.5 is about 3.5, which truncates to 3 and exceeds the tolerance.
            const int off = static_cast<int>(d * 255 + 0.5f);
            worst = std::max(worst, off);
            // The average of the three colours at 30% brightness, so that even a white golden
            // stays dark behind the red marks.
            const float grey = (e.r + e.g + e.b) / 3 * 0.3f;
            if (off > kTolerance) {
                ++bad;
                // Red starts at 0.4 so the smallest failure is visible, and it saturates once d
                // reaches 0.15. Red sits in the lowest byte of a pixel and alpha in the highest,
                // hence the bare OR.
                const float t = std::min(1.0f, 0.4f + d * 4);
                diff.Row(y)[x] = Color::ToByte(t) | 0xff000000u;
            } else {
                const uint32_t g = Color::ToByte(grey);
                diff.Row(y)[x] = g | (g << 8) | (g << 16) | 0xff000000u;
            }
        }
    }
    if (bad == 0) return;
    // Reached only on a mismatch. The folder has to exist before the two PNGs are written, and
    // creating it again on a later failure is harmless.
    fs::create_directories(kOutputDir);
    const fs::path actualPath = kOutputDir / (name + ".actual.png");
    const fs::path diffPath = kOutputDir / (name + ".diff.png");
    WritePng(frame, actualPath.string());
    WritePng(diff, diffPath.string());
    ADD_FAILURE() << name << ": " << bad << " pixels differ from " << golden << " by more than "
                  << kTolerance << " (worst " << worst << ")\n  actual: " << actualPath
                  << "\n  diff:   " << diffPath;
}

TEST(RenderGolden, SpritesBlendingAndSlicing) {
    Framebuffer frame(240, 320);
    render_test::DrawSpriteScene(frame);
    ExpectMatchesGolden(frame, "sprites");
}

// Glyph shapes come from the installed fonts, so the test is skipped unless both faces are found.
// A font that is found but fails to load is a failure, not a skip.
TEST(RenderGolden, TextSizesAlignmentsAndRichText) {
    const std::string textPath = render_test::FindFont(false);
    const std::string titlePath = render_test::FindFont(true);
    if (textPath.empty() || titlePath.empty()) {
        GTEST_SKIP() << "Roboto or Bebas Neue not installed (apt-get install fonts-roboto-unhinted "
                        "fonts-bebas-neue): text golden skipped";
    }
    std::string error;
    const auto text = Font::Load(textPath, &error);
    ASSERT_TRUE(text) << error;
    const auto title = Font::Load(titlePath, &error);
    ASSERT_TRUE(title) << error;

    Framebuffer frame(320, 360);
    render_test::DrawTextScene(frame, text, title);
    ExpectMatchesGolden(frame, "text");
}

}  // namespace
