#pragma once
// On the reward line's label: whenever "+N$" is written into that label, the amount shown in
// `Display` counts up to N from what it showed before, on unscaled time. The label itself keeps
// the text it was given and is drawn see-through; `Display` is what the player reads.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace vornix {

class RewardCountUp : public engine::Behaviour<RewardCountUp> {
public:
    static constexpr float kDuration = 0.9f;

    engine::Handle<engine::Label> Display;

    // N of a "+N$" text, nothing for any other text.
    static std::optional<int32_t> AmountOf(const std::string& text);
    static std::string TextOf(int32_t amount) { return "+" + std::to_string(amount) + "$"; }

    // Counts on to `amount`. `copy`, a copy of this line made for a doubled reward, is silenced
    // so that the one display counts the sum.
    void CountTo(int32_t amount, engine::Object* copy = nullptr);
    // Moves the count on by `seconds` (the frame step does this with unscaled time).
    void Advance(float seconds);
    int32_t Shown() const { return _shown; }

    void OnFrame() override;

private:
    void Write(int32_t amount);

    int32_t _from = 0;
    int32_t _target = 0;
    int32_t _shown = 0;
    float _time = kDuration;
    std::string _seen;  // the label's text when last looked at
};

}  // namespace vornix
