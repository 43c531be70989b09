/*
 * Scrolls a menu layer to the left in a loop. OnStart records the starting place, and each frame
 * computes the position afresh from that place and the total running time, so no error builds up
 * from frame to frame.
 */
#include "menus/MainMenuParallaxEffect.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"

namespace vornix {

float MainMenuParallaxEffect::Offset(float time, float speed, int width) {
    // One loop is two screen widths. With width 1080 and speed 40, length is 2160; at 60 seconds
    // the layer has travelled 2400, one whole loop is taken off, and the offset is 240.
    const float length = static_cast<float>(2 * width);
    const float travelled = time * speed;
    float d = travelled - std::floor(travelled / length) * length;
    if (d < 0 || d >= length) d = 0;  // rounding at the wrap
    return d;
}

void MainMenuParallaxEffect::OnStart() {
    // A layer with a UIRect moves by its anchored position, any other by its transform. OnFrame
    // makes the same choice, so both work in the same coordinates.
    if (auto* rect = Owner().GetComponent<engine::UIRect>())
        _startPosition = rect->anchoredPosition;
    else
        _startPosition = {Owner().transform.Position().x, Owner().transform.Position().y};
}

void MainMenuParallaxEffect::OnFrame() {
    const int width = static_cast<int>(engine::UIRect::kReferenceSize.x);
    const float d = Offset(engine::Time::SinceStart(), _speed, width);
    if (auto* rect = Owner().GetComponent<engine::UIRect>())
        rect->anchoredPosition = {_startPosition.x - d, _startPosition.y};
    else
        Owner().transform.SetPosition({_startPosition.x - d, _startPosition.y, 0});
}

}  // namespace vornix
