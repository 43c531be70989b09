// Rich-text parsing, UTF-8 decoding, layout and the glyph cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// Checks text handling from markup string to pixels. The parser cases turn markup into Styled
// values that can be compared and printed, and the decoder case steps through raw UTF-8 bytes. The
// TextLayoutTest cases load a font in SetUp, lay text out with it, and then read line counts,
// bounds, cached glyph counts or drawn pixels. A layout has to be computed before its bounds are
// read or it is drawn.
struct Styled {
    std::string text;
    Color color;
    float size;
    bool bold, italic;
    bool operator==(const Styled&) const = default;
};
// GoogleTest finds this operator through argument-dependent lookup when a comparison fails, so a
// mismatch prints readable runs instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Styled& r) {
    return os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b
              << "," << r.color.a << " size " << r.size << (r.bold ? " b" : "")
              << (r.italic ? " i" : "") << "}";
}

// Parses over a fixed base style of white at size 20, which is why untagged text in the tables
// carries those values. Runs come back as offsets into the text and are copied out as strings, so
// the tables can state the words themselves.
std::vector<Styled> Parse(std::string_view text, bool rich = true) {
    TextRun base;
    base.color = Color::White();
    base.size = 20;
    std::vector<TextRun> runs;
    ParseRichText(text, base, rich, runs);
    std::vector<Styled> out;
    for (const TextRun& r : runs) {
        // The end offset is one past the run's last byte. In "+<color=#FFD700>250</color>$" the
        // tag fills bytes 1 to 15, so "250" has begin 16 and end 19.
        out.push_back({std::string(text.substr(r.begin, r.end - r.begin)), r.color, r.size, r.bold,
                       r.italic});
    }
    return out;
}

