/*
 * Breaks styled text into lines, places every glyph on whole pixels in a box and draws the result
 * into a framebuffer. Compute comes first: it advances a pen along unaligned lines, closes each
 * through FinishLine, then turns pens into pixel positions in a second pass, since alignment needs
 * the finished widths and the total height. Draw adds an origin and blends the glyphs' coverage
 * one by one, or draws the whole text from a picture that MakePicture builds. That picture belongs
 * to one layout result, so Compute resets its state.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw.h"
#include "engine/render/Pixel.h"

namespace engine {
namespace {
constexpr char32_t kNoBreakSpace = 0xA0;
}  // namespace

// Closes glyphs [first, end) as a line. Its width is the furthest right edge of a glyph that is
// not a space, so trailing spaces don't shift centred or right-aligned text; spaces between words
// still count through the pens of later glyphs. Ascent and height are separate maxima, so one
// large run makes room for the whole line.
void TextLayout::FinishLine(size_t first, size_t end, float fallbackAscent, float fallbackHeight) {
    Line line{first, end - first, 0, 0, 0};
    for (size_t i = first; i < end; ++i) {
        const Placed& p = glyphs_[i];
        if (!p.space) line.width = std::max(line.width, p.pen + p.glyph->advance);
        line.ascent = std::max(line.ascent, p.ascent);
        line.height = std::max(line.height, p.height);
    }
    // A line without glyphs, as between two newlines, takes the base style's metrics and so keeps
    // its room.
    if (line.height == 0) line.ascent = fallbackAscent, line.height = fallbackHeight;
    lines_.push_back(line);
}

void TextLayout::Compute(std::shared_ptr<Font> font, std::string_view text, const TextStyle& style,
                         float width, float height) {
    font_ = std::move(font);
    pictureState_ = PictureState::NotYet;
    untintedDraws_ = 0;
    glyphs_.clear();
    lines_.clear();
    bounds_ = {};
    // Without a font the layout stays empty, with zero bounds, and Draw finds no glyphs.
    if (!font_) return;

    TextRun base;
    base.color = style.color;
    base.size = style.size;
    base.bold = style.bold;
    base.italic = style.italic;
    ParseRichText(text, base, style.richText, runs_);

    const int basePx = Font::PixelSize(style.size);
    const FontMetrics baseMetrics = font_->Metrics(basePx);
    const float baseAscent = baseMetrics.ascent;
    const float baseHeight = baseMetrics.ascent + baseMetrics.descent;

    size_t lineStart = 0;
    size_t breakAt = 0;  // first glyph after the line's last space; lineStart when none
    float pen = 0;
    const Glyph* previous = nullptr;
    int previousPx = 0;
    // Leaves the pen to the caller: it restarts at 0 after a newline but follows the carried word
    // after a wrap.
    auto newLine = [&](size_t end) {
        FinishLine(lineStart, end, baseAscent, baseHeight);
        lineStart = breakAt = end;
    };

    for (const TextRun& run : runs_) {
        const int px = Font::PixelSize(run.size);
        const FontMetrics m = font_->Metrics(px);
        const uint32_t color = pixel::FromColor(run.color);
        const FontStyle fontStyle = MakeFontStyle(run.bold, run.italic);
        const std::string_view part = text.substr(run.begin, run.end - run.begin);
        for (size_t at = 0; at < part.size();) {
            const char32_t cp = NextCodepoint(part, at);
            if (cp == '\r') continue;
            if (cp == '\n') {
                newLine(glyphs_.size());
                pen = 0;
                previous = nullptr;
                continue;
            }
            // A no-break space looks like a space but never ends a line.
            const char32_t shown = cp == '\t' || cp == kNoBreakSpace ? U' ' : cp;
            const Glyph& g = font_->GetGlyph(shown, px, fontStyle);
            float x = pen;
            // Kerning needs both glyphs at one pixel size, so a size change inside a line gets
            // none.
            if (previous && previousPx == px) x += Font::Kerning(*previous, g, px);
            const bool space = shown == U' ' && cp != kNoBreakSpace;
            // A space never wraps; it hangs past the edge. A line needs one glyph before it can
            // wrap, so a glyph wider than the box still gets placed. The small slack keeps float
            // rounding from breaking a line that fits exactly.
            if (style.wrap && !space && glyphs_.size() > lineStart &&
                x + g.advance > width + 0.01f) {
                // With advances of 10 and width 45, the d of "ab cd" would end at 50. breakAt is 3
                // and shift 30, so c moves to pen 0 and d to 10 on the next line.
                if (breakAt > lineStart && breakAt < glyphs_.size()) {
                    // Carry the unfinished word to the next line.
                    const float shift = glyphs_[breakAt].pen;
                    const size_t carried = breakAt;
                    newLine(carried);
                    for (size_t i = carried; i < glyphs_.size(); ++i) glyphs_[i].pen -= shift;
                    x -= shift;
                } else {
                    // Nothing to carry: either a single word fills the line and is split here, or
                    // the last glyph was a space.
                    newLine(glyphs_.size());
                    x = 0;
                }
            }
            glyphs_.push_back({&g, x, 0, 0, color, m.ascent, (m.ascent + m.descent), space});
            pen = x + g.advance;
            previous = &g;
            previousPx = px;
            if (space) breakAt = glyphs_.size();
        }
    }
    FinishLine(lineStart, glyphs_.size(), baseAscent, baseHeight);

    // Stack the lines: baselines lineSpacing * (height + gap) apart.
    const float gapRatio = baseHeight > 0 ? baseMetrics.lineGap / baseHeight : 0;
    // The last line adds only its own height. Two lines of height 20 with gap ratio 0.1 and
    // spacing 1 make 22 + 20 = 42.
    float total = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        total += i + 1 < lines_.size() ? lines_[i].height * (1 + gapRatio) * style.lineSpacing
                                       : lines_[i].height;
    }
    // Negative when middle or bottom aligned text is taller than the box, which then overflows at
    // the top.
    float top = style.vAlign == VAlign::Top      ? 0
                : style.vAlign == VAlign::Middle ? (height - total) / 2
                                                 : height - total;
    float left = width, right = 0;
    bounds_.y = top;
    bounds_.h = total;
    for (const Line& line : lines_) {
        const float offset = style.hAlign == HAlign::Left     ? 0
                             : style.hAlign == HAlign::Center ? (width - line.width) / 2
                                                              : width - line.width;
        left = std::min(left, offset);
        right = std::max(right, offset + line.width);
        const int baseline = static_cast<int>(std::lround(top + line.ascent));
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            Placed& p = glyphs_[i];
            // Each pen is rounded from its exact value, so errors don't add up along the line; the
            // baseline is rounded once per line, so its glyphs stay level.
            p.x = static_cast<int>(std::lround(offset + p.pen)) + p.glyph->offsetX;
            p.y = baseline + p.glyph->offsetY;
        }
        top += line.height * (1 + gapRatio) * style.lineSpacing;
    }
    bounds_.x = std::min(left, right);
    bounds_.w = std::max(0.0f, right - left);
}

// Renders the glyphs into one image cropped to their common box. Returns false when no glyph has
// pixels, the box exceeds 262144 pixels (512 x 512 still passes) or two glyphs touch the same
// pixel. A failure can leave the picture half filled, so only the Made state may draw it.
bool TextLayout::MakePicture() const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Placed& p : glyphs_) {
        const Glyph& g = *p.glyph;
        if (g.width == 0 || g.height == 0) continue;
        x0 = any ? std::min(x0, p.x) : p.x, y0 = any ? std::min(y0, p.y) : p.y;
        x1 = any ? std::max(x1, p.x + g.width) : p.x + g.width;
        y1 = any ? std::max(y1, p.y + g.height) : p.y + g.height;
        any = true;
    }
    // A big block of text would hold a lot of memory for a copy that saves little.
    constexpr int64_t kMostPixels = 1 << 18;
    if (!any || int64_t(x1 - x0) * (y1 - y0) > kMostPixels) return false;
    picture_ = Image(x1 - x0, y1 - y0);
    // The crop's corner relative to the layout's origin, which Draw adds back.
    pictureX_ = x0, pictureY_ = y0;
    for (const Placed& p : glyphs_) {
        const Glyph& g = *p.glyph;
        if (g.width == 0 || pixel::A(p.color) == 0) continue;
        for (int row = 0; row < g.height; ++row) {
            uint32_t* out = picture_.Row(p.y - y0 + row) + (p.x - x0);
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(row) * g.width;
            for (int i = 0; i < g.width; ++i) {
                if (cov[i] == 0) continue;
                // Blending one glyph over another here would round differently from blending
                // each over the frame in turn.
                if (out[i] != 0) return false;
                out[i] = pixel::Scale(p.color, cov[i]);
            }
        }
    }
    return true;
}

// The picture has the glyph colours baked in, so only untinted, fully opaque draws use it. The
// first such draw after Compute goes glyph by glyph and the second tries the picture; Unfit then
// stops further tries until the next Compute.
void TextLayout::Draw(Framebuffer& frame, float x, float y, Color tint, float opacity) const {
    const pixel::Modulate mod = pixel::Modulate::From(tint, opacity);
    if (mod.Invisible()) return;
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    // Text that changes every frame is drawn glyph by glyph; text that stays, from its picture.
    if (mod.identity && pictureState_ == PictureState::NotYet && ++untintedDraws_ >= 2)
        pictureState_ = MakePicture() ? PictureState::Made : PictureState::Unfit;
    if (mod.identity && pictureState_ == PictureState::Made) {
        DrawImage(frame, picture_, {0, 0, picture_.Width(), picture_.Height()},
                  Affine2::Translate(float(ox + pictureX_), float(oy + pictureY_)));
        return;
    }
    const RectI clip = frame.Clip();
    for (const Placed& p : glyphs_) {
        const Glyph& g = *p.glyph;
        if (g.width == 0) continue;
        const RectI box{ox + p.x, oy + p.y, g.width, g.height};
        const RectI target = box.Intersect(clip);
        if (target.Empty()) continue;
        const uint32_t color = mod.identity ? p.color : mod.Apply(p.color);
        if (pixel::A(color) == 0) continue;
        for (int row = target.y; row < target.Bottom(); ++row) {
            // Skips the coverage that the clip cut off: a glyph at x = -3 with the clip starting
            // at 0 begins at its fourth column.
            const uint8_t* cov =
                g.coverage.data() + static_cast<size_t>(row - box.y) * g.width + (target.x - box.x);
            pixel::CoverRun(frame.Row(row) + target.x, cov, target.w, color);
        }
    }
}

}  // namespace engine
