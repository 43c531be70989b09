#include "engine/render/Resample.h"

#include <algorithm>

#include "engine/render/Pixel.h"

namespace engine::resample {
namespace {

// The renderer's bilinear filter, but a sample with no alpha is transparent, as blending it onto
// transparent would leave it.
uint32_t Sample(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
    const uint32_t p = pixel::Bilinear(p00, p10, p01, p11, fx, fy);
    return pixel::A(p) == 0 ? 0 : p;
}

#if VORNIX_PIXEL_SIMD
// Pixel k's two weights a_k and b_k, each in four 16-bit lanes: [a_k x4, b_k x4], from the
// 16-bit lanes a0 a1 a2 a3 b0 b1 b2 b3.
template <int k>
__m128i Spread(__m128i weights) {
    constexpr int lane = k * 0x55;
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights, lane), lane);
}

// One pixel's weighted texels: [p00 * w00 + p01 * w01, p10 * w10 + p11 * w11] per channel.
inline __m128i Weigh(const uint32_t* above, const uint32_t* below, __m128i wAbove, __m128i wBelow) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(above)), zero);
    const __m128i b =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(below)), zero);
    return _mm_add_epi16(_mm_mullo_epi16(a, wAbove), _mm_mullo_epi16(b, wBelow));
}

// Four samples at the positions in `at` (32-bit lanes), whose texel pairs all lie inside the rows.
void Four(uint32_t* dst, const uint32_t* above, const uint32_t* below, __m128i at, __m128i fy) {
    const __m128i fx = _mm_and_si128(_mm_srli_epi32(at, 8), _mm_set1_epi32(0xff));
    const __m128i w11 = _mm_srli_epi32(_mm_mullo_epi16(fx, fy), 8);
    const __m128i w10 = _mm_sub_epi32(fx, w11), w01 = _mm_sub_epi32(fy, w11);
    const __m128i w00 =
        _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(256), fx), fy), w11);
    const __m128i upper = _mm_packs_epi32(w00, w10), lower = _mm_packs_epi32(w01, w11);
    alignas(16) int32_t x[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(x), _mm_srai_epi32(at, 16));
    const __m128i s0 = Weigh(above + x[0], below + x[0], Spread<0>(upper), Spread<0>(lower));
    const __m128i s1 = Weigh(above + x[1], below + x[1], Spread<1>(upper), Spread<1>(lower));
    const __m128i s2 = Weigh(above + x[2], below + x[2], Spread<2>(upper), Spread<2>(lower));
    const __m128i s3 = Weigh(above + x[3], below + x[3], Spread<3>(upper), Spread<3>(lower));
    const __m128i t01 = _mm_add_epi16(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1));
    const __m128i t23 = _mm_add_epi16(_mm_unpacklo_epi64(s2, s3), _mm_unpackhi_epi64(s2, s3));
    __m128i p = _mm_packus_epi16(_mm_srli_epi16(t01, 8), _mm_srli_epi16(t23, 8));
    const __m128i alpha = _mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    p = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), p);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), p);
}
#endif

}  // namespace

void Row(uint32_t* dst, int count, const uint32_t* above, const uint32_t* below, uint32_t fy,
         int32_t fu, int32_t du, int minX, int maxX) {
    // Positions step in 32-bit arithmetic, as the sampler's do.
    auto at = [&](int i) {
        return static_cast<int32_t>(static_cast<uint32_t>(fu) +
                                    static_cast<uint32_t>(i) * static_cast<uint32_t>(du));
    };
    auto clamped = [&](int i) {
        const int32_t f = at(i);
        const int x = f >> 16;
        const int xa = std::clamp(x, minX, maxX), xb = std::clamp(x + 1, minX, maxX);
        dst[i] = Sample(above[xa], above[xb], below[xa], below[xb], (f >> 8) & 0xff, fy);
    };
    // Columns move one way, so the samples whose two texels both lie inside form one run.
    auto inside = [&](int i) {
        const int x = at(i) >> 16;
        return x >= minX && x < maxX;
    };
    int first = 0, last = count;
    while (first < last && !inside(first)) clamped(first++);
    while (last > first && !inside(last - 1)) clamped(--last);
    int i = first;
#if VORNIX_PIXEL_SIMD
    const __m128i fyv = _mm_set1_epi32(static_cast<int>(fy));
    const __m128i step = _mm_set1_epi32(static_cast<int>(4 * static_cast<uint32_t>(du)));
    __m128i positions = _mm_setr_epi32(at(i), at(i + 1), at(i + 2), at(i + 3));
    for (; i + 4 <= last; i += 4, positions = _mm_add_epi32(positions, step))
        Four(dst + i, above, below, positions, fyv);
#endif
    for (; i < last; ++i) {
        const int32_t f = at(i);
        const int x = f >> 16;
        dst[i] = Sample(above[x], above[x + 1], below[x], below[x + 1], (f >> 8) & 0xff, fy);
    }
}

}  // namespace engine::resample
