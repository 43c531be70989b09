#pragma once
// Money arithmetic that never wraps. A profile holds a 32-bit amount; a sum past either end stops
// there, so a rich profile cannot turn poor by winning more.
#include <cstdint>

namespace vornix {

// current + amount, clamped to the range of a 32-bit amount.
int32_t AddMoney(int32_t current, int64_t amount);
// Takes price from current when there is enough; false, with current unchanged, when not (or
// when the price is negative).
bool SpendMoney(int32_t& current, int32_t price);
// amount * factor in single precision, truncated toward zero, clamped like AddMoney (a level
// reward scaled by its mode's multiplier).
int32_t ScaleMoney(int32_t amount, float factor);

}  // namespace vornix
