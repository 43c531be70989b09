#pragma once
// The car shop's preview: the previewed car in the player's paint and with the player's decal
// fitted to it, its price while it is not owned, and Buy and Apply. Buying takes the price and
// adds the car to the owned ones; applying makes it the car the player drives. Each is saved at
// once.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace vornix {

class CarListItem;

class CarPreviewWindow : public engine::Behaviour<CarPreviewWindow> {
public:
    engine::Handle<engine::Object> PlayerColorObject;
    engine::Handle<engine::Object> PlayerNoColorObject;
    engine::Handle<engine::Object> PlayerDecalObject;
    engine::Handle<engine::Object> CostValueObject;
    engine::Handle<engine::Object> BuyButton;
    engine::Handle<engine::Object> ApplyButton;
    engine::Handle<engine::Object> CostDiv;
    engine::Handle<engine::Object> OwnedBadge;  // stands where the price was, once owned
    engine::Handle<CarListItem> _carListItem;

    void SetPreviewProps(CarListItem& carListItem);
    void Buy();
    void Apply();
    void CloseWindow();

    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace vornix
