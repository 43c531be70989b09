#pragma once
// Packed pixel arithmetic shared by the renderer's .cpp files (not for game code).
// A pixel is one uint32_t whose bytes in memory are R, G, B, A, premultiplied by A.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Color.h"
#include "engine/render/Image.h"

// Four pixels at a time where the CPU has 128-bit integer vectors: SSE2 on every x86-64, and
// WebAssembly SIMD in the browser build, which compiles the same intrinsics (-msimd128 -msse2).
// Elsewhere the scalar code does it all.
#if defined(__SSE2__)
#include <emmintrin.h>
#define VORNIX_PIXEL_SIMD 1
#endif
// Eight at a time where the CPU turns out to have AVX2 (PixelWide.cpp); never in the browser.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define VORNIX_PIXEL_WIDE 1
#endif

namespace engine::pixel {

static_assert(std::endian::native == std::endian::little, "pixels are packed little-endian");

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t R(uint32_t p) {
    return p & 0xff;
}
constexpr uint32_t G(uint32_t p) {
    return (p >> 8) & 0xff;
}
constexpr uint32_t B(uint32_t p) {
    return (p >> 16) & 0xff;
}
constexpr uint32_t A(uint32_t p) {
    return p >> 24;
}

// x * y / 255, rounded, for 8-bit x and y.
constexpr uint32_t Mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr uint32_t Premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Pack(Mul255(r, a), Mul255(g, a), Mul255(b, a), a);
}

// A straight-alpha colour as a premultiplied pixel.
constexpr uint32_t FromColor(Color c) {
    const uint32_t a = Color::ToByte(c.a);
    return Premultiply(Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), a);
}

// Back to straight alpha (for PNG files and tests).
constexpr uint32_t Unpremultiply(uint32_t p) {
    const uint32_t a = A(p);
    if (a == 0) return 0;
    if (a == 255) return p;
    auto un = [a](uint32_t v) {
        const uint32_t s = (v * 255 + a / 2) / a;
        return s > 255 ? 255u : s;
    };
    return Pack(un(R(p)), un(G(p)), un(B(p)), a);
}

// A premultiplied pixel as a straight-alpha colour.
constexpr Color ToColor(uint32_t p) {
    const uint32_t s = Unpremultiply(p);
    return Color::FromRgba8(uint8_t(R(s)), uint8_t(G(s)), uint8_t(B(s)), uint8_t(A(s)));
}

// Every channel of p scaled by s / 255, two channels per multiply.
constexpr uint32_t Scale(uint32_t p, uint32_t s) {
    uint32_t rb = (p & 0x00ff00ff) * s + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t ag = ((p >> 8) & 0x00ff00ff) * s + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return rb | ag;
}

// Premultiplied "source over": src + dst * (1 - src alpha).
constexpr uint32_t Over(uint32_t src, uint32_t dst) {
    return src + Scale(dst, 255 - A(src));
}

// Blends only what needs blending: transparent sources leave dst, opaque ones replace it.
constexpr void BlendInto(uint32_t& dst, uint32_t src) {
    const uint32_t a = A(src);
    if (a == 255) {
        dst = src;
    } else if (a != 0) {
        dst = Over(src, dst);
    }
}

// (x * (256 - f) + y * f) / 256 for every channel, f in 0..256.
constexpr uint32_t Lerp256(uint32_t x, uint32_t y, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((x & 0x00ff00ff) * g + (y & 0x00ff00ff) * f) >> 8) & 0x00ff00ff;
    const uint32_t ag = (((x >> 8) & 0x00ff00ff) * g + ((y >> 8) & 0x00ff00ff) * f) & 0xff00ff00;
    return rb | ag;
}

struct Modulate;
// How wide the blending loops go: one pixel at a time, four (SSE2, or SIMD in the browser), eight
// (AVX2) or sixteen (AVX-512).
enum class Wide { Scalar, Sse2, Avx2, Avx512 };
// The widest this CPU and build have, asked once.
Wide WideOnThisCpu();
// The width named by `name` (avx512, avx2, sse2, scalar; the VORNIX_SIMD variable), no wider than
// `widest`; `widest` itself for no name, and for a name it does not know, with `note` saying why.
Wide ChooseWide(const char* name, Wide widest, std::string* note);
// The width to start with: the CPU's widest unless VORNIX_SIMD chose a narrower one (told in the
// log when it names one this CPU lacks).
Wide FirstWide();
// The width in use; asked for by every run, so kept here rather than behind a call.
inline Wide& WideInUse() {
    static Wide wide = FirstWide();
    return wide;
}
inline Wide CpuWide() {
    return WideInUse();
}
// For tests and benchmarks that compare widths in one process: no wider than the CPU's.
inline void UseWide(Wide wide) {
    WideInUse() = std::min(wide, WideOnThisCpu());
}
inline bool Vectors() {
    return CpuWide() != Wide::Scalar;
}
// OverRun with `wide` vectors (no wider than the CPU's): AVX2 does the first count - count % 8
// pixels, AVX-512 all of them, its last group masked. Returns how many it did.
template <bool kModulate>
int WideOverRun(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod, Wide wide);

