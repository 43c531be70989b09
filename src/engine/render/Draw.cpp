#include "engine/render/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Pixel.h"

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

// Samples `image` bilinearly inside `bounds` (the texels that may be read) along each span.
// `toSource` maps screen pixels to image pixels.
template <bool kModulate, bool kRowConstant>
void SampleSpans(Framebuffer& frame, const Image& image, const RectI& bounds, const Quad& q,
                 const Affine2& toSource, const Modulate& mod) {
    const int minX = bounds.x, maxX = bounds.Right() - 1;
    const int minY = bounds.y, maxY = bounds.Bottom() - 1;
    const int32_t du = static_cast<int32_t>(std::lround(toSource.a * 65536.0f));
    const int32_t dv = static_cast<int32_t>(std::lround(toSource.b * 65536.0f));
    ForEachSpan(frame.Clip(), q, [&](int y, int x0, int x1) {
        // Texel centres sit at +0.5, so the sample point is the mapped centre minus half a texel.
        const Vec2 s = toSource.Apply({x0 + 0.5f, y + 0.5f});
        int32_t fu = static_cast<int32_t>(std::lround((s.x - 0.5f) * 65536.0f));
        int32_t fv = static_cast<int32_t>(std::lround((s.y - 0.5f) * 65536.0f));
        uint32_t* dst = frame.Row(y);
        const uint32_t* rowA = nullptr;
        const uint32_t* rowB = nullptr;
        uint32_t fy = 0;
        if constexpr (kRowConstant) {
            const int iy = fv >> 16;
            rowA = image.Row(std::clamp(iy, minY, maxY));
            rowB = image.Row(std::clamp(iy + 1, minY, maxY));
            fy = (fv >> 8) & 0xff;
        }
        for (int x = x0; x < x1; ++x, fu += du, fv += dv) {
            if constexpr (!kRowConstant) {
                const int iy = fv >> 16;
                rowA = image.Row(std::clamp(iy, minY, maxY));
                rowB = image.Row(std::clamp(iy + 1, minY, maxY));
                fy = (fv >> 8) & 0xff;
            }
            const int ix = fu >> 16;
            const int xa = std::clamp(ix, minX, maxX), xb = std::clamp(ix + 1, minX, maxX);
            const uint32_t fx = (fu >> 8) & 0xff;
            const uint32_t top = pixel::Lerp256(rowA[xa], rowA[xb], fx);
            const uint32_t bottom = pixel::Lerp256(rowB[xa], rowB[xb], fx);
            uint32_t p = pixel::Lerp256(top, bottom, fy);
            if constexpr (kModulate) p = mod.Apply(p);
            BlendInto(dst[x], p);
        }
    });
}

void SamplePatch(Framebuffer& frame, const Image& image, const RectI& bounds, const Quad& q,
                 const Affine2& localToSource, const Modulate& mod) {
    const Affine2 toSource = localToSource * q.toLocal;
    const bool rowConstant = std::fabs(toSource.b) < 1e-7f;
    if (mod.identity) {
        rowConstant ? SampleSpans<false, true>(frame, image, bounds, q, toSource, mod)
                    : SampleSpans<false, false>(frame, image, bounds, q, toSource, mod);
    } else {
        rowConstant ? SampleSpans<true, true>(frame, image, bounds, q, toSource, mod)
                    : SampleSpans<true, false>(frame, image, bounds, q, toSource, mod);
    }
}

bool NearInteger(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

// Texel-for-texel copy of `source` with its top-left corner at (dx, dy).
template <bool kModulate>
void CopyExact(Framebuffer& frame, const Image& image, const RectI& source, int dx, int dy,
               const Modulate& mod) {
    const RectI target = RectI{dx, dy, source.w, source.h}.Intersect(frame.Clip());
    for (int y = target.y; y < target.Bottom(); ++y) {
        const uint32_t* src = image.Row(source.y + y - dy) + source.x + (target.x - dx);
        uint32_t* dst = frame.Row(y) + target.x;
        for (int i = 0; i < target.w; ++i) {
            if constexpr (kModulate) {
                BlendInto(dst[i], mod.Apply(src[i]));
            } else {
                BlendInto(dst[i], src[i]);
            }
        }
    }
}

void FillSpan(uint32_t* dst, int count, uint32_t color) {
    if (pixel::A(color) == 255) {
        std::fill_n(dst, count, color);
        return;
    }
    const uint32_t keep = 255 - pixel::A(color);
    for (int i = 0; i < count; ++i) dst[i] = color + pixel::Scale(dst[i], keep);
}

}  // namespace

