#pragma once
// What the pickup kinds share: their sounds and the trace of their effects.
#include <string_view>

namespace vornix {

void PlayPickupSound(const char* name);
// One "effect" line of the trace; `phase` is "begin" or "end".
void TraceEffect(std::string_view effect, std::string_view phase, float value);

}  // namespace vornix
