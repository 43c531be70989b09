/*
 * Moves the garage panel down once at start, by a whole number of design widths.
 */
#include "menus/MenuRatio.h"

#include "engine/Object.h"
#include "engine/ui/UIRect.h"

namespace vornix {

float MenuRatio::TuningMenuY(int32_t designWidth, int width, int height) {
    // Integer division drops the fraction: 1080 by 1920 gives 1 and a y of -1080, while 1080 by
    // 2160 gives 2 and -2160. A width of 0 or less yields 0 instead of a division by zero.
    const int q = width > 0 ? height / width : 0;
    return static_cast<float>(-(designWidth * q));
}

void MenuRatio::OnStart() {
    engine::Object* tuning = TuningMenu.Get();
    auto* rect = tuning ? tuning->GetComponent<engine::UIRect>() : nullptr;
    if (!rect) return;
    const engine::Vec2 screen = engine::UIRect::kReferenceSize;
    rect->anchoredPosition = {
        0, TuningMenuY(_designWidth, static_cast<int>(screen.x), static_cast<int>(screen.y))};
}

}  // namespace vornix