// One translucent colour over `count` pixels with `wide` vectors; returns how many it did (the
// rest are left for the caller, none for AVX-512).
int WideFillRun(uint32_t* dst, int count, uint32_t color, Wide wide);

// Rows of a sprite laid texel for texel over a frame (CopyExact): row r is frame row
// dst + r * dstStride and sprite row src + r * srcStride, both indexed by frame column. Its
// visible and opaque texels are visible[r] and opaque[r] in sprite columns, plus `shift` in frame
// columns; [left, right) is the clip.
struct SpriteRows {
    uint32_t* dst;
    ptrdiff_t dstStride;
    const uint32_t* src;
    ptrdiff_t srcStride;
    const Image::Span* visible;
    const Image::Span* opaque;
    int rows, shift, left, right;
    // Where the opaque stretches are read from (Image::RepeatedRuns, row r's runs from
    // runStarts[r] to runStarts[r + 1]), or null for each row's own; `top` is the sprite's row 0,
    // indexed as src.
    const Image::Run* runs = nullptr;
    const int32_t* runStarts = nullptr;
    const uint32_t* top = nullptr;
};

// What one of those rows does, in frame columns: [begin, end) is blended but for
// [opaqueBegin, opaqueEnd), which is copied (empty when tinted, or too short to be worth a copy).
struct RowStretch {
    int begin, opaqueBegin, opaqueEnd, end;
};
template <bool kModulate>
inline RowStretch StretchOf(const SpriteRows& rows, int r) {
    const Image::Span visible = rows.visible[r], opaque = rows.opaque[r];
    const int x0 = std::max(rows.left, visible.begin + rows.shift);
    const int x1 = std::min(rows.right, visible.end + rows.shift);
    if (x0 >= x1) return {x0, x0, x0, x0};
    const int o0 = std::clamp(opaque.begin + rows.shift, x0, x1);
    const int o1 = std::clamp(opaque.end + rows.shift, o0, x1);
    if (kModulate || o1 - o0 < 8) return {x0, x1, x1, x1};
    return {x0, o0, o1, x1};
}

// Row r's opaque stretch [begin, end) in pieces: piece(x, next, source) for frame columns
// [x, next) and the row to read them from (indexed by frame column), one holding the same texels
// there.
template <class Piece>
inline void ForEachPiece(const SpriteRows& rows, int r, int begin, int end, Piece&& piece) {
    if (!rows.runs) {
        piece(begin, end, rows.src + r * rows.srcStride);
        return;
    }
    for (int k = rows.runStarts[r], last = rows.runStarts[r + 1]; k < last; ++k) {
        const Image::Run run = rows.runs[k];
        const int x = std::max(run.begin + rows.shift, begin);
        const int next = std::min(run.end + rows.shift, end);
        if (x < next) piece(x, next, rows.top + run.row * rows.srcStride);
    }
}

// SpriteRows with `wide` vectors, AVX-512 only (false, doing nothing, for any other width).
template <bool kModulate>
bool WideOverRows(const SpriteRows& rows, const Modulate& mod, Wide wide);

// The four texels around a sample point, weighted: fx and fy are 0..255 fractions. The weights
// sum to exactly 256, so each 16-bit lane holds at most 255 * 256 and never carries over.
constexpr uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx,
                            uint32_t fy) {
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    const uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11;
    const uint32_t w00 = 256 - fx - fy + w11;
    constexpr uint32_t kLow = 0x00ff00ff;
    const uint32_t rb =
        ((p00 & kLow) * w00 + (p10 & kLow) * w10 + (p01 & kLow) * w01 + (p11 & kLow) * w11) >> 8;
    const uint32_t ag = ((p00 >> 8) & kLow) * w00 + ((p10 >> 8) & kLow) * w10 +
                        ((p01 >> 8) & kLow) * w01 + ((p11 >> 8) & kLow) * w11;
    return (rb & kLow) | (ag & ~kLow);
}

