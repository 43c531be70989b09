// The sprite manifest, lazy image loading and placeholders for what is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel processes out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("vornix-sprites-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        Framebuffer png(6, 4);
        png.Clear(Color{0, 1, 0, 1});
        ASSERT_TRUE(WritePng(png, (dir / "road.png").string()));
        Log::ClearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // library reads it. A second call replaces the earlier manifest.
    void WriteManifest(const std::string& json) { std::ofstream(dir / "sprites.json") << json; }

    fs::path dir;
};

TEST_F(SpriteLibraryTest, ReadsEntriesAndSharesImages) {
    // The built manifest wraps the entries in "sprites"; every field but "file" is optional.
    WriteManifest(R"({"sprites": {
        "road": {"file": "road.png", "pixelsPerUnit": 48, "pivot": [0.5, 0], "border": [1, 2, 3, 0],
                 "width": 6, "height": 4},
        "road_left": {"file": "road.png", "rect": [0, 0, 3, 4]},
        "broken": {"pivot": [0, 0]}
    }})");
    SpriteLibrary library(dir.string());
    EXPECT_TRUE(library.Has("road"));
    EXPECT_FALSE(library.Has("broken"));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"road", "road_left"}));

    const auto road = library.Get("road");
    EXPECT_EQ(road->name, "road");
    // The entry gives no "rect", so the sprite covers the whole 6 x 4 image.
    EXPECT_EQ(road->rect, (RectI{0, 0, 6, 4}));
    EXPECT_EQ(road->pixelsPerUnit, 48);
    EXPECT_EQ(road->pivotY, 0);
    EXPECT_EQ((std::vector<int>(road->border, road->border + 4)), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(road->Sliced());
    EXPECT_EQ(road->image->PixelAt(5, 3), (Color{0, 1, 0, 1}));

    const auto left = library.Get("road_left");
    EXPECT_EQ(left->rect, (RectI{0, 0, 3, 4}));
    EXPECT_EQ(left->image, road->image) << "one file, one image";
    EXPECT_EQ(library.Get("road"), road) << "loaded once";
    EXPECT_EQ(Log::Count(LogLevel::Warning, "broken"), 1) << "an entry without a file is reported";
}

TEST_F(SpriteLibraryTest, MissingSpritesArePlaceholdersWarnedOnce) {
    // No "sprites" wrapper here: entries at the top level are accepted as well.
    WriteManifest(
        R"({"ghost": {"file": "ghost.png", "pixelsPerUnit": 64}, "road": {"file": "road.png"}})");
    SpriteLibrary library(dir.string());
    // "ghost" is listed but its file does not exist; "nowhere" is not listed at all.
    for (const char* name : {"ghost", "nowhere"}) {
        const auto first = library.Get(name);
        const auto again = library.Get(name);
        ASSERT_TRUE(first && first->image);
        EXPECT_EQ(first, again);
        EXPECT_EQ(first->name, name);
        EXPECT_EQ(first->image->PixelAt(0, 0), (Color{1, 0, 1, 1})) << "magenta checker";
        EXPECT_EQ(Log::Count(LogLevel::Warning, name), 1) << name;
    }
    EXPECT_EQ(library.Get("ghost")->pixelsPerUnit, 64) << "keeps the manifest's density";
    EXPECT_EQ(library.Get("road")->rect.w, 6);

    SpriteLibrary noManifest((dir / "absent").string());
    EXPECT_EQ(noManifest.Get("road")->image->PixelAt(0, 0), (Color{1, 0, 1, 1}));
    WriteManifest("{ not json");
    SpriteLibrary badManifest(dir.string());
    EXPECT_FALSE(badManifest.Has("road"));
    EXPECT_EQ(Log::Count(LogLevel::Warning, "not a JSON object"), 1);
}

TEST(Sprite, PixelsToUnitsPutsThePivotAtTheOrigin) {
    Sprite s;
    s.rect = {0, 0, 200, 100};
    s.pixelsPerUnit = 100;
    s.pivotX = 0.25f;
    s.pivotY = 0;
    const Affine2 m = s.PixelsToUnits();
    // Pixel rows run downwards, so the pivot is pixel (0.25 * 200, 100) = (50, 100). Pixel (0, 0)
    // then lies (0 - 50) / 100 = -0.5 across and (100 - 0) / 100 = 1 up.
    EXPECT_EQ(m.Apply({50, 100}), (Vec2{0, 0})) << "pivot: a quarter across, at the bottom";
    EXPECT_EQ(m.Apply({0, 0}), (Vec2{-0.5f, 1})) << "top-left corner, y up";
    EXPECT_EQ(s.UnitWidth(), 2);
}

}  // namespace
