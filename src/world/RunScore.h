#pragma once
// The score of one level run: points for every second survived, for each near miss (more for each
// one that follows the last within the combo window), for the money picked up and for each effect
// used. Plain code so that the rules are tested without a scene; the world owns the run's score
// and the HUD and the completed panel only show it.
#include <cstdint>
#include <string_view>

namespace vornix {

class RunScore {
public:
    static constexpr int32_t kPointsPerSecond = 10;
    static constexpr int32_t kNearMissPoints = 50;
    // A near miss within this many seconds of the one before carries the combo on.
    static constexpr float kComboWindow = 2.0f;
    // The combo multiplies a near miss's points up to this.
    static constexpr int32_t kMaxCombo = 5;
    static constexpr int32_t kPointsPerCoin = 5;
    static constexpr int32_t kEffectPoints = 100;

    // Moves the run's clock on; whole seconds survived score as they pass.
    void Survive(float seconds);
    // The level's time ran out: the whole of it counts as survived, whatever the frames summed to.
    void SurviveAll(float levelTime);
    // An enemy passed in the next lane, `gapSeconds` from contact. Returns the points it scored.
    int32_t AddNearMiss(float gapSeconds);
    // Money picked up (in $). Returns the points scored.
    int32_t AddCoins(int32_t amount);
    // A pickup's effect began. Returns the points scored.
    int32_t AddEffect(std::string_view effect);
    // The shield bubble broke on something.
    void ShieldBroken() { _shieldBroken = true; }

    int32_t Total() const;
    int32_t SurvivalPoints() const { return _survivalPoints; }
    int32_t NearMissPoints() const { return _nearMissPoints; }
    int32_t CoinPoints() const { return _coinPoints; }
    int32_t EffectPoints() const { return _effectPoints; }
    int32_t NearMisses() const { return _nearMisses; }
    // The current run of near misses in quick succession (0 before the first).
    int32_t Combo() const { return _combo; }
    int32_t BestCombo() const { return _bestCombo; }
    int32_t Coins() const { return _coins; }
    int32_t EffectsUsed() const { return _effects; }
    bool ShieldUsed() const { return _shieldBroken; }
    float Seconds() const { return _seconds; }

private:
    void Trace(std::string_view reason, int32_t points) const;

    double _seconds = 0;
    double _lastNearMiss = -1;
    int32_t _survivalPoints = 0;
    int32_t _nearMissPoints = 0;
    int32_t _coinPoints = 0;
    int32_t _effectPoints = 0;
    int32_t _nearMisses = 0;
    int32_t _combo = 0;
    int32_t _bestCombo = 0;
    int32_t _coins = 0;
    int32_t _effects = 0;
    bool _shieldBroken = false;
};

}  // namespace vornix
