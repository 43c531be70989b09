#pragma once
// A TrueType / OpenType font with a glyph cache. Sizes are em sizes in pixels, rounded to whole
// pixels: each (character, size, style) is rasterised once on first use and kept for the life of
// the font, so a steady frame neither rasterises nor allocates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Synthesised styles (a font without its own bold face gets thickened strokes, italic is sheared).
enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

class Font;

struct Glyph {
    const Font* face = nullptr;  // the font that drew it (a bold face may stand in)
    int index = 0;               // glyph id within that font
    FontStyle style = FontStyle::Regular;
    float advance = 0;  // pen advance, pixels
    int offsetX = 0;    // bitmap top-left relative to the pen on the baseline
    int offsetY = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height, 0..255
};

struct FontMetrics {
    float ascent = 0;   // above the baseline, pixels
    float descent = 0;  // below the baseline, pixels (positive)
    float lineGap = 0;  // extra space between lines
};

class Font {
public:
    // Null with `error` set when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> data, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The whole-pixel size a requested size is drawn at (at least 1).
    static int PixelSize(float size);

    FontMetrics Metrics(int pixelSize) const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, FontStyle style = FontStyle::Regular);
    // Extra advance between two glyphs of the same face, size and style (usually negative).
    static float Kerning(const Glyph& left, const Glyph& right, int pixelSize);

    // Width of the widest line and total height of plain text (no tags, no wrapping).
    Vec2 Measure(std::string_view utf8, float size);

    // Draws bold text from a real bold face instead of thickening this one.
    void SetBoldFace(std::shared_ptr<Font> bold);

    size_t CachedGlyphCount() const;
    // True when the font itself has a glyph for the character (no stand-in box).
    bool HasGlyph(char32_t codepoint) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
    std::shared_ptr<Font> bold_;
};

// Decodes one UTF-8 character at `at` and moves past it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace engine
