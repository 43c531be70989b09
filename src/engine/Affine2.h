#pragma once
// A 2D affine transform (a 2x3 matrix):
//   x' = a * x + c * y + tx
//   y' = b * x + d * y + ty
// `p * q` applies q first, then p, so `screenFromWorld * worldFromLocal` maps local to screen.
// Rotate(deg) is the usual counter-clockwise rotation in a y-up space; in the renderer's y-down
// screen space the same matrix turns things clockwise.
#include <cmath>
#include <optional>

#include "engine/Math.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        const float r = degrees * kDegToRad;
        return Rotate(std::cos(r), std::sin(r));
    }
    // The same from the angle's cosine and sine.
    static constexpr Affine2 Rotate(float cs, float sn) { return {cs, sn, -sn, cs, 0, 0}; }

    constexpr Affine2 operator*(const Affine2& q) const {
        return {a * q.a + c * q.b, b * q.a + d * q.b,        a * q.c + c * q.d,
                b * q.c + d * q.d, a * q.tx + c * q.ty + tx, b * q.tx + d * q.ty + ty};
    }
    constexpr Affine2 Multiply(const Affine2& q) const { return *this * q; }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (directions and sizes, no translation).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    // Absent when the matrix collapses the plane (a zero scale), which draws nothing.
    constexpr std::optional<Affine2> Inverse() const {
        const float det = Determinant();
        if (det == 0 || !(det == det)) return std::nullopt;
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace engine