TEST(RichText, SplitsRunsAndKeepsWhatIsNotATag) {
    const Color w = Color::White(), red{1, 0, 0, 1};
    // Eight hex digits carry alpha last: 80 is 128 of 255, about half opaque.
    const Color gold = *Color::FromHex("#FFD700"), half = *Color::FromHex("#00FF0080");
    struct Case {
        const char* text;
        std::vector<Styled> runs;
    };
    // Tags may close out of order: in the bold and italic case the bold ends at "y" while the
    // italic runs on through "z". A percentage scales the size in force, so 50% of 20 gives 10.
    // Rejected tags stay inside the surrounding run and do not split it.
    const Case cases[] = {
        {"", {}},
        {"LEVEL 7", {{"LEVEL 7", w, 20, false, false}}},
        {"+<color=#FFD700>250</color>$",
         {{"+", w, 20, false, false}, {"250", gold, 20, false, false}, {"$", w, 20, false, false}}},
        {"<color=red>a<color=\"#00FF0080\">b</color>c</color>",
         {{"a", red, 20, false, false},
          {"b", half, 20, false, false},
          {"c", red, 20, false, false}}},
        {"<b>x<i>y</b>z</i>",
         {{"x", w, 20, true, false}, {"y", w, 20, true, true}, {"z", w, 20, false, true}}},
        {"<size=30>A</size><size=50%>B</size>",
         {{"A", w, 30, false, false}, {"B", w, 10, false, false}}},
        // Not tags: shown as written.
        {"<06h", {{"<06h", w, 20, false, false}}},
        {"a <unknown> b", {{"a <unknown> b", w, 20, false, false}}},
        {"</b>x</color>", {{"</b>x</color>", w, 20, false, false}}},
        {"<color=nope>x", {{"<color=nope>x", w, 20, false, false}}},
        {"<size=-3>x<size=0>", {{"<size=-3>x<size=0>", w, 20, false, false}}},
        {"1 < 2 <b>3</b>", {{"1 < 2 ", w, 20, false, false}, {"3", w, 20, true, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.runs) << c.text;
    EXPECT_EQ(Parse("<b>raw</b>", false),
              (std::vector<Styled>{{"<b>raw</b>", w, 20, false, false}}));
}

TEST(RichText, DecodesUtf8) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    // The first two bytes c3 a9 give 3 * 64 + 0x29 = 0xe9. A sequence cut short or overlong yields
    // a single U+FFFD for both its bytes, not one per byte. The "a" after \xff is a separate
    // literal because a hex escape would otherwise swallow it as another digit.
    const Case cases[] = {
        {"A$", {U'A', U'$'}},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97", {0xe9, 0x20ac, 0x1f697}},
        {"\xff"
         "a",
         {0xfffd, U'a'}},
        {"\xe2\x82", {0xfffd}},
        {"\xc0\xaf", {0xfffd}},  // an overlong slash
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: NextCodepoint moves `at` forward. It must consume at
        // least one byte even from malformed input, or this would never end.
        for (size_t at = 0; at < c.text.size();) got.push_back(NextCodepoint(c.text, at));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies use the
    // font without checking it.
    void SetUp() override {
        const std::string path = render_test::FindFont(false);
        if (path.empty())
            GTEST_SKIP() << "Roboto not installed (apt-get install fonts-roboto-unhinted)";
        std::string error;
        font = Font::Load(path, &error);
        ASSERT_TRUE(font) << error;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndAligns) {
    TextLayout layout;
    TextStyle style;
    style.size = 20;
    layout.Compute(font, "Come back in 05:30:00 for your next reward", style, 120, 200);
    EXPECT_GE(layout.LineCount(), 3);
    EXPECT_LE(layout.Bounds().w, 120);
    EXPECT_EQ(layout.Bounds().y, 0);

    // A word longer than the line breaks inside itself rather than overflow.
    layout.Compute(font, "Supercalifragilistic", style, 60, 200);
    EXPECT_GE(layout.LineCount(), 3);
    EXPECT_LE(layout.Bounds().w, 60);

    // With wrapping off the box width of 10 no longer limits a line, so the bounds are expected to
    // be wider than the box.
    style.wrap = false;
    layout.Compute(font, "one two\nthree", style, 10, 200);
    EXPECT_EQ(layout.LineCount(), 2) << "only newlines break";
    EXPECT_GT(layout.Bounds().w, 10);

    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    layout.Compute(font, "12500$", style, 300, 100);
    const RectF centred = layout.Bounds();
    // The middle of the 300 x 100 box is 150, 50, whatever the text measures.
    EXPECT_NEAR(centred.x + centred.w / 2, 150, 0.5f);
    EXPECT_NEAR(centred.y + centred.h / 2, 50, 0.5f);
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Bottom;
    layout.Compute(font, "12500$", style, 300, 100);
    EXPECT_NEAR(layout.Bounds().Right(), 300, 0.01f);
    EXPECT_NEAR(layout.Bounds().Bottom(), 100, 0.01f);
    // Alignment may only move the text, so its width has to match the centred layout's.
    EXPECT_NEAR(layout.Bounds().w, centred.w, 0.01f);
}

TEST_F(TextLayoutTest, NoBreakSpacesKeepTheirWordsOnOneLine) {
    TextStyle style;
    style.size = 20;
    // Measured with plain spaces, so the check below also expects a no-break space to be about as
    // wide as a plain one.
    const float name = font->Measure("New Game +", 20).x;
    TextLayout layout;
    // Room for the name but not for the word before it too: the name moves down whole.
    layout.Compute(font, "go New\u00A0Game\u00A0+", style, name + 2, 200);
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_NEAR(layout.Bounds().w, name, 1);
    // The control case: with plain spaces "go" shares the first line with part of the name, so no
    // line holds the whole name and the widest falls short of it.
    layout.Compute(font, "go New Game +", style, name + 2, 200);
    EXPECT_LT(layout.Bounds().w, name - 1) << "plain spaces break inside the name";
}

TEST_F(TextLayoutTest, KernsAndMeasures) {
    const Vec2 pair = font->Measure("AV", 40);
    const float apart = font->Measure("A", 40).x + font->Measure("V", 40).x;
    EXPECT_LT(pair.x, apart) << "A and V tuck together";
    const Vec2 two = font->Measure("A\nV", 40);
    // The factor sits just under 2 to leave room for line spacing that is not exactly twice the
    // height of one line.
    EXPECT_GT(two.y, 1.9f * font->Measure("A", 40).y);

    TextLayout layout;
    TextStyle style;
    style.size = 40;
    style.wrap = false;
    layout.Compute(font, "AV", style, 1000, 100);
    EXPECT_NEAR(layout.Bounds().w, pair.x, 1);
    style.bold = true;
    layout.Compute(font, "AV", style, 1000, 100);
    EXPECT_GT(layout.Bounds().w, pair.x) << "synthesised bold is wider";
}

TEST_F(TextLayoutTest, RasterisesEachGlyphOnce) {
    Framebuffer frame(200, 60);
    TextLayout layout;
    TextStyle style;
    style.size = 18;
    layout.Compute(font, "Money: <b>1250$</b>", style, 200, 60);
    // Taken after Compute and before the first Draw, so it shows that laying out alone brings in
    // the glyphs and that drawing adds none.
    const size_t cached = font->CachedGlyphCount();
    for (int i = 0; i < 3; ++i) {
        layout.Compute(font, "Money: <b>1250$</b>", style, 200, 60);
        layout.Draw(frame, 0, 0);
    }
    EXPECT_EQ(font->CachedGlyphCount(), cached);
    layout.Compute(font, "<b>$0521</b> Money", style, 200, 60);
    EXPECT_EQ(font->CachedGlyphCount(), cached) << "same characters, size and style: nothing new";
    style.size = 19;
    layout.Compute(font, "Money", style, 200, 60);
    // "Money" has five different letters, hence five new entries.
    EXPECT_EQ(font->CachedGlyphCount(), cached + 5) << "a new size rasterises its own glyphs";
}

// Text drawn again is copied from a picture of its glyphs: the same pixels as drawing each glyph,
// over a busy background, cut by the clip, and for glyphs that touch (bold slanted f's) too.
TEST_F(TextLayoutTest, DrawsTheSameFromItsPicture) {
    struct Case {
        const char* text;
        bool italic;
        float x, y;
        RectI clip;
    };
    const Case cases[] = {{"12500$", false, 10.4f, 3.6f, {0, 0, 220, 70}},
                          {"<color=#ffd25a>PLAY</color> now", false, 2, 5, {30, 12, 90, 30}},
                          {"<b>ffff fj Tj LT yj</b>", true, 4, 2, {0, 0, 220, 70}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.size = 36;
        style.italic = c.italic;
        style.color = Color{0.9f, 0.95f, 1, 0.9f};
        auto background = [](Framebuffer& f) {
            // Each pixel is opaque, with a pattern in the second byte and the row number in the
            // lowest. At x 30, y 10 the sum 240 wraps at 200 to 40, giving 0xff00280a. Neighbours
            // differ, so a shifted or wrongly blended glyph shows.
            for (int y = 0; y < f.Height(); ++y)
                for (int x = 0; x < f.Width(); ++x)
                    f.Row(y)[x] = 0xff000000u | uint32_t(x * 7 + y * 3) % 200u << 8 | uint32_t(y);
        };
        Framebuffer want(220, 70), got(220, 70), scratch(220, 70);
        background(want);
        background(got);
        want.SetClip(c.clip);
        got.SetClip(c.clip);
        TextLayout fresh, again;
        fresh.Compute(font, c.text, style, 220, 70);
        again.Compute(font, c.text, style, 220, 70);
        fresh.Draw(want, c.x, c.y);
        // These draws go to a scratch frame so that the compared draw is a repeated one. They are
        // made at 0, 0, so that draw also has to cope with a new position, such as 10.4, 3.6 in
        // the first case.
        for (int i = 0; i < 3; ++i) again.Draw(scratch, 0, 0);
        again.Draw(got, c.x, c.y);
        // Compares all 15400 pixels exactly and as one range, which relies on the rows lying end
        // to end in memory.
        EXPECT_TRUE(std::equal(want.Row(0), want.Row(0) + 220 * 70, got.Row(0)));
    }
}

TEST(Font, ReportsUnreadableFiles) {
    std::string error;
    // The message has to name the path, so a failed load can be traced to its file.
    EXPECT_FALSE(Font::Load("/nonexistent/Title.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Title.ttf"), std::string::npos) << error;
    EXPECT_FALSE(
        Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, &error));
    EXPECT_NE(error.find("not a TrueType"), std::string::npos) << error;
    EXPECT_FALSE(Font::FromBytes({}, &error));
}

}  // namespace
