#include "core/Money.h"

#include <cmath>
#include <limits>

namespace vornix {
namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
}  // namespace

int32_t AddMoney(int32_t current, int64_t amount) {
    // Clamp amount first so that the 64-bit sum cannot overflow either.
    if (amount > kMax - kMin) amount = kMax - kMin;
    if (amount < kMin - kMax) amount = kMin - kMax;
    const int64_t sum = static_cast<int64_t>(current) + amount;
    if (sum > kMax) return static_cast<int32_t>(kMax);
    if (sum < kMin) return static_cast<int32_t>(kMin);
    return static_cast<int32_t>(sum);
}

bool SpendMoney(int32_t& current, int32_t price) {
    if (price < 0 || current < price) return false;
    current -= price;
    return true;
}

int32_t ScaleMoney(int32_t amount, float factor) {
    const float scaled = static_cast<float>(amount) * factor;
    if (std::isnan(scaled)) return 0;
    // 2^31 is exactly representable; every float below it converts without overflow.
    if (scaled >= 2147483648.0f) return static_cast<int32_t>(kMax);
    if (scaled <= -2147483648.0f) return static_cast<int32_t>(kMin);
    return static_cast<int32_t>(scaled);
}

}  // namespace vornix
