// Eight pixels at a time with AVX2, sixteen with AVX-512, for the CPUs that have them (asked at
// run time); the same arithmetic as the four-pixel forms in Pixel.h, so the same results.
#include "engine/render/Pixel.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine::pixel {

Wide ChooseWide(const char* name, Wide widest, std::string* note) {
    if (!name || !*name) return widest;
    struct Named {
        const char* name;
        Wide wide;
    };
    constexpr Named kNames[] = {{"avx512", Wide::Avx512},
                                {"avx2", Wide::Avx2},
                                {"sse2", Wide::Sse2},
                                {"scalar", Wide::Scalar}};
    const char* widestName = "scalar";
    for (const Named& n : kNames)
        if (n.wide == widest) widestName = n.name;
    for (const Named& n : kNames) {
        if (std::string_view(name) != n.name) continue;
        if (n.wide <= widest) return n.wide;
        if (note)
            *note = std::string("VORNIX_SIMD=") + name + ": this CPU goes no wider than " +
                    widestName + ", using " + widestName;
        return widest;
    }
    if (note)
        *note = std::string("VORNIX_SIMD=") + name +
                ": not one of avx512, avx2, sse2, scalar; using " + widestName;
    return widest;
}

Wide FirstWide() {
    std::string note;
    const Wide chosen = ChooseWide(std::getenv("VORNIX_SIMD"), WideOnThisCpu(), &note);
    if (!note.empty()) Log::Warning(note);
    return chosen;
}

}  // namespace engine::pixel

#if VORNIX_PIXEL_WIDE
// GCC 12 warns inside its own AVX-512 headers (a deliberately undefined start value in the shifts).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

namespace engine::pixel {
namespace {

// Composites a row of source pixels over destination pixels in blocks of eight and returns how
// many it dealt with, a multiple of eight, so the last zero to seven are left to the caller.
// WideOverRun forwards to Run, which may first scale the source channels through Apply and then
// blends through Over. Source colours are added as they stand, so they must already be multiplied
// by their alpha. The functions with the AVX2 target hold instructions that other CPUs lack, so
// HasWide must be true before WideOverRun is called.
#define VORNIX_AVX2 __attribute__((target("avx2")))

VORNIX_AVX2 inline __m256i Mul255(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

VORNIX_AVX2 inline __m256i Over(__m256i src, __m256i dst) {
    const __m256i low = _mm256_set1_epi32(0x00ff00ff);
    const __m256i a = _mm256_srli_epi32(src, 24);
    const __m256i inverse = _mm256_xor_si256(_mm256_or_si256(a, _mm256_slli_epi32(a, 16)), low);
    const __m256i rb = Mul255(_mm256_and_si256(dst, low), inverse);
    const __m256i ga = Mul255(_mm256_srli_epi16(dst, 8), inverse);
    return _mm256_add_epi8(src, _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8)));
}

// Multiplies by factor / 256, rounding down: 200 with factor 128 becomes 100, and 256 changes
// nothing.
VORNIX_AVX2 inline __m256i Apply(__m256i p, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), factors), 8);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), factors), 8);
    return _mm256_packus_epi16(lo, hi);
}

template <bool kModulate>
VORNIX_AVX2 int Run(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod) {
    const __m256i factors = _mm256_setr_epi16(
        short(mod.r), short(mod.g), short(mod.b), short(mod.a), short(mod.r), short(mod.g),
        short(mod.b), short(mod.a), short(mod.r), short(mod.g), short(mod.b), short(mod.a),
        short(mod.r), short(mod.g), short(mod.b), short(mod.a));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s)) continue;
        auto* d = reinterpret_cast<__m256i*>(dst + i);
        if constexpr (kModulate) {
            s = Apply(s, factors);
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha)) ==
                   -1) {
            _mm256_storeu_si256(d, s);
            continue;
        }
        _mm256_storeu_si256(d, Over(s, _mm256_loadu_si256(d)));
    }
    return i;
}

// Sixteen at a time with AVX-512 (its byte and word forms, on 512-bit registers); the last
// group is masked, so loads and stores never reach past the run.
#define VORNIX_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

VORNIX_AVX512 inline __m512i Mul255(__m512i x, __m512i y) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, y), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

VORNIX_AVX512 inline __m512i Over(__m512i src, __m512i dst) {
    const __m512i low = _mm512_set1_epi32(0x00ff00ff);
    const __m512i a = _mm512_srli_epi32(src, 24);
    const __m512i inverse = _mm512_xor_si512(_mm512_or_si512(a, _mm512_slli_epi32(a, 16)), low);
    const __m512i rb = Mul255(_mm512_and_si512(dst, low), inverse);
    const __m512i ga = Mul255(_mm512_srli_epi16(dst, 8), inverse);
    return _mm512_add_epi8(src, _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8)));
}

