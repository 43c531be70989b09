#pragma once
// The HUD's numbers: the whole seconds left on the level timer, the money picked up in this run
// and the run's score, written into their labels every frame. The last seconds turn red and make
// their pill beat; money picked up makes its pill jump.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
}

namespace vornix {

class ProgressTimer;
class World;

class HudCounters : public engine::Behaviour<HudCounters> {
public:
    engine::Handle<engine::Label> SecondsLabel;
    engine::Handle<engine::Label> MoneyLabel;
    engine::Handle<engine::Label> ScoreLabel;
    static constexpr int32_t kHurrySeconds = 5;

    // Whole seconds still to drive: 44.2 left reads 45, so 0 shows only when the time is up.
    static int32_t SecondsShown(const ProgressTimer& timer);

    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    engine::Handle<ProgressTimer> _timer;
    engine::Handle<World> _world;
    int32_t _seconds = -1;
    int32_t _money = -1;
    int32_t _score = -1;
    float _secondsPulse = 0, _moneyPulse = 0;
    engine::Color _secondsColor{1, 1, 1, 1};
};

}  // namespace vornix
