/*
 * Compares the label's text with the last one seen on each frame; a new text that parses as a
 * reward starts a count, and Advance then eases the shown amount to the target through Write.
 * CountTo may also be called directly, and notes the current text as seen so that it does not
 * start another count.
 */
#include "world/RewardCountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"

namespace vornix {

std::optional<int32_t> RewardCountUp::AmountOf(const std::string& text) {
    if (text.size() < 3 || text.front() != '+' || text.back() != '$') return std::nullopt;
    int32_t amount = 0;
    const char* end = text.data() + text.size() - 1;
    const auto [ptr, error] = std::from_chars(text.data() + 1, end, amount);
    // Parsing must stop exactly at the '$': "+12x$" stops early and "+99999999999$" overflows, so
    // both give nothing.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return amount;
}

void RewardCountUp::CountTo(int32_t amount, engine::Object* copy) {
    if (copy)
        if (auto* other = copy->GetComponent<RewardCountUp>()) other->SetEnabled(false);
    // A count interrupted at 40 goes on from 40, without a jump.
    _from = _shown;
    _target = amount;
    _time = 0;
    if (const auto* label = Owner().GetComponent<engine::Label>()) _seen = label->text;
    Write(_from);
}

void RewardCountUp::OnFrame() {
    if (const auto* label = Owner().GetComponent<engine::Label>(); label && label->text != _seen) {
        _seen = label->text;
        if (const auto amount = AmountOf(label->text)) CountTo(*amount);
    }
    if (_time < kDuration) Advance(engine::Time::UnscaledDelta());
}

void RewardCountUp::Advance(float seconds) {
    _time = std::min(kDuration, _time + seconds);
    const float t = _time / kDuration;
    // Cubic ease-out: halfway through, 1 - 0.125 = 0.875 of the way is done, so 0 to 100 shows 87.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    const float between = static_cast<float>(_target - _from) * eased;
    Write(_time >= kDuration ? _target : _from + static_cast<int32_t>(std::floor(between)));
}

void RewardCountUp::Write(int32_t amount) {
    _shown = amount;
    if (engine::Label* display = Display.Get()) display->text = TextOf(amount);
}

}  // namespace vornix
