#pragma once
// One day's prize of the daily reward calendar (authored in content/dailyrewards.json).
#include <cstdint>
#include <string>

namespace vornix {

struct Reward {
    std::string unit;    // shown instead of an amount when reward is below 1
    int32_t reward = 0;  // the money paid for the day
    std::string sprite;  // the day's picture
};

}  // namespace vornix