void DrawImage(Framebuffer& frame, const Image& image, RectI source, const Affine2& sourceToScreen,
               Color tint, float opacity) {
    const RectI cut = source.Intersect({0, 0, image.Width(), image.Height()});
    const Modulate mod = Modulate::From(tint, opacity);
    if (cut.Empty() || mod.Invisible()) return;
    const Affine2& m = sourceToScreen;
    const bool unscaled = std::fabs(m.a - 1) < 1e-6f && std::fabs(m.d - 1) < 1e-6f &&
                          std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    if (unscaled && NearInteger(m.tx) && NearInteger(m.ty)) {
        const int dx = static_cast<int>(std::lround(m.tx)) + (cut.x - source.x);
        const int dy = static_cast<int>(std::lround(m.ty)) + (cut.y - source.y);
        mod.identity ? CopyExact<false>(frame, image, cut, dx, dy, mod)
                     : CopyExact<true>(frame, image, cut, dx, dy, mod);
        return;
    }
    const RectF local{float(cut.x - source.x), float(cut.y - source.y), float(cut.w), float(cut.h)};
    const auto quad = MakeQuad(sourceToScreen, local);
    if (!quad) return;
    SamplePatch(frame, image, cut, *quad, Affine2::Translate(float(source.x), float(source.y)),
                mod);
}

void DrawSliced(Framebuffer& frame, const Image& image, RectI source,
                std::span<const int, 4> border, float width, float height,
                const Affine2& localToScreen, Color tint, float opacity, float borderScale) {
    source = source.Intersect({0, 0, image.Width(), image.Height()});
    const Modulate mod = Modulate::From(tint, opacity);
    if (source.Empty() || mod.Invisible() || !(width > 0) || !(height > 0)) return;
    const auto inverse = localToScreen.Inverse();
    if (!inverse || !Finite(localToScreen) || !Finite(*inverse)) return;

    // Source insets, cut so opposite ones never cross.
    const int left = std::clamp(border[0], 0, source.w),
              right = std::clamp(border[2], 0, source.w - left);
    const int top = std::clamp(border[3], 0, source.h),
              bottom = std::clamp(border[1], 0, source.h - top);
    auto fit = [](float a, float b, float room) {
        const float sum = a + b;
        return sum > room && sum > 0 ? room / sum : 1.0f;
    };
    const float fx = fit(left * borderScale, right * borderScale, width);
    const float fy = fit(top * borderScale, bottom * borderScale, height);
    const std::array<int, 4> sx = {0, left, source.w - right, source.w};
    const std::array<int, 4> sy = {0, top, source.h - bottom, source.h};
    const std::array<float, 4> dx = {0, left * borderScale * fx, width - right * borderScale * fx,
                                     width};
    const std::array<float, 4> dy = {0, top * borderScale * fy, height - bottom * borderScale * fy,
                                     height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RectI part{source.x + sx[col], source.y + sy[row], sx[col + 1] - sx[col],
                             sy[row + 1] - sy[row]};
            const RectF local{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (part.Empty() || local.w <= 0 || local.h <= 0) continue;
            const Affine2 localToSource = Affine2::Translate(float(part.x), float(part.y)) *
                                          Affine2::Scale(part.w / local.w, part.h / local.h) *
                                          Affine2::Translate(-local.x, -local.y);
            SamplePatch(frame, image, part, Quad{localToScreen, *inverse, local}, localToSource,
                        mod);
        }
    }
}

void FillRect(Framebuffer& frame, RectF rect, Color color) {
    const uint32_t c = pixel::FromColor(color);
    if (pixel::A(c) == 0) return;
    // Pixel centres inside [x, x + w): the same rule as the general path.
    const int x0 = std::max(frame.Clip().x, CeilClamped(rect.x - 0.5f));
    const int x1 = std::min(frame.Clip().Right(), CeilClamped(rect.Right() - 0.5f));
    const int y0 = std::max(frame.Clip().y, CeilClamped(rect.y - 0.5f));
    const int y1 = std::min(frame.Clip().Bottom(), CeilClamped(rect.Bottom() - 0.5f));
    for (int y = y0; y < y1 && x0 < x1; ++y) FillSpan(frame.Row(y) + x0, x1 - x0, c);
}

void FillRect(Framebuffer& frame, float width, float height, const Affine2& localToScreen,
              Color color) {
    const uint32_t c = pixel::FromColor(color);
    if (pixel::A(c) == 0) return;
    const auto quad = MakeQuad(localToScreen, {0, 0, width, height});
    if (!quad) return;
    ForEachSpan(frame.Clip(), *quad,
                [&](int y, int x0, int x1) { FillSpan(frame.Row(y) + x0, x1 - x0, c); });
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

}  // namespace engine
