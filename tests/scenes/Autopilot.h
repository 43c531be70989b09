#pragma once
// A careful test driver: each frame it looks at the traffic coming down every lane and steers
// the car (through the on-screen buttons) to the lane with the most time before a car arrives.
#include <string>

namespace engine {
class Engine;
}

namespace vornix::testing {

// The button to press this frame ("LeftButton", "RightButton"), or "" to stay.
std::string AutopilotChoice(engine::Engine& engine);

}  // namespace vornix::testing
