#include "engine/render/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/render/Pixel.h"
#include "engine/render/Resample.h"

namespace engine {
namespace {

using pixel::BlendInto;
using pixel::Modulate;

constexpr float kSpanLimit = 1 << 24;

int CeilClamped(float t) {
    return static_cast<int>(std::ceil(std::clamp(t, -kSpanLimit, kSpanLimit)));
}
int FloorClamped(float t) {
    return static_cast<int>(std::floor(std::clamp(t, -kSpanLimit, kSpanLimit)));
}

bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Narrows [x0, x1) to the integers x with lo <= base + slope * x < hi.
void Narrow(float base, float slope, float lo, float hi, int& x0, int& x1) {
    if (slope == 0) {
        if (!(base >= lo && base < hi)) x1 = x0;
        return;
    }
    const float tLo = (lo - base) / slope, tHi = (hi - base) / slope;
    if (slope > 0) {
        x0 = std::max(x0, CeilClamped(tLo));
        x1 = std::min(x1, CeilClamped(tHi));
    } else {
        x0 = std::max(x0, FloorClamped(tHi) + 1);
        x1 = std::min(x1, FloorClamped(tLo) + 1);
    }
}

// A shape to fill: the local rectangle `local`, mapped to the screen by `toScreen`.
struct Quad {
    Affine2 toScreen;
    Affine2 toLocal;
    RectF local;
};

// Calls span(y, x0, x1) for every row of the clip that the quad covers, [x0, x1) non-empty. Local
// coordinates of pixel centres are computed the same way for every quad sharing `toLocal`, so
// quads that share an edge in local space split the pixels along it exactly.
template <class SpanFn>
void ForEachSpan(const RectI& clip, const Quad& q, SpanFn&& span) {
    if (q.local.w <= 0 || q.local.h <= 0 || clip.Empty()) return;
    const RectF& r = q.local;
    const std::array<Vec2, 4> corners = {
        q.toScreen.Apply({r.x, r.y}), q.toScreen.Apply({r.Right(), r.y}),
        q.toScreen.Apply({r.x, r.Bottom()}), q.toScreen.Apply({r.Right(), r.Bottom()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int rowBegin = std::max(clip.y, FloorClamped(minY));
    const int rowEnd = std::min(clip.Bottom(), CeilClamped(maxY) + 1);
    const int colBegin = std::max(clip.x, FloorClamped(minX));
    const int colEnd = std::min(clip.Right(), CeilClamped(maxX) + 1);
    const Affine2& m = q.toLocal;
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float cy = y + 0.5f;
        const float u0 = m.a * 0.5f + m.c * cy + m.tx;
        const float v0 = m.b * 0.5f + m.d * cy + m.ty;
        int x0 = colBegin, x1 = colEnd;
        Narrow(u0, m.a, r.x, r.Right(), x0, x1);
        Narrow(v0, m.b, r.y, r.Bottom(), x0, x1);
        if (x0 < x1) span(y, x0, x1);
    }
}

std::optional<Quad> MakeQuad(const Affine2& toScreen, RectF local) {
    if (!Finite(toScreen)) return std::nullopt;
    const auto inverse = toScreen.Inverse();
    if (!inverse || !Finite(*inverse)) return std::nullopt;
    return Quad{toScreen, *inverse, local};
}

// Fixed-point 16.16 sample positions along one span, and the texels they may read.
struct SampleWalk {
    int32_t fu, fv, du, dv;
    int minX, maxX, minY, maxY;
};

int64_t FloorDiv(int64_t n, int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}

// Narrows [first, last) to the steps i with low <= f + i * d <= high.
void Within(int32_t f, int32_t d, int64_t low, int64_t high, int& first, int& last) {
    int64_t a = first, b = static_cast<int64_t>(last) - 1;
    if (d > 0) {
        a = std::max(a, CeilDiv(low - f, d));
        b = std::min(b, FloorDiv(high - f, d));
    } else if (d < 0) {
        a = std::max(a, CeilDiv(f - high, -static_cast<int64_t>(d)));
        b = std::min(b, FloorDiv(f - low, -static_cast<int64_t>(d)));
    } else if (f < low || f > high) {
        b = a - 1;
    }
    first = static_cast<int>(std::clamp<int64_t>(a, first, last));
    last = static_cast<int>(std::clamp<int64_t>(b + 1, first, last));
}

// Narrows [first, last) to the steps whose two neighbouring texels, (f + i * d) >> 16 and one
// more, both lie in [lo, hi]: there the samples need no clamping.
void Inside(int32_t f, int32_t d, int lo, int hi, int& first, int& last) {
    Within(f, d, static_cast<int64_t>(lo) << 16, (static_cast<int64_t>(hi) << 16) - 1, first, last);
}

// One span of bilinear samples. Everything arrives by value: the destination is uint32_t, which
// may alias any int the loop would otherwise re-read from memory after every store.
template <bool kModulate, bool kRowConstant, bool kClamp>
void SampleRun(uint32_t* dst, int begin, int end, const uint32_t* pixels, int stride, SampleWalk w,
               Modulate mod) {
    int32_t fu = w.fu + begin * w.du, fv = w.fv + begin * w.dv;
    const uint32_t* rowA = nullptr;
    const uint32_t* rowB = nullptr;
    uint32_t fy = 0;
    auto rows = [&](int32_t v) {
        int iy = v >> 16, iy1 = iy + 1;
        if constexpr (kClamp || kRowConstant) {
            iy = std::clamp(iy, w.minY, w.maxY);
            iy1 = std::clamp(iy1, w.minY, w.maxY);
        }
        rowA = pixels + static_cast<ptrdiff_t>(iy) * stride;
        rowB = pixels + static_cast<ptrdiff_t>(iy1) * stride;
        fy = (v >> 8) & 0xff;
    };
    if constexpr (kRowConstant) rows(fv);
    for (int i = begin; i < end; ++i, fu += w.du) {
        if constexpr (!kRowConstant) {
            rows(fv);
            fv += w.dv;
        }
        int xa = fu >> 16, xb = xa + 1;
        if constexpr (kClamp) {
            xa = std::clamp(xa, w.minX, w.maxX);
            xb = std::clamp(xb, w.minX, w.maxX);
        }
        uint32_t p = pixel::Bilinear(rowA[xa], rowA[xb], rowB[xa], rowB[xb], (fu >> 8) & 0xff, fy);
        if constexpr (kModulate) p = mod.Apply(p);
        BlendInto(dst[i], p);
    }
}

template <bool kModulate, bool kRowConstant>
void SampleRow(uint32_t* dst, int count, const Image& image, SampleWalk w, Modulate mod) {
    int begin = 0, end = count;
    if constexpr (kRowConstant) {
        // Only samples that can reach a visible texel of the two source rows.
        const int ya = std::clamp(w.fv >> 16, w.minY, w.maxY);
        const int yb = std::clamp((w.fv >> 16) + 1, w.minY, w.maxY);
        Image::Span a = image.Visible(ya), b = image.Visible(yb);
        if (a.begin == a.end) a = b;
        if (b.begin == b.end) b = a;
        const int lo = std::max(std::min(a.begin, b.begin), w.minX);
        const int hi = std::min(std::max(a.end, b.end), w.maxX + 1);
        if (lo >= hi) return;
        constexpr int64_t kFar = int64_t(1) << 40;
        Within(w.fu, w.du, lo > w.minX ? (static_cast<int64_t>(lo) - 1) << 16 : -kFar,
               hi <= w.maxX ? (static_cast<int64_t>(hi) << 16) - 1 : kFar, begin, end);
        if (begin >= end) return;
    }
    int first = begin, last = end;
    Inside(w.fu, w.du, w.minX, w.maxX, first, last);
    if (!kRowConstant) Inside(w.fv, w.dv, w.minY, w.maxY, first, last);
    if (first >= last) first = last = end;
    const uint32_t* pixels = image.Row(0);
    const int stride = image.Width();
    SampleRun<kModulate, kRowConstant, true>(dst, begin, first, pixels, stride, w, mod);
    SampleRun<kModulate, kRowConstant, false>(dst, first, last, pixels, stride, w, mod);
    SampleRun<kModulate, kRowConstant, true>(dst, last, end, pixels, stride, w, mod);
}

// Samples `image` bilinearly inside `bounds` (the texels that may be read) along each span of
// `dest` (a Framebuffer or an Image) within `clip`. `toSource` maps dest pixels to image pixels.
template <bool kModulate, bool kRowConstant, class Dest>
void SampleSpans(Dest& dest, const RectI& clip, const Image& image, const RectI& bounds,
                 const Quad& q, const Affine2& toSource, const Modulate& mod) {
    const int minX = bounds.x, maxX = bounds.Right() - 1;
    const int minY = bounds.y, maxY = bounds.Bottom() - 1;
    const int32_t du = static_cast<int32_t>(std::lround(toSource.a * 65536.0f));
    const int32_t dv = static_cast<int32_t>(std::lround(toSource.b * 65536.0f));
    ForEachSpan(clip, q, [&](int y, int x0, int x1) {
        // Texel centres sit at +0.5, so the sample point is the mapped centre minus half a texel.
        const Vec2 s = toSource.Apply({x0 + 0.5f, y + 0.5f});
        const SampleWalk walk{static_cast<int32_t>(std::lround((s.x - 0.5f) * 65536.0f)),
                              static_cast<int32_t>(std::lround((s.y - 0.5f) * 65536.0f)),
                              du,
                              dv,
                              minX,
                              maxX,
                              minY,
                              maxY};
        SampleRow<kModulate, kRowConstant>(dest.Row(y) + x0, x1 - x0, image, walk, mod);
    });
}

template <class Dest>
void SamplePatch(Dest& dest, const RectI& clip, const Image& image, const RectI& bounds,
                 const Quad& q, const Affine2& localToSource, const Modulate& mod) {
    const Affine2 toSource = localToSource * q.toLocal;
    const bool rowConstant = std::fabs(toSource.b) < 1e-7f;
    if (mod.identity) {
        rowConstant ? SampleSpans<false, true>(dest, clip, image, bounds, q, toSource, mod)
                    : SampleSpans<false, false>(dest, clip, image, bounds, q, toSource, mod);
    } else {
        rowConstant ? SampleSpans<true, true>(dest, clip, image, bounds, q, toSource, mod)
                    : SampleSpans<true, false>(dest, clip, image, bounds, q, toSource, mod);
    }
}

// A resized copy being made (Image::Scaled, Image::Sliced): the image is new and transparent, so
// unturned, untinted samples are written by the resampler instead of blended.
struct FreshImage {
    Image& image;
    // Where the image lies in the whole copy when it holds only part of it (ScaledBand; those
    // are never tinted or turned).
    int left = 0, top = 0;
};

void SamplePatch(FreshImage& dest, const RectI& clip, const Image& image, const RectI& bounds,
                 const Quad& q, const Affine2& localToSource, const Modulate& mod) {
    const Affine2 toSource = localToSource * q.toLocal;
    if (!mod.identity || std::fabs(toSource.b) >= 1e-7f) {
        SamplePatch(dest.image, clip, image, bounds, q, localToSource, mod);
        return;
    }
    // The same sample positions as SampleSpans.
    const int minY = bounds.y, maxY = bounds.Bottom() - 1;
    const int32_t du = static_cast<int32_t>(std::lround(toSource.a * 65536.0f));
    const uint32_t* pixels = image.Row(0);
    ForEachSpan(clip, q, [&](int y, int x0, int x1) {
        const Vec2 s = toSource.Apply({x0 + 0.5f, y + 0.5f});
        const int32_t fu = static_cast<int32_t>(std::lround((s.x - 0.5f) * 65536.0f));
        const int32_t fv = static_cast<int32_t>(std::lround((s.y - 0.5f) * 65536.0f));
        const ptrdiff_t above = std::clamp(fv >> 16, minY, maxY);
        const ptrdiff_t below = std::clamp((fv >> 16) + 1, minY, maxY);
        resample::Row(dest.image.Row(y - dest.top) + (x0 - dest.left), x1 - x0,
                      pixels + above * image.Width(), pixels + below * image.Width(),
                      (fv >> 8) & 0xff, fu, du, bounds.x, bounds.Right() - 1);
    });
}

constexpr int64_t kRepeatsFromPixels = 1 << 20;

// Texel-for-texel copy of `source` with its top-left corner at (dx, dy).
template <bool kModulate>
void CopyExact(Framebuffer& frame, const Image& image, const RectI& source, int dx, int dy,
               const Modulate& mod) {
    RectI target = RectI{dx, dy, source.w, source.h}.Intersect(frame.Clip());
    if (target.Empty()) return;
    int sy = source.y + target.y - dy;
    // A picture this big does not stay in the cache from one frame to the next: reading its
    // repeated parts from one place keeps far less of it in play.
    const bool repeats = !kModulate &&
                         int64_t(image.Width()) * image.Height() >= kRepeatsFromPixels &&
                         image.Repeats();
    if (!kModulate && !repeats && target.w == frame.Width() && target.w == image.Width()) {
        // As wide as the frame (a road): rows lie end to end in both, so the leading rows that
        // are opaque all across are one block, whose copy is faster than row by row.
        const std::span<const Image::Span> opaque = image.OpaqueRows();
        int n = 0;
        while (n < target.h && opaque[size_t(sy + n)].begin == 0 &&
               opaque[size_t(sy + n)].end == target.w)
            ++n;
        std::memcpy(frame.Row(target.y), image.Row(sy), size_t(n) * size_t(target.w) * 4);
        sy += n, target.y += n, target.h -= n;
        if (target.h == 0) return;
    }
    // A big picture mostly of one-colour stretches (a darkness over the screen): those are
    // filled, so only the rest of its texels are read.
    if (!kModulate && int64_t(image.Width()) * image.Height() >= kRepeatsFromPixels &&
        image.FlatShare() >= 0.25f) {
        const std::span<const Image::Flat> flats = image.FlatRuns();
        const std::span<const int32_t> starts = image.FlatStarts();
        const int shift = source.x - dx;  // image column of frame column 0
        for (int r = 0; r < target.h; ++r) {
            const int iy = sy + r;
            uint32_t* dst = frame.Row(target.y + r);
            const uint32_t* src = image.Row(iy) + shift;  // indexed by frame column
            int x = target.x;
            for (int32_t k = starts[size_t(iy)]; k < starts[size_t(iy) + 1] && x < target.Right();
                 ++k) {
                const Image::Flat f = flats[size_t(k)];
                const int begin = std::max(f.begin - shift, x);
                const int end = std::min(f.end - shift, target.Right());
                if (begin >= end) continue;
                pixel::OverRun<false>(dst + x, src + x, begin - x, mod);
                if (f.color != 0) pixel::FillRun(dst + begin, end - begin, f.color);
                x = end;
            }
            pixel::OverRun<false>(dst + x, src + x, target.Right() - x, mod);
        }
        return;
    }
    pixel::SpriteRows rows{
        frame.Row(target.y),
        frame.Width(),
        image.Row(sy) + source.x - dx,
        image.Width(),
        image.VisibleRows().data() + sy,
        image.OpaqueRows().data() + sy,
        target.h,
        dx - source.x,
        target.x,
        target.Right(),
    };
    if (repeats) {
        rows.runs = image.RepeatedRuns().data();
        rows.runStarts = image.RunStarts().data() + sy;
        rows.top = image.Row(0) + source.x - dx;
    }
    pixel::OverRows<kModulate>(rows, mod);
}

// The nine parts of a 9-slice panel, the local rectangle (0, 0)-(width, height) mapped into
// dest by `localToDest`; insets scale by scaleX and scaleY.
template <class Dest>
void SliceInto(Dest& dest, const RectI& clip, const Image& image, const RectI& source,
               const int (&border)[4], float width, float height, const Affine2& localToDest,
               const Modulate& mod, float scaleX, float scaleY) {
    const auto inverse = localToDest.Inverse();
    if (!inverse || !Finite(*inverse)) return;
    // Source insets, cut so opposite ones never cross.
    const int left = std::clamp(border[0], 0, source.w),
              right = std::clamp(border[2], 0, source.w - left);
    const int top = std::clamp(border[3], 0, source.h),
              bottom = std::clamp(border[1], 0, source.h - top);
    auto fit = [](float a, float b, float room) {
        const float sum = a + b;
        return sum > room && sum > 0 ? room / sum : 1.0f;
    };
    const float fx = fit(left * scaleX, right * scaleX, width);
    const float fy = fit(top * scaleY, bottom * scaleY, height);
    const std::array<int, 4> sx = {0, left, source.w - right, source.w};
    const std::array<int, 4> sy = {0, top, source.h - bottom, source.h};
    const std::array<float, 4> dx = {0, left * scaleX * fx, width - right * scaleX * fx, width};
    const std::array<float, 4> dy = {0, top * scaleY * fy, height - bottom * scaleY * fy, height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RectI part{source.x + sx[col], source.y + sy[row], sx[col + 1] - sx[col],
                             sy[row + 1] - sy[row]};
            const RectF local{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (part.Empty() || local.w <= 0 || local.h <= 0) continue;
            const Affine2 localToSource = Affine2::Translate(float(part.x), float(part.y)) *
                                          Affine2::Scale(part.w / local.w, part.h / local.h) *
                                          Affine2::Translate(-local.x, -local.y);
            SamplePatch(dest, clip, image, part, Quad{localToDest, *inverse, local}, localToSource,
                        mod);
        }
    }
}

}  // namespace

// Scaled copies larger than this are sampled on the fly instead of kept.
constexpr int64_t kMaxScaledPixels = 4 << 20;

namespace {

// Where an unturned draw lands: the image it copies (the image itself, or its copy resampled to
// the drawn size), that copy's rectangle and its top-left pixel on the screen.
struct Placement {
    const Image* from;
    RectI rect;
    int dx, dy;
};

std::optional<Placement> PlaceUnturned(const Image& image, RectI source, const Affine2& m,
                                       const RectI& clip) {
    const bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f &&
                             std::fabs(m.a) > 1e-6f && std::fabs(m.d) > 1e-6f;
    if (!axisAligned) return std::nullopt;
    // Whole texels to whole pixels: the pixels whose centres the image covers. A scaled,
    // mirrored or half-turned image is resampled to its drawn size first.
    const bool flipX = m.a < 0, flipY = m.d < 0;
    const int width = static_cast<int>(std::lround(source.w * std::fabs(m.a)));
    const int height = static_cast<int>(std::lround(source.h * std::fabs(m.d)));
    const float left = m.tx + (flipX ? m.a * source.w : 0);
    const float top = m.ty + (flipY ? m.d * source.h : 0);
    const int dx = CeilClamped(left - 0.5f), dy = CeilClamped(top - 0.5f);
    const bool unscaled = !flipX && !flipY && width == source.w && height == source.h &&
                          std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f;
    if (unscaled) return Placement{&image, source, dx, dy};
    if (width <= 0 || height <= 0) return std::nullopt;
    // Wholly outside the clip (such as a menu page parked beside the screen): no copy to make.
    const RectI shown = RectI{dx, dy, width, height}.Intersect(clip);
    if (shown.Empty()) return Placement{&image, {}, dx, dy};
    if (static_cast<int64_t>(width) * height > kMaxScaledPixels) {
        // Too big to keep whole: the part on the screen is, with room to move sideways.
        const RectI need{shown.x - dx, shown.y - dy, shown.w, shown.h};
        if (int64_t(need.w) * need.h * 2 > kMaxScaledPixels) return std::nullopt;
        RectI band;
        const Image& part = image.ScaledBand(source, width, height, flipX, flipY, need, band);
        return Placement{&part, RectI{0, 0, band.w, band.h}, dx + band.x, dy + band.y};
    }
    return Placement{&image.Scaled(source, width, height, flipX, flipY), RectI{0, 0, width, height},
                     dx, dy};
}

}  // namespace

void DrawImage(Framebuffer& frame, const Image& image, RectI source, const Affine2& sourceToScreen,
               Color tint, float opacity) {
    const RectI cut = source.Intersect({0, 0, image.Width(), image.Height()});
    const Modulate mod = Modulate::From(tint, opacity);
    if (cut.Empty() || mod.Invisible() || !Finite(sourceToScreen)) return;
    if (cut == source) {
        if (const auto place = PlaceUnturned(image, source, sourceToScreen, frame.Clip())) {
            mod.identity
                ? CopyExact<false>(frame, *place->from, place->rect, place->dx, place->dy, mod)
                : CopyExact<true>(frame, *place->from, place->rect, place->dx, place->dy, mod);
            return;
        }
    }
    const RectF local{float(cut.x - source.x), float(cut.y - source.y), float(cut.w), float(cut.h)};
    const auto quad = MakeQuad(sourceToScreen, local);
    if (!quad) return;
    SamplePatch(frame, frame.Clip(), image, cut, *quad,
                Affine2::Translate(float(source.x), float(source.y)), mod);
}

void CopyTurned(Framebuffer& frame, const Image& image, int quarters, int dx, int dy, Color tint) {
    const Modulate mod = Modulate::From(tint, 1);
    const int w0 = image.Width(), h0 = image.Height();
    if (mod.Invisible() || w0 == 0 || h0 == 0) return;
    quarters &= 3;
    if (quarters == 0) {
        mod.identity ? CopyExact<false>(frame, image, {0, 0, w0, h0}, dx, dy, mod)
                     : CopyExact<true>(frame, image, {0, 0, w0, h0}, dx, dy, mod);
        return;
    }
    // Only the frame pixels over the picture's visible texels (a turned sprite's picture has
    // transparent corners): their bounding box, turned as the picture is.
    const std::span<const Image::Span> visible = image.VisibleRows();
    const std::span<const Image::Span> columns =
        quarters == 2 ? std::span<const Image::Span>{} : image.VisibleColumns();
    int vx0 = w0, vx1 = 0, vy0 = h0, vy1 = 0;
    for (int row = 0; row < h0; ++row) {
        const Image::Span v = visible[static_cast<size_t>(row)];
        if (v.begin >= v.end) continue;
        vx0 = std::min(vx0, v.begin), vx1 = std::max(vx1, v.end);
        vy0 = std::min(vy0, row), vy1 = row + 1;
    }
    if (vx0 >= vx1) return;
    const RectI shown = quarters == 1   ? RectI{h0 - vy1, vx0, vy1 - vy0, vx1 - vx0}
                        : quarters == 2 ? RectI{w0 - vx1, h0 - vy1, vx1 - vx0, vy1 - vy0}
                                        : RectI{vy0, w0 - vx1, vy1 - vy0, vx1 - vx0};
    const RectI target =
        RectI{dx + shown.x, dy + shown.y, shown.w, shown.h}.Intersect(frame.Clip());
    const uint32_t* pixels = image.Row(0);
    const ptrdiff_t stride = w0;
    // Turned rows are gathered a piece at a time, then blended like any other run. A quarter
    // turn reads columns: four neighbouring rows of the frame take four neighbouring texels of
    // each source row, so they are gathered together.
    constexpr int kPiece = 128;
    uint32_t pieces[4][kPiece];
    auto blend = [&](int y, int x, const uint32_t* piece, int n) {
        mod.identity ? pixel::OverRun<false>(frame.Row(y) + x, piece, n, mod)
                     : pixel::OverRun<true>(frame.Row(y) + x, piece, n, mod);
    };
    for (int y = target.y; y < target.Bottom();) {
        const int j = y - dy;
        const bool four = quarters != 2 && y + 4 <= target.Bottom();
        int xBegin = target.x, xEnd = target.Right();
        if (quarters == 2) {
            // A half-turned row is one picture row backwards: just its visible texels.
            const Image::Span v = visible[static_cast<size_t>(h0 - 1 - j)];
            xBegin = std::max(xBegin, dx + w0 - v.end);
            xEnd = std::min(xEnd, dx + w0 - v.begin);
        } else {
            // A quarter-turned row is a picture column: just the visible texels of the columns
            // gathered together (a round glow's corners are a good share of its box).
            int lo = h0, hi = 0;
            for (int r = 0; r < (four ? 4 : 1); ++r) {
                const Image::Span c =
                    columns[static_cast<size_t>(quarters == 1 ? j + r : w0 - 1 - j - r)];
                if (c.begin < c.end) lo = std::min(lo, c.begin), hi = std::max(hi, c.end);
            }
            if (lo >= hi) {
                y += four ? 4 : 1;
                continue;
            }
            xBegin = std::max(xBegin, quarters == 1 ? dx + h0 - hi : dx + lo);
            xEnd = std::min(xEnd, quarters == 1 ? dx + h0 - lo : dx + hi);
        }
        for (int x = xBegin; x < xEnd; x += kPiece) {
            const int n = std::min(kPiece, xEnd - x), i = x - dx;
            if (four) {
                // Quarter 1: source row h0 - 1 - i, columns j to j + 3, in frame-row order;
                // quarter 3: source row i, columns w0 - 4 - j to w0 - 1 - j, in reverse.
                const bool one = quarters == 1;
                ptrdiff_t at = one ? (h0 - 1 - i) * stride + j : i * stride + (w0 - 4 - j);
                const ptrdiff_t step = one ? -stride : stride;
                int k = 0;
#if VORNIX_PIXEL_SIMD
                // Four texels of four source rows at a time, transposed into four frame rows.
                for (; k + 4 <= n; k += 4, at += 4 * step) {
                    __m128i v[4];
                    for (int r = 0; r < 4; ++r) v[r] = pixel::simd::Load(pixels + at + r * step);
                    const __m128i ab0 = _mm_unpacklo_epi32(v[0], v[1]);
                    const __m128i ab1 = _mm_unpackhi_epi32(v[0], v[1]);
                    const __m128i cd0 = _mm_unpacklo_epi32(v[2], v[3]);
                    const __m128i cd1 = _mm_unpackhi_epi32(v[2], v[3]);
                    const __m128i lanes[4] = {
                        _mm_unpacklo_epi64(ab0, cd0), _mm_unpackhi_epi64(ab0, cd0),
                        _mm_unpacklo_epi64(ab1, cd1), _mm_unpackhi_epi64(ab1, cd1)};
                    for (int r = 0; r < 4; ++r)
                        pixel::simd::Store(pieces[r] + k, lanes[one ? r : 3 - r]);
                }
#endif
                for (; k < n; ++k, at += step) {
                    const uint32_t* t = pixels + at;
                    for (int r = 0; r < 4; ++r) pieces[r][k] = t[one ? r : 3 - r];
                }
                for (int r = 0; r < 4; ++r) blend(y + r, x, pieces[r], n);
                continue;
            }
            if (quarters == 2) {
                // A half turn reads a row backwards.
                const uint32_t* row = pixels + (h0 - 1 - j) * stride + (w0 - 1 - i);
                int k = 0;
#if VORNIX_PIXEL_SIMD
                for (; k + 4 <= n; k += 4)
                    pixel::simd::Store(pieces[0] + k,
                                       _mm_shuffle_epi32(pixel::simd::Load(row - k - 3), 0x1b));
#endif
                for (; k < n; ++k) pieces[0][k] = row[-k];
                blend(y, x, pieces[0], n);
                continue;
            }
            const bool one = quarters == 1;
            ptrdiff_t at = one ? (h0 - 1 - i) * stride + j : i * stride + (w0 - 1 - j);
            const ptrdiff_t step = one ? -stride : stride;
            for (int k = 0; k < n; ++k, at += step) pieces[0][k] = pixels[at];
            blend(y, x, pieces[0], n);
        }
        y += four ? 4 : 1;
    }
}

void BlendOnto(Image& target, const Image& image, RectI source, Color tint) {
    const Modulate mod = Modulate::From(tint, 1);
    source = source.Intersect({0, 0, image.Width(), image.Height()});
    const int w = std::min(source.w, target.Width()), h = std::min(source.h, target.Height());
    if (mod.Invisible() || w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = image.Row(source.y + y) + source.x;
        mod.identity ? pixel::BlendRun<false>(target.Row(y), src, w, mod)
                     : pixel::BlendRun<true>(target.Row(y), src, w, mod);
    }
}

void Resample(Image& target, const Image& image, RectI source, const Affine2& sourceToTarget) {
    const RectI cut = source.Intersect({0, 0, image.Width(), image.Height()});
    if (cut.Empty() || !Finite(sourceToTarget)) return;
    const RectF local{float(cut.x - source.x), float(cut.y - source.y), float(cut.w), float(cut.h)};
    if (const auto quad = MakeQuad(sourceToTarget, local))
        SamplePatch(target, RectI{0, 0, target.Width(), target.Height()}, image, cut, *quad,
                    Affine2::Translate(float(source.x), float(source.y)), Modulate{});
}

void MarkOpaqueRows(const Framebuffer& frame, const Image& image, RectI source,
                    const Affine2& sourceToScreen, Color tint, float opacity,
                    std::span<uint8_t> rows) {
    const RectI cut = source.Intersect({0, 0, image.Width(), image.Height()});
    if (cut != source || cut.Empty() || !Finite(sourceToScreen)) return;
    if (Modulate::From(tint, opacity).a != 256) return;
    // Only a draw as wide as the frame can fill a row; test that before any resampling.
    const Affine2& m = sourceToScreen;
    const float x0 = m.tx, x1 = m.tx + m.a * source.w;
    if (std::min(x0, x1) > 0.5f || std::max(x0, x1) < frame.Width() - 0.5f) return;
    const auto place = PlaceUnturned(image, source, sourceToScreen, frame.Clip());
    if (!place || place->dx > 0 || place->dx + place->rect.w < frame.Width()) return;
    const int first = place->rect.x - place->dx, last = first + frame.Width();
    const int y0 = std::max(0, place->dy);
    const int y1 =
        std::min({frame.Height(), place->dy + place->rect.h, static_cast<int>(rows.size())});
    const std::span<const Image::Span> opaqueRows = place->from->OpaqueRows();
    for (int y = y0; y < y1; ++y) {
        const Image::Span opaque = opaqueRows[static_cast<size_t>(place->rect.y + y - place->dy)];
        if (opaque.begin <= first && opaque.end >= last) rows[static_cast<size_t>(y)] = 1;
    }
}

void DrawSliced(Framebuffer& frame, const Image& image, RectI source,
                std::span<const int, 4> border, float width, float height,
                const Affine2& localToScreen, Color tint, float opacity, float borderScale) {
    source = source.Intersect({0, 0, image.Width(), image.Height()});
    const Modulate mod = Modulate::From(tint, opacity);
    if (source.Empty() || mod.Invisible() || !(width > 0) || !(height > 0)) return;
    if (!Finite(localToScreen)) return;
    const int insets[4] = {border[0], border[1], border[2], border[3]};
    const Affine2& m = localToScreen;
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        // Unturned: the panel is built at its pixel size once and copied onto whole pixels.
        const int w = static_cast<int>(std::lround(width * m.a));
        const int h = static_cast<int>(std::lround(height * m.d));
        if (w <= 0 || h <= 0) return;
        if (static_cast<int64_t>(w) * h <= kMaxScaledPixels) {
            const int dx = CeilClamped(m.tx - 0.5f), dy = CeilClamped(m.ty - 0.5f);
            if (RectI{dx, dy, w, h}.Intersect(frame.Clip()).Empty()) return;
            const Image& panel =
                image.Sliced(source, insets, w, h, borderScale * m.a, borderScale * m.d);
            mod.identity ? CopyExact<false>(frame, panel, {0, 0, w, h}, dx, dy, mod)
                         : CopyExact<true>(frame, panel, {0, 0, w, h}, dx, dy, mod);
            return;
        }
    }
    SliceInto(frame, frame.Clip(), image, source, insets, width, height, localToScreen, mod,
              borderScale, borderScale);
}

void FillRect(Framebuffer& frame, RectF rect, Color color) {
    const uint32_t c = pixel::FromColor(color);
    if (pixel::A(c) == 0) return;
    // Pixel centres inside [x, x + w): the same rule as the general path.
    const int x0 = std::max(frame.Clip().x, CeilClamped(rect.x - 0.5f));
    const int x1 = std::min(frame.Clip().Right(), CeilClamped(rect.Right() - 0.5f));
    const int y0 = std::max(frame.Clip().y, CeilClamped(rect.y - 0.5f));
    const int y1 = std::min(frame.Clip().Bottom(), CeilClamped(rect.Bottom() - 0.5f));
    for (int y = y0; y < y1 && x0 < x1; ++y) pixel::FillRun(frame.Row(y) + x0, x1 - x0, c);
}

void FillRect(Framebuffer& frame, float width, float height, const Affine2& localToScreen,
              Color color) {
    const uint32_t c = pixel::FromColor(color);
    if (pixel::A(c) == 0) return;
    const auto quad = MakeQuad(localToScreen, {0, 0, width, height});
    if (!quad) return;
    ForEachSpan(frame.Clip(), *quad,
                [&](int y, int x0, int x1) { pixel::FillRun(frame.Row(y) + x0, x1 - x0, c); });
}

void FillGradient(Framebuffer& frame, float width, float height, const Affine2& localToScreen,
                  Color from, Color to, Gradient kind) {
    const auto quad = MakeQuad(localToScreen, {0, 0, width, height});
    if (!quad) return;
    // 256 steps are finer than 8-bit channels can show.
    std::array<uint32_t, 256> ramp;
    const uint32_t p0 = pixel::FromColor(from), p1 = pixel::FromColor(to);
    for (uint32_t i = 0; i < ramp.size(); ++i) ramp[i] = pixel::Lerp256(p0, p1, i * 256 / 255);
    const Affine2& m = quad->toLocal;
    const float su = 1.0f / width, sv = 1.0f / height;
    ForEachSpan(frame.Clip(), *quad, [&](int y, int x0, int x1) {
        uint32_t* dst = frame.Row(y);
        Vec2 p = m.Apply({x0 + 0.5f, y + 0.5f});
        for (int x = x0; x < x1; ++x, p.x += m.a, p.y += m.b) {
            float t;
            if (kind == Gradient::Horizontal) {
                t = p.x * su;
            } else if (kind == Gradient::Vertical) {
                t = p.y * sv;
            } else {
                const float ex = p.x * su * 2 - 1, ey = p.y * sv * 2 - 1;
                const float r2 = ex * ex + ey * ey;
                if (r2 > 1) continue;
                t = std::sqrt(r2);
            }
            BlendInto(dst[x], ramp[static_cast<size_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f)]);
        }
    });
}

// Defined here, beside the sampler they use.
const Image& Image::Scaled(RectI source, int width, int height, bool flipX, bool flipY) const {
    ScaledCache::Key key{source, width, height};
    key.flipX = flipX, key.flipY = flipY;
    const auto [out, cached] = CachedCopy(key);
    if (!cached) {
        const float sx = float(width) / float(source.w), sy = float(height) / float(source.h);
        const Affine2 toOut =
            Affine2::Translate(flipX ? float(width) : 0, flipY ? float(height) : 0) *
            Affine2::Scale(flipX ? -sx : sx, flipY ? -sy : sy);
        if (const auto quad = MakeQuad(toOut, {0, 0, float(source.w), float(source.h)})) {
            FreshImage fresh{*out};
            SamplePatch(fresh, RectI{0, 0, width, height}, *this, source, *quad,
                        Affine2::Translate(float(source.x), float(source.y)), Modulate{});
        }
    }
    return *out;
}

const Image& Image::ScaledBand(RectI source, int width, int height, bool flipX, bool flipY,
                               RectI need, RectI& band) const {
    ScaledCache::Key key{source, width, height};
    key.flipX = flipX, key.flipY = flipY;
    ScaledCache::Slot* reuse = nullptr;
    for (ScaledCache::Slot& slot : scaled_.slots) {
        ScaledCache::Key same = slot.key;
        same.band = {};
        if (!slot.image || same != key) continue;
        const RectI held = slot.key.band;
        if (slot.revision == revision_ && need.Intersect(held) == need) {
            slot.used = ++scaled_.clock;
            band = held;
            return *slot.image;
        }
        reuse = &slot;  // the same copy elsewhere: its memory serves the new band
    }
    // The rows shown, and half as many columns again either side, centred on those shown.
    const int margin = need.w / 2;
    const int left = std::clamp(need.x - margin, 0, std::max(0, width - (need.w + 2 * margin)));
    key.band = RectI{left, need.y, std::min(width - left, need.w + 2 * margin), need.h};
    band = key.band;
    Image* out = CachedCopy(key, reuse).first;
    const float sx = float(width) / float(source.w), sy = float(height) / float(source.h);
    const Affine2 toOut = Affine2::Translate(flipX ? float(width) : 0, flipY ? float(height) : 0) *
                          Affine2::Scale(flipX ? -sx : sx, flipY ? -sy : sy);
    if (const auto quad = MakeQuad(toOut, {0, 0, float(source.w), float(source.h)})) {
        FreshImage fresh{*out, band.x, band.y};
        SamplePatch(fresh, band, *this, source, *quad,
                    Affine2::Translate(float(source.x), float(source.y)), Modulate{});
    }
    return *out;
}

const Image& Image::Sliced(RectI source, const int (&border)[4], int width, int height,
                           float scaleX, float scaleY) const {
    ScaledCache::Key key{source, width, height, {border[0], border[1], border[2], border[3]},
                         scaleX, scaleY};
    const auto [out, cached] = CachedCopy(key);
    if (!cached) {
        FreshImage fresh{*out};
        SliceInto(fresh, RectI{0, 0, width, height}, *this, source, border, float(width),
                  float(height), Affine2::Identity(), Modulate{}, scaleX, scaleY);
    }
    return *out;
}

}  // namespace engine
