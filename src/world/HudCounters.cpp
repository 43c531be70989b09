#include "world/HudCounters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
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

namespace {

constexpr float kPulseTime = 0.3f;
constexpr float kPulseGrowth = 0.18f;
constexpr engine::Color kHurry{1.0f, 0.36f, 0.29f, 1};

// The pill around a label grows and settles back: its parent carries the picture.
void Pulse(engine::Label* label, float left) {
    if (!label || !label->Owner().Parent()) return;
    const float scale = 1 + kPulseGrowth * left * left;
    label->Owner().Parent()->transform.localScale = {scale, scale};
}

}  // namespace

void HudCounters::OnFrame() {
    const float step = engine::Time::UnscaledDelta();
    // Labels are rewritten only when a number changes: text layout is not free.
    if (const ProgressTimer* timer = _timer.Get()) {
        const int32_t seconds = SecondsShown(*timer);
        engine::Label* label = SecondsLabel.Get();
        if (seconds != _seconds && label) {
            if (_seconds < 0) _secondsColor = label->color;
            label->text = std::to_string(seconds);
            // The last seconds turn red and beat.
            const bool hurry = seconds > 0 && seconds <= kHurrySeconds;
            label->color = hurry ? kHurry : _secondsColor;
            if (hurry && _seconds >= 0) _secondsPulse = kPulseTime;
        }
        _seconds = seconds;
        _secondsPulse = std::max(0.0f, _secondsPulse - step);
        Pulse(label, _secondsPulse / kPulseTime);
    }
    if (const World* world = _world.Get()) {
        engine::Label* label = MoneyLabel.Get();
        if (world->MoneyCollected != _money && label) {
            label->text = std::to_string(world->MoneyCollected) + "$";
            if (_money >= 0 && world->MoneyCollected > _money) _moneyPulse = kPulseTime;
        }
        _money = world->MoneyCollected;
        _moneyPulse = std::max(0.0f, _moneyPulse - step);
        Pulse(label, _moneyPulse / kPulseTime);
        const int32_t score = world->Score.Total();
        if (score != _score)
            if (engine::Label* scoreLabel = ScoreLabel.Get())
                scoreLabel->text = "SCORE " + std::to_string(score);
        _score = score;
    }
}

void HudCounters::RemapRefs(const engine::RefRemap& remap) {
    remap(SecondsLabel);
    remap(MoneyLabel);
    remap(ScoreLabel);
    remap(_timer);
    remap(_world);
}

}  // namespace vornix
