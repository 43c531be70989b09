/*
 * Turns a TrueType or OpenType font held in memory into coverage bitmaps through stb_truetype, and
 * measures text by advances and kerning. Measure splits text with NextCodepoint and asks GetGlyph
 * for each character; on a miss GetGlyph rasterises it, thickens and slants it as the style asks,
 * and stores it in the Face. A font given a real bold face passes bold requests on to that font,
 * which keeps them in its own cache.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Files.h"

namespace engine {

struct Font::Face {
    // The font info keeps pointers into this buffer, so it must not change while `info` is in use.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    // GetGlyph hands out references into this map; growing an unordered_map does not move its
    // elements, so they hold as long as no entry is erased.
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Glyph indices do not depend on size or style; 0, the missing glyph, is remembered too.
    std::unordered_map<char32_t, int> indices;

    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    int Index(char32_t codepoint) {
        const auto it = indices.find(codepoint);
        if (it != indices.end()) return it->second;
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        indices.emplace(codepoint, index);
        return index;
    }
};

namespace {

constexpr float kItalicShear = 0.2f;

// Thickens strokes by `extra` pixels to the right: a max filter along each row.
void Embolden(Glyph& g, int extra) {
    // With extra = 1 a row 10, 200, 30 becomes 10, 200, 200, 30: one pixel wider, so the advance
    // grows by the same amount.
    const int w = g.width + extra;
    std::vector<uint8_t> out(static_cast<size_t>(w) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const uint8_t* src = g.coverage.data() + static_cast<size_t>(y) * g.width;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            uint8_t m = 0;
            for (int j = 0; j <= extra; ++j) {
                const int sx = x - j;
                if (sx >= 0 && sx < g.width) m = std::max(m, src[sx]);
            }
            dst[x] = m;
        }
    }
    g.coverage = std::move(out);
    g.width = w;
    g.advance += extra;
}

// Slants the glyph: rows above the baseline move right, with linear interpolation.
void Shear(Glyph& g) {
    if (g.height == 0) return;
    // Offsets are negative above the baseline. With offsetY = -10 and height 12, the top row
    // shifts by 9.5 * 0.2 = 1.9 and the bottom row by -0.3.
    auto shift = [&](int row) { return -(g.offsetY + row + 0.5f) * kItalicShear; };
    const float minShift = std::min(shift(0), shift(g.height - 1));
    // Taking the floor of the smallest shift off every row keeps the shifts below at zero or more,
    // so the cast to int rounds down; offsetX gets it back at the end. In the example base is -1
    // and the top row moves 2.9.
    const int base = static_cast<int>(std::floor(minShift));
    const int w = g.width + static_cast<int>(std::ceil(g.height * kItalicShear)) + 2;
    std::vector<uint8_t> out(static_cast<size_t>(w) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const float s = shift(y) - base;
        const int whole = static_cast<int>(s);
        const float frac = s - whole;
        const uint8_t* src = g.coverage.data() + static_cast<size_t>(y) * g.width;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int sx = x - whole;
            const float a = sx >= 0 && sx < g.width ? src[sx] : 0;
            const float b = sx - 1 >= 0 && sx - 1 < g.width ? src[sx - 1] : 0;
            dst[x] = static_cast<uint8_t>(a * (1 - frac) + b * frac + 0.5f);
        }
    }
    g.coverage = std::move(out);
    g.width = w;
    g.offsetX += base;
}

}  // namespace

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because deleting the Face needs its full type, which the header only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::string readError;
    auto bytes = Files::Read(path, &readError);
    if (!bytes) {
        if (error) *error = "cannot read font " + path + ": " + readError;
        return nullptr;
    }
    std::string fontError;
    auto font = FromBytes(std::move(*bytes), &fontError);
    if (!font && error) *error = fontError + ": " + path;
    return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> data, std::string* error) {
    auto face = std::make_unique<Face>();
    // The bytes move to their final place before stbtt_InitFont stores pointers to them.
    face->data = std::move(data);
    const int offset =
        face->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(face)));
}

int Font::PixelSize(float size) {
    // Written as a negation so that NaN also gives 1. The cap comes before rounding, so an
    // infinite size gives 4096.
    if (!(size >= 1)) return 1;
    return static_cast<int>(std::lround(std::min(size, 4096.0f)));
}

FontMetrics Font::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    const float s = face_->Scale(pixelSize);
    // The library gives the descent as a negative number below the baseline; FontMetrics wants it
    // positive.
    return {ascent * s, -descent * s, gap * s};
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, FontStyle style) {
    const bool bold = (static_cast<int>(style) & 1) != 0;
    if (bold && bold_) {
        const bool italic = (static_cast<int>(style) & 2) != 0;
        // Asks for the non-bold style, so the real bold face is not thickened a second time;
        // italic is still sheared.
        return bold_->GetGlyph(codepoint, pixelSize, MakeFontStyle(false, italic));
    }
    // The character takes bits 0 to 20, the size starts at bit 21 and the style at bit 40, so
    // sizes below 2^19 cannot run into the style.
    const uint64_t key = (static_cast<uint64_t>(codepoint) & 0x1fffff) |
                         (static_cast<uint64_t>(pixelSize) << 21) |
                         (static_cast<uint64_t>(style) << 40);
    const auto found = face_->glyphs.find(key);
    if (found != face_->glyphs.end()) return found->second;

    Glyph g;
    g.face = this;
    g.index = face_->Index(codepoint);
    g.style = style;
    const float s = face_->Scale(pixelSize);
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face_->info, g.index, &advance, &lsb);
    g.advance = advance * s;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, g.index, s, s, &x0, &y0, &x1, &y1);
    g.offsetX = x0;
    g.offsetY = y0;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    if (g.width > 0 && g.height > 0) {
        stbtt_MakeGlyphBitmap(&face_->info, g.coverage.data(), g.width, g.height, g.width, s, s,
                              g.index);
        // One pixel up to size 41, two from size 42 (42 / 28 = 1.5 rounds up). Thickening goes
        // first, as Shear sizes its output from the current width.
        if (bold) Embolden(g, std::max(1, static_cast<int>(std::lround(pixelSize / 28.0f))));
        if ((static_cast<int>(style) & 2) != 0) Shear(g);
    } else if (bold) {
        // A blank such as the space has no bitmap to thicken but must widen like its neighbours.
        g.advance += std::max(1, static_cast<int>(std::lround(pixelSize / 28.0f)));
    }
    return face_->glyphs.emplace(key, std::move(g)).first->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) {
    if (left.face != right.face || left.style != right.style || !left.face) return 0;
    const Face& face = *left.face->face_;
    return stbtt_GetGlyphKernAdvance(&face.info, left.index, right.index) * face.Scale(pixelSize);
}

Vec2 Font::Measure(std::string_view utf8, float size) {
    const int px = PixelSize(size);
    const FontMetrics m = Metrics(px);
    float widest = 0, pen = 0;
    int lines = 1;
    // Stays valid while later GetGlyph calls add to the cache. A line break resets it, so no
    // kerning crosses lines.
    const Glyph* previous = nullptr;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, at);
        if (cp == '\n') {
            widest = std::max(widest, pen);
            pen = 0;
            previous = nullptr;
            ++lines;
            continue;
        }
        const Glyph& g = GetGlyph(cp, px);
        if (previous) pen += Kerning(*previous, g, px);
        pen += g.advance;
        previous = &g;
    }
    widest = std::max(widest, pen);
    const float lineHeight = m.ascent + m.descent;
    // Empty text still counts as one line, and a trailing line break adds another.
    return {widest, lineHeight * lines + m.lineGap * (lines - 1)};
}

void Font::SetBoldFace(std::shared_ptr<Font> bold) {
    bold_ = std::move(bold);
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Index 0 is the missing glyph. The bold face is not consulted.
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

size_t Font::CachedGlyphCount() const {
    return face_->glyphs.size() + (bold_ ? bold_->CachedGlyphCount() : 0);
}

char32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // `at` must be inside the text. At least one byte is consumed whatever it holds, so a loop
    // over the text ends.
    const uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1, cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2, cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3, cp = lead & 0x07;
    } else {
        return 0xfffd;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is read next as a lead byte of its own.
        if (at >= text.size() || (byte(at) & 0xc0) != 0x80) return 0xfffd;
        // The bytes E2 82 AC build up as 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(at++) & 0x3f);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 would give 0, below the 0x80 that two bytes must reach),
    // surrogates and values past the Unicode range.
    if (cp < kMinimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0xfffd;
    return cp;
}

}  // namespace engine
