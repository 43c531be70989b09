#include "world/HudCounters.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "world/ProgressTimer.h"
#include "world/World.h"

namespace vornix {

int32_t HudCounters::SecondsShown(const ProgressTimer& timer) {
    // The timer winds back to the full time once the level is done; the HUD stays at 0.
    if (timer.LevelIsCompleted() || timer.TimeLeft() <= 0) return 0;
    return static_cast<int32_t>(std::ceil(timer.TimeLeft()));
}

void HudCounters::OnStart() {
    _timer = engine::Find<ProgressTimer>();
    _world = engine::Find<World>();
    OnFrame();
}

void HudCounters::OnFrame() {
    // Labels are rewritten only when a number changes: text layout is not free.
    if (const ProgressTimer* timer = _timer.Get()) {
        const int32_t seconds = SecondsShown(*timer);
        if (seconds != _seconds)
            if (engine::Label* label = SecondsLabel.Get()) label->text = std::to_string(seconds);
        _seconds = seconds;
    }
    if (const World* world = _world.Get()) {
        if (world->MoneyCollected != _money)
            if (engine::Label* label = MoneyLabel.Get())
                label->text = std::to_string(world->MoneyCollected) + "$";
        _money = world->MoneyCollected;
    }
}

void HudCounters::RemapRefs(const engine::RefRemap& remap) {
    remap(SecondsLabel);
    remap(MoneyLabel);
    remap(_timer);
    remap(_world);
}

}  // namespace vornix
