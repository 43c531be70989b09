#pragma once
// On the completed panel's score line: counts "SCORE N" up from 0 to the run's score on unscaled
// time, so that the number the player chased is seen to add up.
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace vornix {

class ScoreCountUp : public engine::Behaviour<ScoreCountUp> {
public:
    static constexpr float kDuration = 1.2f;

    static std::string TextOf(int32_t score) { return "SCORE " + std::to_string(score); }

    void CountTo(int32_t score);
    // Moves the count on by `seconds` (the frame step does this with unscaled time).
    void Advance(float seconds);
    int32_t Shown() const { return _shown; }
    int32_t Target() const { return _target; }

    void OnFrame() override;

private:
    void Write(int32_t score);

    int32_t _target = 0;
    int32_t _shown = 0;
    float _time = kDuration;
};

}  // namespace vornix
