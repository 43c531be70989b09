#pragma once
// The raster drawing calls. All take screen pixels (origin top left, y down), draw in call order
// ("source over", premultiplied alpha) and honour the frame's clip rectangle.
//
// Coverage rule: a pixel is drawn when its centre maps inside the shape, with left and top edges
// inclusive and right and bottom edges exclusive, so shapes that share an edge never overlap.
//
// Placement and filtering: an image or 9-slice panel that is not turned (any scale, mirrored or
// half-turned is fine) lands on whole pixels: a fractional offset snaps to the nearest pixel,
// which cannot be seen at game speeds. At its own size it is copied texel for texel; at another
// size it is resampled bilinearly to that size once and the copy kept with the image, so a
// steady scene costs one copy per draw. Turned draws are sampled bilinearly on the fly. Sampling
// clamps at the source rectangle's edges, so neighbours in an atlas never bleed in.
#include <span>

#include "engine/Affine2.h"
#include "engine/Color.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace engine {

// Draws the `source` rectangle of `image`. `sourceToScreen` maps the source rectangle's own pixel
// space ((0, 0) its top-left corner, (w, h) its bottom-right) to the screen. `tint` multiplies
// every channel (straight alpha), `opacity` multiplies alpha once more. A source reaching past the
// image is cut to it.
void DrawImage(Framebuffer& frame, const Image& image, RectI source, const Affine2& sourceToScreen,
               Color tint = Color::White(), float opacity = 1);

// Copies `image` turned by `quarters` quarter turns (clockwise on the screen), its top-left
// pixel at (dx, dy), texel for texel.
void CopyTurned(Framebuffer& frame, const Image& image, int quarters, int dx, int dy,
                Color tint = Color::White());

// Blends the `source` rectangle of `image`, tinted, texel for texel over `target` from its
// top-left corner (building one image out of layers).
void BlendOnto(Image& target, const Image& image, RectI source, Color tint);

// Samples the `source` rectangle of `image` bilinearly over `target`, `sourceToTarget` mapping
// as in DrawImage (building turned copies).
void Resample(Image& target, const Image& image, RectI source, const Affine2& sourceToTarget);

// Marks in `rows` (one entry per frame row) the rows that this DrawImage would fill across the
// whole frame width with opaque pixels, so whatever lies under them need not be drawn. Marks
// nothing for turned or translucent draws.
void MarkOpaqueRows(const Framebuffer& frame, const Image& image, RectI source,
                    const Affine2& sourceToScreen, Color tint, float opacity,
                    std::span<uint8_t> rows);

// Draws `source` as a 9-slice panel filling the local rectangle (0, 0)-(width, height), y down,
// mapped to the screen by `localToScreen`. `border` holds the insets in source pixels in the
// order left, bottom, right, top (0 = no slice on that side). Corners keep their size times
// `borderScale` (local units per source pixel); edges stretch along their length, the centre
// both ways. A panel smaller than its two borders shrinks them to fit.
void DrawSliced(Framebuffer& frame, const Image& image, RectI source,
                std::span<const int, 4> border, float width, float height,
                const Affine2& localToScreen, Color tint = Color::White(), float opacity = 1,
                float borderScale = 1);

// A solid rectangle: screen-aligned, or the local rectangle (0, 0)-(width, height) mapped by
// `localToScreen` (rotated bars, fades).
void FillRect(Framebuffer& frame, RectF rect, Color color);
void FillRect(Framebuffer& frame, float width, float height, const Affine2& localToScreen,
              Color color);

enum class Gradient {
    Horizontal,  // `from` at the left edge to `to` at the right
    Vertical,    // `from` at the top to `to` at the bottom
    Radial,      // `from` at the centre to `to` on the ellipse inscribed in the rectangle;
                 // nothing outside the ellipse
};

// Fills the local rectangle (0, 0)-(width, height) mapped by `localToScreen` with a gradient,
// interpolated in premultiplied space so fading to transparent never darkens.
void FillGradient(Framebuffer& frame, float width, float height, const Affine2& localToScreen,
                  Color from, Color to, Gradient kind);

}  // namespace engine