// Modulate::Apply: each channel times its factor, over 256, in 16-bit lanes; `rb` holds the red
// and blue factors in each pixel's two lanes, `ga` green and alpha.
VORNIX_AVX512 inline __m512i Apply(__m512i p, __m512i rb, __m512i ga) {
    const __m512i low = _mm512_set1_epi32(0x00ff00ff);
    const __m512i r = _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_and_si512(p, low), rb), 8);
    const __m512i g = _mm512_mullo_epi16(_mm512_srli_epi16(p, 8), ga);
    return _mm512_or_si512(r, _mm512_andnot_si512(low, g));
}

// The factors and masks Run16 works with, set up once for many runs.
struct Lanes16 {
    __m512i rb, ga, alpha;
};

VORNIX_AVX512 inline Lanes16 LanesFor(const Modulate& mod) {
    return {_mm512_set1_epi32(static_cast<int>(mod.r | mod.b << 16)),
            _mm512_set1_epi32(static_cast<int>(mod.g | mod.a << 16)),
            _mm512_set1_epi32(static_cast<int>(0xff000000u))};
}

template <bool kModulate>
VORNIX_AVX512 inline void Run16(uint32_t* dst, const uint32_t* src, int count, const Lanes16& k) {
    for (int i = 0; i < count; i += 16) {
        const __mmask16 lanes =
            count - i >= 16 ? __mmask16(0xffff) : __mmask16((1u << (count - i)) - 1);
        __m512i s = _mm512_maskz_loadu_epi32(lanes, src + i);
        if (_mm512_test_epi32_mask(s, s) == 0) continue;
        if constexpr (kModulate) {
            s = Apply(s, k.rb, k.ga);
        } else if (_mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(s, k.alpha), k.alpha) ==
                   lanes) {
            _mm512_mask_storeu_epi32(dst + i, lanes, s);
            continue;
        }
        _mm512_mask_storeu_epi32(dst + i, lanes, Over(s, _mm512_maskz_loadu_epi32(lanes, dst + i)));
    }
}

// A soft edge: one group of at most sixteen texels (most are), eight of them in a 256-bit group,
// which is half the work on a CPU that splits 512-bit ones. Blended without tests: Over leaves a
// transparent texel's pixel and gives an opaque one exactly, and an edge is neither all through.
VORNIX_AVX512 inline void Edge16(uint32_t* dst, const uint32_t* src, int count, const Lanes16& k) {
    if (count <= 0) return;
    if (count <= 8) {
        const __mmask8 lanes = __mmask8((1u << count) - 1);
        const __m256i s = _mm256_maskz_loadu_epi32(lanes, src);
        _mm256_mask_storeu_epi32(dst, lanes, Over(s, _mm256_maskz_loadu_epi32(lanes, dst)));
    } else if (count <= 16) {
        const __mmask16 lanes = __mmask16((1u << count) - 1);
        const __m512i s = _mm512_maskz_loadu_epi32(lanes, src);
        _mm512_mask_storeu_epi32(dst, lanes, Over(s, _mm512_maskz_loadu_epi32(lanes, dst)));
    } else {
        Run16<false>(dst, src, count, k);
    }
}

VORNIX_AVX512 inline void Copy16(uint32_t* dst, const uint32_t* src, int count) {
    if (count < 16) {
        const __mmask16 lanes = __mmask16((1u << count) - 1);
        _mm512_mask_storeu_epi32(dst, lanes, _mm512_maskz_loadu_epi32(lanes, src));
        return;
    }
    // The last group ends at the run's end, overlapping the one before: the same texels again.
    for (int i = 0; i + 16 < count; i += 16)
        _mm512_storeu_si512(dst + i, _mm512_loadu_si512(src + i));
    _mm512_storeu_si512(dst + count - 16, _mm512_loadu_si512(src + count - 16));
}

constexpr int kAhead = 4;

