/*
 * Rectangles stored as a corner and a size, with the far edges computed on demand.
 */
#pragma once
// Integer and float rectangles in pixel space: x, y is the top-left corner, y grows downwards.
#include <algorithm>

namespace engine {

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;

    constexpr int Right() const { return x + w; }
    constexpr int Bottom() const { return y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    // Far edges are exclusive: with x = 2 and w = 3, columns 2 to 4 are inside.
    constexpr bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    // Disjoint inputs give size zero, never negative: columns 0-3 and 6-8 give x0 = 6, x1 = 4, w =
    // 0.
    constexpr RectI Intersect(const RectI& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    constexpr bool operator==(const RectI&) const = default;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace engine
