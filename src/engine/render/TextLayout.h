#pragma once
// Text laid out in a box once and drawn any number of times. Compute it again only when the
// text, style or box changes; recomputing reuses its storage, so it does not allocate once warm.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "engine/render/RichText.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // em size, pixels
    Color color;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;      // break lines at spaces (or inside a word too long for a line)
    bool richText = true;  // parse tags (see RichText.h)
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;  // multiplies the distance between baselines
};

class TextLayout {
public:
    // Lays `text` (UTF-8, '\n' breaks lines, U+00A0 is a space no line ends at) out in a box of
    // `width` x `height` pixels whose top-left corner is the layout's origin. Text that does not
    // fit overflows the box: alignment still applies, nothing is cut.
    void Compute(std::shared_ptr<Font> font, std::string_view text, const TextStyle& style,
                 float width, float height);

    // The area the lines take, relative to the box's top-left corner.
    const RectF& Bounds() const { return bounds_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return glyphs_.empty(); }

    // Draws with the box's top-left corner at (x, y), rounded to whole pixels. `tint` and
    // `opacity` multiply the laid-out colours. Text drawn untinted more than once is kept as a
    // picture of its glyphs and copied, where that gives the same pixels (no two glyphs touch).
    void Draw(Framebuffer& frame, float x, float y, Color tint = Color::White(),
              float opacity = 1) const;

private:
    struct Placed {
        const Glyph* glyph;
        float pen;             // pen position along the line before alignment
        int x, y;              // bitmap top-left in the box, set when lines are placed
        uint32_t color;        // premultiplied
        float ascent, height;  // of its size: line metrics come from the tallest glyph
        bool space;
    };
    struct Line {
        size_t first, count;
        float width, ascent, height;
    };
    void FinishLine(size_t first, size_t end, float fallbackAscent, float fallbackHeight);
    // The glyphs blended into picture_, false when two of them cover one pixel or it is too big.
    bool MakePicture() const;

    std::shared_ptr<Font> font_;
    std::vector<TextRun> runs_;
    std::vector<Placed> glyphs_;
    std::vector<Line> lines_;
    RectF bounds_;
    // The glyphs at their colours, its top-left corner at pictureX_, pictureY_ in the box.
    mutable Image picture_{0, 0};
    mutable int pictureX_ = 0, pictureY_ = 0;
    enum class PictureState { NotYet, Made, Unfit };
    mutable PictureState pictureState_ = PictureState::NotYet;
    mutable int untintedDraws_ = 0;  // since the layout was computed
};

}  // namespace engine