template <bool kModulate, bool kRepeats>
VORNIX_AVX512 void Rows16(const SpriteRows& rows, const Modulate& mod) {
    const Lanes16 k = LanesFor(mod);
    // The job's fields as locals: the frame's stores might alias them, and each row would read
    // them again.
    const SpriteRows job = rows;
    uint32_t* dst = job.dst;
    const uint32_t* src = job.src;
    for (int r = 0; r < job.rows; ++r, dst += job.dstStride, src += job.srcStride) {
        const RowStretch s = StretchOf<kModulate>(job, r);
        if (s.begin >= s.end) continue;
        // A picture turned anew this frame is not in the cache: its rows' edges are asked for a
        // few rows ahead, or each edge's first group would wait for its texels; the frame's too.
        if (r + kAhead < job.rows) {
            const uint32_t* ahead = src + kAhead * job.srcStride;
            _mm_prefetch(reinterpret_cast<const char*>(ahead + s.begin), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(ahead + s.end - 1), _MM_HINT_T0);
            uint32_t* to = dst + kAhead * job.dstStride;
            __builtin_prefetch(to + s.begin, 1, 3);
            __builtin_prefetch(to + s.end - 1, 1, 3);
        }
        if (kModulate || s.opaqueBegin == s.opaqueEnd) {
            Run16<kModulate>(dst + s.begin, src + s.begin, s.end - s.begin, k);
            continue;
        }
        // Both edges before the copy between them: the right edge's first group reads frame
        // pixels in the copy's last stored group, and would wait for the store.
        Edge16(dst + s.begin, src + s.begin, s.opaqueBegin - s.begin, k);
        Edge16(dst + s.opaqueEnd, src + s.opaqueEnd, s.end - s.opaqueEnd, k);
        if constexpr (!kRepeats) {
            Copy16(dst + s.opaqueBegin, src + s.opaqueBegin, s.opaqueEnd - s.opaqueBegin);
        } else {
            ForEachPiece(job, r, s.opaqueBegin, s.opaqueEnd,
                         [dst](int x, int next, const uint32_t* from)
                             VORNIX_AVX512 { Copy16(dst + x, from + x, next - x); });
        }
    }
}

// The same walk with AVX2, which has no masked byte stores: a group reaching past a short run
// loads transparent texels there (masked loads never fault), and Over leaves a pixel under a
// transparent texel exactly as it was, so the whole group is stored. Such groups must lie inside
// the clip, where rewriting a pixel unchanged is harmless; near its sides the four-pixel forms
// finish the run.
alignas(32) constexpr int32_t kLanes[24] = {0,  0,  0,  0,  0, 0, 0, 0, -1, -1, -1, -1,
                                            -1, -1, -1, -1, 0, 0, 0, 0, 0,  0,  0,  0};

// Lanes [0, count) of a group, count 0..8.
VORNIX_AVX2 inline __m256i First(int count) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 16 - count));
}
// Lanes [8 - count, 8).
VORNIX_AVX2 inline __m256i Last(int count) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + count));
}

template <bool kModulate>
VORNIX_AVX2 inline void Group8(uint32_t* dst, const uint32_t* src, __m256i lanes, __m256i factors) {
    __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), lanes);
    if (_mm256_testz_si256(s, s)) return;
    if constexpr (kModulate) s = Apply(s, factors);
    auto* d = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(d, Over(s, _mm256_loadu_si256(d)));
}

// A run's texels over [x, x + count) of a row, clip [left, right): whole groups of eight, then
// its last few in one group wherever that fits in the clip, else four and one at a time.
template <bool kModulate>
VORNIX_AVX2 inline void Run8(uint32_t* row, const uint32_t* src, int x, int count, int left,
                             int right, __m256i factors, const Modulate& mod) {
    if (count <= 0) return;
    const int done = count >= 8 ? Run<kModulate>(row + x, src + x, count, mod) : 0;
    const int rest = count - done, at = x + done;
    if (rest == 0) return;
    if (at + 8 <= right) {
        Group8<kModulate>(row + at, src + at, First(rest), factors);
    } else if (at + rest - 8 >= left) {
        const int from = at + rest - 8;
        Group8<kModulate>(row + from, src + from, Last(rest), factors);
    } else {
        OverRunNarrow<kModulate>(row + at, src + at, rest, mod);
    }
}

VORNIX_AVX2 inline void Copy8(uint32_t* dst, const uint32_t* src, int count) {
    // Opaque stretches are eight texels or more; the last group ends at the stretch's end.
    for (int i = 0; i + 8 < count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + count - 8),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + count - 8)));
}

