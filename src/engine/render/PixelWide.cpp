// Eight pixels at a time with AVX2, for the CPUs that have it (asked at run time); the same
// arithmetic as the four-pixel forms in Pixel.h, so the same results.
#include "engine/render/Pixel.h"

#if VORNIX_PIXEL_WIDE
#include <immintrin.h>

namespace engine::pixel {
namespace {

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

}  // namespace

bool HasWide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

template <bool kModulate>
int WideOverRun(uint32_t* dst, const uint32_t* src, int count, const Modulate& mod) {
    return Run<kModulate>(dst, src, count, mod);
}
template int WideOverRun<false>(uint32_t*, const uint32_t*, int, const Modulate&);
template int WideOverRun<true>(uint32_t*, const uint32_t*, int, const Modulate&);

}  // namespace engine::pixel
#endif
