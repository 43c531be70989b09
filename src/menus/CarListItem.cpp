/*
 * Shows one car record in a list entry and passes that entry to the shared preview window.
 * CarRecord has to be filled in before OnStart, which copies its sprites and fetches the window
 * that OpenPreview needs.
 */
#include "menus/CarListItem.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/CarPreviewWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {
namespace {

void SetSprite(const engine::Handle<engine::Object>& o, const SpritePtr& sprite) {
    if (engine::Object* object = o.Get())
        if (auto* image = object->GetComponent<engine::UIImage>()) image->sprite = sprite;
}

}  // namespace

void CarListItem::OnStart() {
    SetSprite(CarModelColor, CarRecord.Color);
    SetSprite(CarModelNoColor, CarRecord.NoColor);
    if (const TuningMenu* tuning = engine::Find<TuningMenu>())
        _carPreviewWindow = tuning->CarPreviewWindow;
}

// Changes the entry only; the profile's list of owned cars is the caller's concern.
void CarListItem::Unlock() {
    if (engine::Object* lock = CarLocked.Get()) lock->SetActive(false);
    Bought = true;
}

void CarListItem::OpenPreview() {
    engine::Object* window = _carPreviewWindow.Get();
    auto* preview = window ? window->GetComponent<CarPreviewWindow>() : nullptr;
    if (!preview) return;
    // Filled before it is shown, so the window does not appear with the previous car.
    preview->SetPreviewProps(*this);
    window->SetActive(true);
}

}  // namespace vornix
