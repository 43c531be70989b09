#pragma once
// What the five pickup kinds share: sounds, the trace of their effects, and the time scale they
// go back to when a speed effect ends.
#include <string_view>

namespace vornix {

void PlayPickupSound(const char* name);
// One "effect" line of the trace; `phase` is "begin" or "end".
void TraceEffect(std::string_view effect, std::string_view phase, float value);

}  // namespace vornix
