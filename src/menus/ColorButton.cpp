#include "menus/ColorButton.h"

#include <algorithm>
#include <cmath>

#include "core/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/MenuSound.h"
#include "menus/TuningMenu.h"

namespace vornix {

void ColorButton::OnStart() {
    _paint = GarageCarLayer("PlayerColor");
}

// Every frame the swatches show: the paint may change from the wheel as well as from a swatch.
void ColorButton::OnFrame() {
    engine::Object* marker = SelectedMarker.Get();
    const engine::UIImage* paint = _paint.Get();
    const auto* image = Owner().GetComponent<engine::UIImage>();
    if (!marker || !paint || !image) return;
    // As drawn: the stored default white is 255, which draws as 1.
    const auto near = [](float a, float b) {
        return std::abs(std::clamp(a, 0.0f, 1.0f) - std::clamp(b, 0.0f, 1.0f)) < 0.5f / 255;
    };
    const engine::Color a = paint->color, b = image->color;
    const bool worn = near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
    if (marker->ActiveSelf() != worn) marker->SetActive(worn);
}

void ColorButton::SendColorChange() {
    PlayMenuSound(ClipNames::SPRAY_SOUND);
    const auto* image = Owner().GetComponent<engine::UIImage>();
    if (TuningMenu* tuning = engine::Find<TuningMenu>(); tuning && image)
        tuning->SetColor(image->color);
}

}  // namespace vornix
