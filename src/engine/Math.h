/*
 * Float vectors with componentwise arithmetic, and scalar helpers for rotating, blending and
 * limiting values; they are pure functions without shared state.
 */
#pragma once
// Small vector types used by transforms, physics and input.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Componentwise, not a dot product: (2, 3) * (4, 5) is (8, 15).
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// By the cosine and sine of the angle, for callers that keep them.
constexpr Vec2 Rotate(Vec2 v, float c, float s) {
    // Counterclockwise with y up: (1, 0) at 90 degrees (c = 0, s = 1) becomes (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    return Rotate(v, std::cos(r), std::sin(r));
}

// t is not clamped: Lerp(0, 10, 2) is 20.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

// Moves `current` toward `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: from 0 to 10 by 4 gives 4, 8, 10. maxDelta
    // must not be negative, or the value moves away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
