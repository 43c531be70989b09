#include "menus/PermanentShield.h"

#include <string>

#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/MenuSound.h"

namespace vornix {

void PermanentShield::OnStart() {
    const ProfileData& profile = SaveSystem::Instance();
    if (profile.ShieldPurchased) {
        HideOffer();
        return;
    }
    UpdateButton();
    if (engine::Label* price = PriceText.Get()) price->text = std::to_string(ShieldPrice) + "$";
}

// Money may have changed since the last showing, so the button is judged again; a sold shield
// needs no update.
void PermanentShield::OnActivate() {
    if (!SaveSystem::Instance().ShieldPurchased) UpdateButton();
}

// Money can arrive while the offer is on screen (the garage's video): BUY follows it at once.
void PermanentShield::OnFrame() {
    if (!SaveSystem::Instance().ShieldPurchased) UpdateButton();
}

void PermanentShield::UpdateButton() {
    if (engine::Button* button = BuyButton.Get())
        button->interactable = SaveSystem::Instance().Money >= ShieldPrice;
}

void PermanentShield::BuyPermanentShield() {
    // The purchased flag is tested before SpendMoney, so a second press after the sale takes no
    // money. Payment and flag are both set before the one save, which therefore stores them
    // together.
    ProfileData& profile = SaveSystem::Instance();
    // A purchase that cannot be paid for would leave the player in debt.
    if (profile.ShieldPurchased || !SpendMoney(profile.Money, ShieldPrice)) return;
    profile.ShieldPurchased = true;
    SaveSystem::Save();
    PlayMenuSound(ClipNames::CASH_SOUND);
    HideOffer();
}

void PermanentShield::HideOffer() {
    if (engine::Button* button = BuyButton.Get()) button->Owner().SetActive(false);
    if (engine::Label* price = PriceText.Get()) price->Owner().SetActive(false);
    if (engine::Object* owned = OwnedBadge.Get()) owned->SetActive(true);
}

}  // namespace vornix
