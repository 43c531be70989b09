#pragma once
// What the double-reward button asks of the screen that shows it: pay the level's reward once
// more and show it. The screen finds the amount; the button only knows it was paid.
#include <cstdint>

namespace vornix {

class DoubleRewardPanel {
public:
    // Pays the reward again and shows the doubled sum; the amount paid, 0 when nothing was.
    virtual int32_t DoubleTheReward() = 0;

protected:
    ~DoubleRewardPanel() = default;
};

}  // namespace vornix
