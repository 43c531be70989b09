/*
 * Parses, blends and converts colours in constexpr functions, so they also work in constant
 * expressions. Text enters through Parse, which sends anything starting with '#' to FromHex and
 * looks the rest up in a table of packed names; both paths end in FromRgba8, which scales bytes to
 * floats. ToByte goes the other way and is the step that clamps: blending and multiplying pass
 * channels outside 0..1 on unchanged.
 */
#pragma once
// An RGBA colour with float channels in straight (not premultiplied) alpha, 0..1. Tints, text
// colours and clear colours all use it; the renderer premultiplies when it converts to pixels.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is required, hex digits in either case).
    static constexpr std::optional<Color> FromHex(std::string_view text);
    // A hex colour as above or one of the common names ("white", "red", "orange", ...).
    static constexpr std::optional<Color> Parse(std::string_view text);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }

    // t is not clamped, so values outside 0..1 extrapolate: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Channel-wise product: how a tint modulates a colour.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so a colour that went through arithmetic may differ from one
    // that looks the same.
    constexpr bool operator==(const Color&) const = default;

    // Channel as 0..255, clamped and rounded.
    static constexpr uint8_t ToByte(float v) {
        // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128,
        // and 1 becomes 255.5, cut to 255.
        return static_cast<uint8_t>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 255.0f + 0.5f);
    }
};

namespace color_detail {
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Reads two digits starting at `at`; the caller makes sure both exist. "4f" gives 4 * 16 + 15 =
// 79, and -1 marks a bad digit.
constexpr int HexByte(std::string_view s, size_t at) {
    const int hi = HexDigit(s[at]), lo = HexDigit(s[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
// Folds only x to lower case, so y must already be lower case, as the table's names are.
constexpr bool EqualsIgnoreCase(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const char cx = x[i] >= 'A' && x[i] <= 'Z' ? char(x[i] - 'A' + 'a') : x[i];
        if (cx != y[i]) return false;
    }
    return true;
}
struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};
// Packed as 0xRRGGBBAA. Names must be lower case or the lookup cannot match them.
inline constexpr NamedColor kNamedColors[] = {
    {"white", 0xffffffff},    {"black", 0x000000ff},     {"red", 0xff0000ff},
    {"green", 0x008000ff},    {"blue", 0x0000ffff},      {"yellow", 0xffff00ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff},    {"cyan", 0x00ffffff},
    {"aqua", 0x00ffffff},     {"magenta", 0xff00ffff},   {"fuchsia", 0xff00ffff},
    {"lime", 0x00ff00ff},     {"grey", 0x808080ff},      {"gray", 0x808080ff},
    {"silver", 0xc0c0c0ff},   {"brown", 0xa52a2aff},     {"maroon", 0x800000ff},
    {"navy", 0x000080ff},     {"olive", 0x808000ff},     {"teal", 0x008080ff},
    {"darkblue", 0x0000a0ff}, {"lightblue", 0xadd8e6ff}, {"transparent", 0x00000000},
};
}  // namespace color_detail

constexpr std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Seven characters give three rounds (digits at 1, 3 and 5), nine give a fourth for alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        bytes[i] = color_detail::HexByte(text, 1 + i * 2);
        if (bytes[i] < 0) return std::nullopt;
    }
    return FromRgba8(uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3]));
}

constexpr std::optional<Color> Color::Parse(std::string_view text) {
    // A malformed '#' text fails here and is not tried as a name.
    if (!text.empty() && text[0] == '#') return FromHex(text);
    for (const auto& named : color_detail::kNamedColors) {
        if (color_detail::EqualsIgnoreCase(text, named.name)) {
            const uint32_t v = named.rgba;
            return FromRgba8(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
        }
    }
    return std::nullopt;
}

}  // namespace engine
