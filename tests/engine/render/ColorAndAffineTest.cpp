// Colour parsing and the 2D affine transform.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Affine2.h"
#include "engine/Color.h"

using namespace engine;

namespace {

TEST(Color, ParsesHexAndNames) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Hex needs the # and six or eight digits in either case; without alpha digits the colour is
    // opaque.
    const Case cases[] = {
        {"#FF8000", Color::FromRgba8(255, 128, 0)},
        {"#ff800080", Color::FromRgba8(255, 128, 0, 128)},
        {"#00000000", Color::Transparent()},
        {"red", Color{1, 0, 0, 1}},
        {"White", Color::White()},
        {"FF8000", std::nullopt},
        {"#FF80", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF800080FF", std::nullopt},
        {"", std::nullopt},
        {"notacolour", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::Parse(c.text), c.expected) << c.text;
}

TEST(Color, LerpProductAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color(Color{1, 0.5f, 1, 1} * Color{0.5f, 1, 0, 0.5f}), (Color{0.5f, 0.5f, 0, 0.5f}));
    // Values outside 0..1 clamp to the end bytes; inside, 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color::ToByte(-1), 0);
    EXPECT_EQ(Color::ToByte(0.5f), 128);
    EXPECT_EQ(Color::ToByte(7), 255);
}

// A quarter turn is not exact in floats, so points are compared with a small tolerance.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Affine2, ComposesRightToLeftAndInverts) {
    // Rotate first, then translate: (1, 0) turns to (0, 1), then moves.
    const Affine2 m = Affine2::Translate(10, 20) * Affine2::Rotate(90) * Affine2::Scale(2, 3);
    // (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10, 22). ApplyVector below leaves out
    // the move.
    ExpectNear(m.Apply({1, 0}), {10, 22});
    ExpectNear(m.Apply({0, 1}), {7, 20});
    ExpectNear(m.ApplyVector({1, 0}), {0, 2});

    const auto inverse = m.Inverse();
    ASSERT_TRUE(inverse);
    ExpectNear(inverse->Apply(m.Apply({3.5f, -4})), {3.5f, -4});
    ExpectNear((m * *inverse).Apply({5, 6}), {5, 6});

    // A zero scale flattens the plane to a line, so there is no way back and the result is empty.
    EXPECT_FALSE(Affine2::Scale(0, 1).Inverse());
    EXPECT_EQ(Affine2::Identity() * m, m);
}

}  // namespace
