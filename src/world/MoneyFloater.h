#pragma once
// A collected coin's worth as a floating "+N$" that rises from where it was picked up and flies
// into the HUD's money counter, fading as it arrives. One label, reused: a coin taken while the
// last one still flies starts it again from the new place.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

namespace vornix {

class MoneyFloater : public engine::Behaviour<MoneyFloater> {
public:
    static constexpr float kFlightTime = 0.65f;

    // The floating label, a UI object anchored at the canvas' bottom left.
    engine::Handle<engine::Object> Label;
    // The HUD's money counter, where the label flies to.
    engine::Handle<engine::Object> Target;

    // Starts the flight of `amount` from the world position `from`.
    void Show(int32_t amount, engine::Vec2 from);
    bool Flying() const { return left_ > 0; }

    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Apply();

    engine::Vec2 from_;
    float left_ = 0;
};

}  // namespace vornix
