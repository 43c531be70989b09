#include "menus/ColorButton.h"

#include "core/ClipNames.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/MenuSound.h"
#include "menus/TuningMenu.h"

namespace vornix {

void ColorButton::SendColorChange() {
    PlayMenuSound(ClipNames::SPRAY_SOUND);
    const auto* image = Owner().GetComponent<engine::UIImage>();
    if (TuningMenu* tuning = engine::Find<TuningMenu>(); tuning && image)
        tuning->SetColor(image->color);
}

}  // namespace vornix
