/*
 * Each frame takes the scaled delta off the time left and raises the icon by the same share of the
 * bar, so the two run in step. The first frame that finds the time used up calls
 * PauseMenu::LevelCompleted and sets _levelCompleted, which ends the countdown.
 */
#include "world/ProgressTimer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "world/PauseMenu.h"
#include "world/World.h"

namespace vornix {
namespace {

// The icon is a UI object: its anchored position is its place on the bar.
float IconY(const engine::Object& icon) {
    if (const auto* rect = icon.GetComponent<engine::UIRect>()) return rect->anchoredPosition.y;
    return icon.transform.localPosition.y;
}

void SetIconY(engine::Object& icon, float y) {
    if (auto* rect = icon.GetComponent<engine::UIRect>())
        rect->anchoredPosition = {0, y};
    else
        icon.transform.localPosition = {0, y, 0};
}

}  // namespace

void ProgressTimer::OnStart() {
    _playerIcon = Owner().FindChild("PlayerIcon");
    // The bar is taken as centred on 0 with the icon at one end, so an icon at -150 has 300 to
    // travel.
    if (const engine::Object* icon = _playerIcon.Get())
        _progressTotalLength = 2 * std::fabs(IconY(*icon));
    if (const World* world = engine::Find<World>()) _maxTime = _timeLeft = world->LevelTime;
}

void ProgressTimer::OnFrame() {
    if (_timeLeft > 0) {
        if (_levelCompleted) return;
        const float dt = engine::Time::Delta();
        _timeLeft -= dt;
        // With 300 to travel in 60 seconds, a frame of 0.02 lifts the icon by 0.1.
        if (engine::Object* icon = _playerIcon.Get(); icon && _maxTime > 0)
            SetIconY(*icon, IconY(*icon) + _progressTotalLength * dt / _maxTime);
    } else if (!_levelCompleted) {
        if (PauseMenu* menu = engine::Find<PauseMenu>()) menu->LevelCompleted();
        _levelCompleted = true;
        // TimeLeft() reads full again from here on; the flag, not the time, prevents a second
        // completion.
        _timeLeft = _maxTime;
    }
}

}  // namespace vornix
