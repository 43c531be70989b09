/*
 * Keeps the score of a run in four separate sums, for survival, near misses, coins and effects,
 * which Total adds up on request. Survive moves the run's clock, and AddNearMiss measures its
 * combo window on that same clock, so the combo does not age while Survive is not called. Each
 * scoring event updates its sum first and then traces the new total.
 */
#include "world/RunScore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Money.h"
#include "engine/Trace.h"

namespace vornix {

void RunScore::Survive(float seconds) {
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // time.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    _seconds += seconds;
    // Whole seconds only, so that the HUD's number moves in steps the eye can follow.
    const int64_t whole = static_cast<int64_t>(std::floor(_seconds));
    // Worked out afresh from the whole clock, not added on: 2.9 seconds give 20 points, 3.0 give
    // 30.
    _survivalPoints = AddMoney(0, whole * kPointsPerSecond);
}

void RunScore::SurviveAll(float levelTime) {
    if (!std::isfinite(levelTime)) return;
    // The clock is not moved back. If the frames of a 60 second level summed to 59.98, the points
    // rise from 590 to 600.
    _seconds = std::max<double>(_seconds, levelTime);
    _survivalPoints = AddMoney(0, static_cast<int64_t>(std::floor(_seconds)) * kPointsPerSecond);
}

int32_t RunScore::AddNearMiss(float gapSeconds) {
    // A negative last time means no near miss yet. Passes at 10.0, 11.5 and 13.5 seconds score 50,
    // 100 and 150; one at 15.6 is 2.1 seconds late and scores 50 again.
    const bool chained = _lastNearMiss >= 0 && _seconds - _lastNearMiss <= kComboWindow;
    _combo = chained ? std::min(_combo + 1, kMaxCombo) : 1;
    _bestCombo = std::max(_bestCombo, _combo);
    _lastNearMiss = _seconds;
    ++_nearMisses;
    const int32_t points = kNearMissPoints * _combo;
    _nearMissPoints = AddMoney(_nearMissPoints, points);
    engine::Trace::Write("score", {{"reason", "nearMiss"},
                                   {"points", points},
                                   {"combo", _combo},
                                   {"gap", gapSeconds},
                                   {"score", Total()}});
    return points;
}

int32_t RunScore::AddCoins(int32_t amount) {
    if (amount <= 0) return 0;
    _coins = AddMoney(_coins, amount);
    // Widened to 64 bits first, so the product cannot overflow for a large amount.
    const int32_t points = AddMoney(0, static_cast<int64_t>(amount) * kPointsPerCoin);
    _coinPoints = AddMoney(_coinPoints, points);
    Trace("coins", points);
    return points;
}

int32_t RunScore::AddEffect(std::string_view effect) {
    ++_effects;
    _effectPoints = AddMoney(_effectPoints, kEffectPoints);
    engine::Trace::Write("score", {{"reason", "effect"},
                                   {"effect", std::string(effect)},
                                   {"points", kEffectPoints},
                                   {"score", Total()}});
    return kEffectPoints;
}

int32_t RunScore::Total() const {
    int32_t total = AddMoney(_survivalPoints, _nearMissPoints);
    total = AddMoney(total, _coinPoints);
    return AddMoney(total, _effectPoints);
}

void RunScore::Trace(std::string_view reason, int32_t points) const {
    engine::Trace::Write("score",
                         {{"reason", std::string(reason)}, {"points", points}, {"score", Total()}});
}

}  // namespace vornix