template <bool kModulate, bool kRepeats>
VORNIX_AVX2 void Rows8(const SpriteRows& rows, const Modulate& mod) {
    const __m256i factors = _mm256_setr_epi16(
        short(mod.r), short(mod.g), short(mod.b), short(mod.a), short(mod.r), short(mod.g),
        short(mod.b), short(mod.a), short(mod.r), short(mod.g), short(mod.b), short(mod.a),
        short(mod.r), short(mod.g), short(mod.b), short(mod.a));
    const SpriteRows job = rows;
    uint32_t* dst = job.dst;
    const uint32_t* src = job.src;
    for (int r = 0; r < job.rows; ++r, dst += job.dstStride, src += job.srcStride) {
        const RowStretch s = StretchOf<kModulate>(job, r);
        if (s.begin >= s.end) continue;
        if (r + kAhead < job.rows) {
            const uint32_t* ahead = src + kAhead * job.srcStride;
            _mm_prefetch(reinterpret_cast<const char*>(ahead + s.begin), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(ahead + s.end - 1), _MM_HINT_T0);
        }
        if (kModulate || s.opaqueBegin == s.opaqueEnd) {
            Run8<kModulate>(dst, src, s.begin, s.end - s.begin, job.left, job.right, factors, mod);
            continue;
        }
        Run8<false>(dst, src, s.begin, s.opaqueBegin - s.begin, job.left, job.right, factors, mod);
        Run8<false>(dst, src, s.opaqueEnd, s.end - s.opaqueEnd, job.left, job.right, factors, mod);
        if constexpr (!kRepeats) {
            Copy8(dst + s.opaqueBegin, src + s.opaqueBegin, s.opaqueEnd - s.opaqueBegin);
        } else {
            ForEachPiece(job, r, s.opaqueBegin, s.opaqueEnd,
                         [dst](int x, int next, const uint32_t* from) VORNIX_AVX2 {
                             if (next - x >= 8) {
                                 Copy8(dst + x, from + x, next - x);
                             } else {
                                 std::memcpy(dst + x, from + x, size_t(next - x) * 4);
                             }
                         });
        }
    }
}

VORNIX_AVX2 int Fill8(uint32_t* dst, int count, uint32_t color) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, Over(c, _mm256_loadu_si256(d)));
    }
    return i;
}

VORNIX_AVX512 void Fill16(uint32_t* dst, int count, uint32_t color) {
    const __m512i c = _mm512_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 16 <= count; i += 16)
        _mm512_storeu_si512(dst + i, Over(c, _mm512_loadu_si512(dst + i)));
    if (i < count) {
        const __mmask16 lanes = __mmask16((1u << (count - i)) - 1);
        _mm512_mask_storeu_epi32(dst + i, lanes, Over(c, _mm512_maskz_loadu_epi32(lanes, dst + i)));
    }
}

}  // namespace

int WideFillRun(uint32_t* dst, int count, uint32_t color, Wide wide) {
    if (wide == Wide::Avx512) {
        Fill16(dst, count, color);
        return count;
    }
    return wide == Wide::Avx2 ? Fill8(dst, count, color) : 0;
}

Wide WideOnThisCpu() {
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl"))
        return Wide::Avx512;
    return __builtin_cpu_supports("avx2") ? Wide::Avx2 : Wide::Sse2;
}

template <bool kModulate>
int WideOverRun(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod, Wide wide) {
    if (wide == Wide::Avx512) {
        Run16<kModulate>(dst, src, count, LanesFor(mod));
        return count;
    }
    if (wide == Wide::Avx2) return Run<kModulate>(dst, src, count, mod);
    return 0;
}
template int WideOverRun<false>(uint32_t*, const uint32_t*, int, const Modulate&, Wide);
template int WideOverRun<true>(uint32_t*, const uint32_t*, int, const Modulate&, Wide);

template <bool kModulate>
bool WideOverRows(const SpriteRows& rows, const Modulate& mod, Wide wide) {
    if (wide == Wide::Avx2) {
        rows.runs ? Rows8<kModulate, true>(rows, mod) : Rows8<kModulate, false>(rows, mod);
        return true;
    }
    if (wide != Wide::Avx512) return false;
    rows.runs ? Rows16<kModulate, true>(rows, mod) : Rows16<kModulate, false>(rows, mod);
    return true;
}
template bool WideOverRows<false>(const SpriteRows&, const Modulate&, Wide);
template bool WideOverRows<true>(const SpriteRows&, const Modulate&, Wide);

}  // namespace engine::pixel
#else

namespace engine::pixel {

Wide WideOnThisCpu() {
#if VORNIX_PIXEL_SIMD
    return Wide::Sse2;
#else
    return Wide::Scalar;
#endif
}

template <bool kModulate>
int WideOverRun(uint32_t*, const uint32_t*, int, const Modulate&, Wide) {
    return 0;
}
template int WideOverRun<false>(uint32_t*, const uint32_t*, int, const Modulate&, Wide);
template int WideOverRun<true>(uint32_t*, const uint32_t*, int, const Modulate&, Wide);

int WideFillRun(uint32_t*, int, uint32_t, Wide) {
    return 0;
}

template <bool kModulate>
bool WideOverRows(const SpriteRows&, const Modulate&, Wide) {
    return false;
}
template bool WideOverRows<false>(const SpriteRows&, const Modulate&, Wide);
template bool WideOverRows<true>(const SpriteRows&, const Modulate&, Wide);

}  // namespace engine::pixel
#endif
