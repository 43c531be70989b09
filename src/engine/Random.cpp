/*
 * Feeds every draw from one Mersenne Twister, seeded from the system's random device on first use;
 * Seed restarts it for a repeatable sequence.
 */
#include "engine/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937& Source() {
    static std::mt19937 source(std::random_device{}());
    return source;
}
}  // namespace

void Seed(uint32_t seed) {
    Source().seed(seed);
}

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus 1.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Source());
}

float Value() {
    // 24 bits so that 1.0 itself can come out: the range is inclusive.
    return static_cast<float>(Source()() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

// Draws points in the enclosing cube until one falls inside the sphere, so the number of draws
// varies.
Vec3 InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
}  // namespace engine::Random
