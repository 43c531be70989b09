#pragma once
// The garage's one upgrade: the permanent shield, sold once. After it is bought every level starts
// with the shield bubble. The button can be pressed while the money suffices, judged every frame
// the control is shown.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class Label;
class Object;
}  // namespace engine

namespace vornix {

class PermanentShield : public engine::Behaviour<PermanentShield> {
public:
    int32_t ShieldPrice = 0;
    engine::Handle<engine::Button> BuyButton;
    engine::Handle<engine::Label> PriceText;
    engine::Handle<engine::Object> OwnedBadge;  // stands where the offer was, once bought

    void BuyPermanentShield();

    void OnStart() override;
    void OnActivate() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        remap(BuyButton);
        remap(PriceText);
        remap(OwnedBadge);
    }

private:
    void HideOffer();
    void UpdateButton();
};

}  // namespace vornix