// Per-channel multipliers (0..256) for a tint times an opacity, applied to premultiplied pixels.
struct Modulate {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity = true;

    static Modulate From(Color tint, float opacity) {
        auto q = [](float v) {
            return static_cast<uint32_t>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 256.0f + 0.5f);
        };
        const float alpha = tint.a * opacity;
        Modulate m{q(tint.r * alpha), q(tint.g * alpha), q(tint.b * alpha), q(alpha), false};
        // Colour multipliers include alpha: the pixel is premultiplied, so colour must shrink
        // with it, and they never exceed the alpha one, which keeps the result premultiplied.
        m.identity = m.r == 256 && m.g == 256 && m.b == 256 && m.a == 256;
        return m;
    }
    constexpr uint32_t Apply(uint32_t p) const {
        return Pack((R(p) * r) >> 8, (G(p) * g) >> 8, (B(p) * b) >> 8, (A(p) * a) >> 8);
    }
    constexpr bool Invisible() const { return a == 0; }
};

#if VORNIX_PIXEL_SIMD
// The vector forms give exactly the scalar results: every product and rounding step fits a
// 16-bit lane (255 * 256 at most).
namespace simd {

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// x * y / 255 rounded, per 16-bit lane, as Mul255: (x * y + 128) * 257 / 65536 gives the same
// for every pair of bytes, one multiply instead of two shifts and an add.
inline __m128i Mul255(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Four premultiplied pixels over four: src + dst * (1 - src alpha); equal to BlendInto. Red with
// blue and green with alpha are each a pixel's two 16-bit lanes, so nothing is unpacked.
inline __m128i Over(__m128i src, __m128i dst) {
    const __m128i low = _mm_set1_epi32(0x00ff00ff);
    const __m128i a = _mm_srli_epi32(src, 24);
    const __m128i inverse = _mm_xor_si128(_mm_or_si128(a, _mm_slli_epi32(a, 16)), low);
    const __m128i rb = Mul255(_mm_and_si128(dst, low), inverse);
    const __m128i ga = Mul255(_mm_srli_epi16(dst, 8), inverse);
    return _mm_add_epi8(src, _mm_or_si128(rb, _mm_slli_epi16(ga, 8)));
}

// Modulate::Apply on four pixels; `factors` holds r, g, b, a twice.
inline __m128i Apply(__m128i p, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factors), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factors), 8);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Factors(const Modulate& m) {
    return _mm_setr_epi16(short(m.r), short(m.g), short(m.b), short(m.a), short(m.r), short(m.g),
                          short(m.b), short(m.a));
}

}  // namespace simd
#endif

// Blends `count` pixels of src over dst, every pixel (modulated first when asked).
template <bool kModulate>
inline void BlendRun(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod) {
    int i = 0;
#if VORNIX_PIXEL_SIMD
    const __m128i factors = simd::Factors(mod);
    for (const bool vectors = Vectors(); vectors && i + 4 <= count; i += 4) {
        __m128i s = simd::Load(src + i);
        if constexpr (kModulate) s = simd::Apply(s, factors);
        simd::Store(dst + i, simd::Over(s, simd::Load(dst + i)));
    }
#endif
    for (; i < count; ++i) {
        if constexpr (kModulate) {
            BlendInto(dst[i], mod.Apply(src[i]));
        } else {
            BlendInto(dst[i], src[i]);
        }
    }
}

// OverRun four pixels at a time, or one (the width chosen is scalar, or the build has no vectors).
template <bool kModulate>
inline void OverRunNarrow(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod) {
    int i = 0;
#if VORNIX_PIXEL_SIMD
    if (Vectors()) {
        const __m128i factors = simd::Factors(mod);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= count; i += 4) {
            __m128i s = simd::Load(src + i);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
            if constexpr (kModulate) {
                s = simd::Apply(s, factors);
            } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) ==
                       0xffff) {
                simd::Store(dst + i, s);
                continue;
            }
            simd::Store(dst + i, simd::Over(s, simd::Load(dst + i)));
        }
        for (; i < count; ++i) {
            if (src[i] == 0) continue;
            if constexpr (kModulate) {
                BlendInto(dst[i], mod.Apply(src[i]));
            } else {
                BlendInto(dst[i], src[i]);
            }
        }
        return;
    }
