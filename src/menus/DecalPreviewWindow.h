#pragma once
// The decal shop's preview: the player's car and paint with the previewed decal, its price while
// it is not owned, Buy and Apply, and the clean prompt that takes the applied decal off the car.
// Apply stores the decal in the colour its preview layer is tinted with (the picker sets it).
// Every change is saved at once.
#include "core/Repositories.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class DecalListItem;

class DecalPreviewWindow : public engine::Behaviour<DecalPreviewWindow> {
public:
    engine::Handle<engine::Object> PlayerColorObject;
    engine::Handle<engine::Object> PlayerNoColorObject;
    engine::Handle<engine::Object> PlayerDecalObject;
    engine::Handle<engine::Object> CostValueObject;
    engine::Handle<engine::Object> BuyButton;
    engine::Handle<engine::Object> ApplyButton;
    engine::Handle<engine::Object> CostDiv;
    engine::Handle<engine::Object> OwnedBadge;  // stands where the price was, once owned
    engine::Handle<engine::Object> DecalCleanPrompt;
    engine::Handle<DecalListItem> _decalListItem;

    void SetPreviewProps(DecalListItem& decalListItem);
    void SetPreviewProps(const DecalRecord& decalRecord, bool bought);
    void Buy();
    void Apply();
    void CloseWindow();
    void OpenDecalCleanPrompt();
    void ConfirmDecalClean();
    void CancelDecalClean();

    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
