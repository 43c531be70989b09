#pragma once
// What the pickup kinds share: their sounds, the trace of their effects and the points an effect
// scores when it begins.
#include <string_view>

namespace vornix {

void PlayPickupSound(const char* name);
// One "effect" line of the trace; `phase` is "begin" or "end".
void TraceEffect(std::string_view effect, std::string_view phase, float value);
// An effect began: its "begin" line, and its points on the run's score.
void BeginEffect(std::string_view effect, float value);

}  // namespace vornix
