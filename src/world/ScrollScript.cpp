#include "world/ScrollScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "world/World.h"

namespace vornix {

double ScrollScript::Repeat(double value, double length) {
    if (length <= 0) return 0;
    return std::clamp(value - std::floor(value / length) * length, 0.0, length);
}

void ScrollScript::UpdateScrollSpeed() {
    if (const World* world = engine::Find<World>()) _speed = world->ScrollSpeed;
}

void ScrollScript::OnStart() {
    UpdateScrollSpeed();
    _startPosition = GetTransform().Position().XY();
}

void ScrollScript::OnFrame() {
    // The phase follows the process's scaled time, so the road stands still at time scale 0.
    const double t = engine::Engine::Current()->Time().sinceStart;
    const double offset = Repeat(t * _speed, Height);
    GetTransform().SetPosition(
        {_startPosition.x, static_cast<float>(_startPosition.y - offset), 0});
}

}  // namespace vornix
