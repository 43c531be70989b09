#pragma once
// A level's three stars and their targets, worked out from what the level sends: the first for
// finishing, the second for a score, the third for a share of the money on the road (or, on a
// level without money, for finishing without the shield taking a hit).
#include <cstdint>
#include <string>

namespace vornix {

class RunScore;

// What a level sends that the targets are reckoned from.
struct LevelContent {
    float LevelTime = 0;
    // The money of all its money pickups, in whole $.
    int32_t CoinsOnRoad = 0;
    int32_t EffectPickups = 0;
};

class LevelStars {
public:
    static constexpr int kStarCount = 3;
    static constexpr uint8_t kFinishStar = 1;
    static constexpr uint8_t kScoreStar = 2;
    static constexpr uint8_t kThirdStar = 4;
    static constexpr uint8_t kAllStars = 7;
    // The share of the road's money the third star asks, in percent.
    static constexpr int32_t kCoinSharePercent = 60;

    static LevelStars For(const LevelContent& level);

    int32_t ScoreTarget() const { return _scoreTarget; }
    // The money the third star asks; 0 when it asks for an unbroken shield instead.
    int32_t CoinTarget() const { return _coinTarget; }
    bool ThirdIsCoins() const { return _coinTarget > 0; }

    // The stars a run earned, as a mask of the three; none without finishing.
    uint8_t Earned(const RunScore& score, bool finished) const;
    static int Count(uint8_t mask);

    // The targets' lines, as the splash lists them.
    std::string FinishText() const { return "Finish the level"; }
    std::string ScoreText() const;
    std::string ThirdText() const;

private:
    int32_t _scoreTarget = 0;
    int32_t _coinTarget = 0;
};

}  // namespace vornix
