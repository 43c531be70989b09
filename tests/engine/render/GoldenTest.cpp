// Fixture scenes drawn with the raster calls and compared with committed golden images.
// VORNIX_UPDATE_GOLDEN=1 rewrites the goldens instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "RenderFixtures.h"
#include "engine/render/Draw.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/TextLayout.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kTolerance = 2;  // per channel, 0..255

const fs::path kGoldenDir = fs::path(VORNIX_SOURCE_DIR) / "tests/engine/render/golden";
const fs::path kOutputDir = fs::path(VORNIX_BINARY_DIR) / "render-golden";

// The golden, a copy of the frame and a diff image (golden dimmed to grey, differing pixels in
// red by how far off they are) when they differ.
void ExpectMatchesGolden(const Framebuffer& frame, const std::string& name) {
    const fs::path golden = kGoldenDir / (name + ".png");
    const char* update = std::getenv("VORNIX_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::string error;
        ASSERT_TRUE(WritePng(frame, golden.string(), &error)) << error;
        std::cout << "Rewrote golden " << golden << "\n";
        return;
    }
    std::string error;
    const auto expected = Image::Load(golden.string(), &error);
    ASSERT_TRUE(expected) << error << "\n(run with VORNIX_UPDATE_GOLDEN=1 to create it)";
    ASSERT_EQ(expected->Width(), frame.Width());
    ASSERT_EQ(expected->Height(), frame.Height());

    Framebuffer diff(frame.Width(), frame.Height());
    int bad = 0, worst = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color e = expected->PixelAt(x, y), a = frame.PixelAt(x, y);
            const float d = std::max({std::fabs(e.r - a.r), std::fabs(e.g - a.g),
                                      std::fabs(e.b - a.b), std::fabs(e.a - a.a)});
            const int off = static_cast<int>(d * 255 + 0.5f);
            worst = std::max(worst, off);
            const float grey = (e.r + e.g + e.b) / 3 * 0.3f;
            if (off > kTolerance) {
                ++bad;
                const float t = std::min(1.0f, 0.4f + d * 4);
                diff.Row(y)[x] = Color::ToByte(t) | 0xff000000u;
            } else {
                const uint32_t g = Color::ToByte(grey);
                diff.Row(y)[x] = g | (g << 8) | (g << 16) | 0xff000000u;
            }
        }
    }
    if (bad == 0) return;
    fs::create_directories(kOutputDir);
    const fs::path actualPath = kOutputDir / (name + ".actual.png");
    const fs::path diffPath = kOutputDir / (name + ".diff.png");
    WritePng(frame, actualPath.string());
    WritePng(diff, diffPath.string());
    ADD_FAILURE() << name << ": " << bad << " pixels differ from " << golden << " by more than "
                  << kTolerance << " (worst " << worst << ")\n  actual: " << actualPath
                  << "\n  diff:   " << diffPath;
}

// A draw with its order key, as a sprite renderer would queue it.
struct Queued {
    int order;
    float depth;
    std::shared_ptr<Image> image;
    Affine2 toScreen;
    Color tint;
};

TEST(RenderGolden, SpritesBlendingAndSlicing) {
    Framebuffer frame(240, 320);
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

    ExpectMatchesGolden(frame, "sprites");
}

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

    ExpectMatchesGolden(frame, "text");
}

}  // namespace
