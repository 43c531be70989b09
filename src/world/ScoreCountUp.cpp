/*
 * Animates a label from 0 to a score. CountTo restarts the clock, OnFrame advances it until
 * kDuration is reached, and Write puts the number on the label.
 */
#include "world/ScoreCountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"

namespace vornix {

void ScoreCountUp::CountTo(int32_t score) {
    _target = score;
    _time = 0;
    Write(0);
}

void ScoreCountUp::OnFrame() {
    if (_time < kDuration) Advance(engine::Time::UnscaledDelta());
}

void ScoreCountUp::Advance(float seconds) {
    _time = std::min(kDuration, _time + seconds);
    const float t = _time / kDuration;
    // Fast at first, slow at the end: halfway through, a score of 1000 shows 750.
    const float eased = 1 - (1 - t) * (1 - t);
    const auto between = static_cast<int32_t>(std::floor(static_cast<float>(_target) * eased));
    // The last step writes the target itself, free of float rounding.
    Write(_time >= kDuration ? _target : std::min(between, _target));
}

void ScoreCountUp::Write(int32_t score) {
    // The first and last writes go through even when the number is unchanged, so a score of 0
    // still gets its text.
    if (score == _shown && _time > 0 && _time < kDuration) return;
    _shown = score;
    if (auto* label = Owner().GetComponent<engine::Label>()) label->text = TextOf(score);
}

}  // namespace vornix