#endif
    constexpr int kGroup = 8;
    for (; i < count; i += kGroup) {
        const int n = std::min(kGroup, count - i);
        uint32_t all = 0xffffffffu, any = 0;
        for (int j = 0; j < n; ++j) all &= src[i + j], any |= src[i + j];
        if (any == 0) continue;
        if (!kModulate && (all >> 24) == 255) {
            std::memcpy(dst + i, src + i, static_cast<size_t>(n) * 4);
            continue;
        }
        BlendRun<kModulate>(dst + i, src + i, n, mod);
    }
}

// A run of source pixels over dst: fully transparent groups are skipped and, untinted, fully
// opaque ones copied; the same results as BlendRun.
template <bool kModulate>
inline void OverRun(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod) {
    int i = 0;
#if VORNIX_PIXEL_WIDE
    const Wide wide = CpuWide();
    // AVX-512 takes runs of any length, so a sprite's short soft edges need no pixel loop.
    if (wide == Wide::Avx512 || (wide == Wide::Avx2 && count >= 16))
        i = WideOverRun<kModulate>(dst, src, count, mod, wide);
#endif
    if (i < count) OverRunNarrow<kModulate>(dst + i, src + i, count - i, mod);
}

// Every row of `rows`: its opaque stretch copied, the rest of its visible texels blended; with
// `wide` vectors where there is a form for them.
template <bool kModulate>
inline void OverRows(const SpriteRows& rows, const Modulate& mod, Wide wide = CpuWide()) {
    // A sprite's rows are mostly short soft edges around an opaque stretch: one call for them all.
    if (WideOverRows<kModulate>(rows, mod, wide)) return;
    for (int r = 0; r < rows.rows; ++r) {
        const RowStretch s = StretchOf<kModulate>(rows, r);
        if (s.begin >= s.end) continue;
        uint32_t* dst = rows.dst + r * rows.dstStride;
        const uint32_t* src = rows.src + r * rows.srcStride;
        OverRun<kModulate>(dst + s.begin, src + s.begin, s.opaqueBegin - s.begin, mod);
        ForEachPiece(rows, r, s.opaqueBegin, s.opaqueEnd,
                     [dst](int x, int next, const uint32_t* from) {
                         std::memcpy(dst + x, from + x, static_cast<size_t>(next - x) * 4);
                     });
        OverRun<kModulate>(dst + s.opaqueEnd, src + s.opaqueEnd, s.end - s.opaqueEnd, mod);
    }
}

// One colour over a run of dst.
inline void FillRun(uint32_t* dst, int count, uint32_t color) {
    if (A(color) == 255) {
        std::fill_n(dst, count, color);
        return;
    }
    int i = 0;
#if VORNIX_PIXEL_WIDE
    // A dimmed screen is a whole frame of these.
    const Wide wide = CpuWide();
    if (wide >= Wide::Avx2 && count >= 16) {
        i = WideFillRun(dst, count, color, wide);
        if (i == count) return;
    }
#endif
#if VORNIX_PIXEL_SIMD
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    if (Vectors())
        for (; i + 4 <= count; i += 4) simd::Store(dst + i, simd::Over(c, simd::Load(dst + i)));
#endif
    const uint32_t keep = 255 - A(color);
    for (; i < count; ++i) dst[i] = color + Scale(dst[i], keep);
}

// One colour over a run of dst, each pixel's share of it an 8-bit coverage (text): the colour
// scaled by the coverage, blended as BlendInto would.
inline void CoverRun(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color) {
    int i = 0;
#if VORNIX_PIXEL_SIMD
    const __m128i rb = _mm_set1_epi32(static_cast<int>(color & 0x00ff00ff));
    const __m128i ga = _mm_set1_epi32(static_cast<int>((color >> 8) & 0x00ff00ff));
    const __m128i zero = _mm_setzero_si128();
    for (const bool vectors = Vectors(); vectors && i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        // Each pixel's coverage in both of its 16-bit lanes, for red with blue and green with
        // alpha.
        const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i c = _mm_unpacklo_epi16(c16, c16);
        const __m128i src =
            _mm_or_si128(simd::Mul255(rb, c), _mm_slli_epi16(simd::Mul255(ga, c), 8));
        simd::Store(dst + i, simd::Over(src, simd::Load(dst + i)));
    }
#endif
    for (; i < count; ++i)
        if (coverage[i] != 0) BlendInto(dst[i], Scale(color, coverage[i]));
}

}  // namespace engine::pixel
