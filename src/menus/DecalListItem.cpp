/*
 * Shows one decal record in a list entry and passes that entry to the shared preview window.
 * DecalRecord has to be filled in before OnStart, which takes the thumbnail from it and fetches
 * the window that OpenPreview needs.
 */
#include "menus/DecalListItem.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/UIImage.h"
#include "menus/DecalPreviewWindow.h"
#include "menus/TuningMenu.h"

namespace vornix {

// A record without sprites, or a missing thumbnail child, leaves the prefab's picture in place.
void DecalListItem::OnStart() {
    if (engine::Object* thumbnail = Owner().FindChild(kThumbnail))
        if (auto* image = thumbnail->GetComponent<engine::UIImage>();
            image && !DecalRecord.Sprites.Empty())
            image->sprite = DecalRecord.Sprites.First().second;
    if (const TuningMenu* tuning = engine::Find<TuningMenu>())
        _decalPreviewWindow = tuning->DecalPreviewWindow;
}

void DecalListItem::Unlock() {
    if (engine::Object* lock = DecalLocked.Get()) lock->SetActive(false);
    Bought = true;
}

void DecalListItem::OpenPreview() {
    engine::Object* window = _decalPreviewWindow.Get();
    auto* preview = window ? window->GetComponent<DecalPreviewWindow>() : nullptr;
    if (!preview) return;
    // The entry is bound before the window shows, so Buy and Apply act on this decal.
    preview->SetPreviewProps(*this);
    window->SetActive(true);
}

}  // namespace vornix
