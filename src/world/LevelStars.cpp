/*
 * Turns a level's length and pickups into a score target and a coin target, then checks a finished
 * run against them. For adds the points for lasting the whole time to the larger of two extras,
 * one from pickups and one from near misses. A coin target of 0 switches the third star, and its
 * text, to the shield rule.
 */
#include "world/LevelStars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Money.h"
#include "world/RunScore.h"

namespace vornix {
namespace {

// Targets read as round numbers.
int32_t RoundedUp(int64_t points, int64_t step) {
    // Integer division rounds up here: 120 points with a step of 50 give 169 / 50 = 3 steps, so
    // 150.
    return AddMoney(0, (points + step - 1) / step * step);
}

}  // namespace

LevelStars LevelStars::For(const LevelContent& level) {
    LevelStars stars;
    // NaN, infinite or negative times count as 0, because converting NaN or infinity to an integer
    // is undefined.
    const float time = std::isfinite(level.LevelTime) && level.LevelTime > 0 ? level.LevelTime : 0;
    const int64_t survival = static_cast<int64_t>(std::floor(time)) * RunScore::kPointsPerSecond;
    const int64_t coins = std::max<int64_t>(0, level.CoinsOnRoad);
    // Surviving alone never reaches it: half the road's money and half its effects, or a near
    // miss for every fifteen seconds of traffic, make up the rest.
    const int64_t money = coins * RunScore::kPointsPerCoin / 2;
    const int64_t effects = std::max(0, level.EffectPickups) * RunScore::kEffectPoints / 2;
    const int64_t nearMisses =
        static_cast<int64_t>(std::floor(time / 15)) * RunScore::kNearMissPoints;
    const int64_t extra = std::max<int64_t>(money + effects, nearMisses);
    // The extra is at least 50, so even an empty road asks for more than survival.
    stars._scoreTarget = RoundedUp(survival + std::max<int64_t>(extra, 50), 50);
    // Rounded up: 7 coins give (420 + 99) / 100 = 5, while 0 coins stay at 0.
    stars._coinTarget =
        static_cast<int32_t>(std::min<int64_t>(INT32_MAX, (coins * kCoinSharePercent + 99) / 100));
    return stars;
}

uint8_t LevelStars::Earned(const RunScore& score, bool finished) const {
    if (!finished) return 0;
    uint8_t mask = kFinishStar;
    if (score.Total() >= _scoreTarget) mask |= kScoreStar;
    const bool third = ThirdIsCoins() ? score.Coins() >= _coinTarget : !score.ShieldUsed();
    if (third) mask |= kThirdStar;
    return mask;
}

int LevelStars::Count(uint8_t mask) {
    return ((mask & kFinishStar) ? 1 : 0) + ((mask & kScoreStar) ? 1 : 0) +
           ((mask & kThirdStar) ? 1 : 0);
}

std::string LevelStars::ScoreText() const {
    return "Score " + std::to_string(_scoreTarget);
}

std::string LevelStars::ThirdText() const {
    if (ThirdIsCoins()) return "Collect " + std::to_string(_coinTarget) + "$";
    return "No shield used";
}

}  // namespace vornix
