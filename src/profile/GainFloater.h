#pragma once
// What a claim paid, as "+N$" rising from the claim and fading out. The component sits on its own
// label, which is inactive while nothing floats.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vornix {

class GainFloater : public engine::Behaviour<GainFloater> {
public:
    static constexpr float kDuration = 1.1f;
    static constexpr float kRise = 170;

    // Starts "+N$" again from where the label was placed; nothing for an amount of 0 or less.
    void Show(int32_t amount);
    bool Floating() const;

    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply();

    engine::Vec2 _start;
    float _time = kDuration;
};

}  // namespace vornix
