#pragma once
// A colour of four floats, red, green, blue, alpha in 0..1. The engine's own type is used once it
// has one.
#if __has_include("engine/Color.h")
#include "engine/Color.h"
namespace vornix {
using Color = engine::Color;
}  // namespace vornix
#else
namespace vornix {
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};
}  // namespace vornix
#endif
