#pragma once
// A careful test driver: each frame it looks at what comes at every lane (enemy cars and obstacles
// from above, police cars from behind) and steers the car (through the on-screen buttons) to the
// lane with the most time before something arrives.
#include <string>

namespace engine {
class Engine;
}

namespace vornix::testing {

// The button to press this frame ("LeftButton", "RightButton"), or "" to stay.
std::string AutopilotChoice(engine::Engine& engine);

}  // namespace vornix::testing
