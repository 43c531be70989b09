#pragma once
// Bilinear resampling into a new, transparent image: what the resized copies of images are made
// with (Image::Scaled, Image::Sliced). The results equal the renderer's general sampler blended
// onto transparent, bit for bit, four pixels at a time where the CPU has 128-bit vectors.
#include <cstdint>

namespace engine::resample {

// One row of `count` samples written to dst. Sample i lies at column (fu + i * du) / 65536 of the
// source rows `above` and `below`, fy / 256 of the way from one to the other (fx likewise from
// the column's fraction); columns outside [minX, maxX] read the nearest one inside.
void Row(uint32_t* dst, int count, const uint32_t* above, const uint32_t* below, uint32_t fy,
         int32_t fu, int32_t du, int minX, int maxX);

}  // namespace engine::resample
