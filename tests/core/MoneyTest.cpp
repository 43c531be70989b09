/*
 * Runs the money arithmetic through tables of cases at the edges of a 32-bit amount. Adding and
 * scaling stop at the nearest end of the range, while spending either takes the full price or
 * changes nothing.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace vornix {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(MoneyTest, AdditionsStopAtEitherEndInsteadOfWrapping) {
    struct Case {
        int32_t current;
        int64_t amount;
        int32_t sum;
    };
    // The amount is 64 bits wide, so the plain sum can itself overflow: kMax plus the largest
    // int64_t does not fit in 64 bits.
    const Case cases[] = {
        {100, 250, 350},
        {kMax - 10, 10, kMax},
        {kMax - 10, 11, kMax},
        {kMax, kMax, kMax},
        {kMax, std::numeric_limits<int64_t>::max(), kMax},
        {-500, 200, -300},  // a negative amount read from a file climbs back normally
        {kMin, -1, kMin},
        {kMin, std::numeric_limits<int64_t>::min(), kMin},
        {kMin, std::numeric_limits<int64_t>::max(), kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " + " + std::to_string(c.amount));
        EXPECT_EQ(AddMoney(c.current, c.amount), c.sum);
    }
}

TEST(MoneyTest, PricesNeverTakeMoneyBelowZero) {
    struct Case {
        int32_t money;
        int32_t price;
        bool paid;
        int32_t after;
    };
    // A refusal leaves the money as it was. Money below zero cannot pay even a price of 0, and a
    // negative price is refused, since subtracting it would add money.
    const Case cases[] = {
        {800, 500, true, 300}, {500, 500, true, 0},      {499, 500, false, 499},
        {-20, 0, false, -20},  {kMin, 500, false, kMin}, {100, -5, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " - " + std::to_string(c.price));
        int32_t money = c.money;
        EXPECT_EQ(SpendMoney(money, c.price), c.paid);
        EXPECT_EQ(money, c.after);
    }
}

TEST(MoneyTest, ScaledRewardsTruncateAndSaturate) {
    struct Case {
        int32_t amount;
        float factor;
        int32_t scaled;
    };
    // 33 x 1.5 is 49.5 and gives 49; 33 x 2.5 is 82.5 and gives 82. NaN gives 0.
    const Case cases[] = {
        {33, 1.5f, 49},     {33, 2.5f, 82},
        {kMax, 2.5f, kMax}, {kMax, 1.0f, kMax},  // the float nearest kMax is 2^31, one past it
        {kMin, 2.0f, kMin}, {100, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.factor));
        EXPECT_EQ(ScaleMoney(c.amount, c.factor), c.scaled);
    }
}

}  // namespace
}  // namespace vornix
