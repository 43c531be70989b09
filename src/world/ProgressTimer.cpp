/*
 * Runs the level clock and ends the level when it reaches zero. OnStart takes the level time from
 * the world and measures the bar; each OnFrame then spends the frame's time on the clock, the
 * score and the icon alike.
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
    // The icon is expected to start at the bottom of a bar centred on 0: a y of -200 gives a
    // length of 400.
    if (const engine::Object* icon = _playerIcon.Get())
        _progressTotalLength = 2 * std::fabs(IconY(*icon));
    _world = engine::Find<World>();
    if (const World* world = _world.Get()) _maxTime = _timeLeft = world->LevelTime;
}

void ProgressTimer::OnFrame() {
    if (_timeLeft > 0) {
        if (_levelCompleted) return;
        const float dt = engine::Time::Delta();
        _timeLeft -= dt;
        if (World* world = _world.Get()) world->Score.Survive(dt);
        if (engine::Object* icon = _playerIcon.Get(); icon && _maxTime > 0)
            SetIconY(*icon, IconY(*icon) + _progressTotalLength * dt / _maxTime);
    } else if (!_levelCompleted) {
        // The score is settled before the menu is told, so the total it can read is final.
        if (World* world = _world.Get()) world->Score.SurviveAll(_maxTime);
        if (PauseMenu* menu = engine::Find<PauseMenu>()) menu->LevelCompleted();
        _levelCompleted = true;
        // The clock is full again, but the completed flag makes later frames return early.
        _timeLeft = _maxTime;
    }
}

}  // namespace vornix
