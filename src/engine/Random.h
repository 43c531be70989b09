#pragma once
// The one seedable random source of the game.
#include <cstdint>

#include "engine/Math.h"

namespace engine::Random {
void Seed(uint32_t seed);
// [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
// [min, max], both ends included.
float Range(float min, float max);
Vec3 InsideUnitSphere();
float Value();  // [0, 1]
}  // namespace engine::Random
