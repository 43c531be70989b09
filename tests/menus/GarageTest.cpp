// The garage of the real menu scene: the car as stored, paint, the car shop and the decal shop,
// pressed like a player does. Prices and sprites come from the catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuHarness.h"
#include "core/Repositories.h"
#include "core/SaveSystem.h"
#include "engine/Ads.h"
#include "engine/ContentCheck.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/MoneyRewardButton.h"
#include "menus/ShopListItem.h"
#include "scenes/MenuParts.h"

namespace vornix::testing {
namespace {

// Plays the garage through its named buttons and compares the scene and the stored profile with
// the catalogues. A test opens the menu with an edited profile, opens a list and an entry's
// window, and presses Buy or Apply there. Trying on, buying and applying are separate steps, so
// the checks look at both the picture on screen and the save to pin down which step changes which.
// The helpers look things up again at every call, which lets a test reopen the menu halfway and go
// on using them.
class GarageTest : public MenuHarness {
protected:
    // The menu with `edit` applied to the profile, slid to the garage.
    void OpenGarage(const std::function<void(ProfileData&)>& edit = {}) {
        // The edit goes in with the opening of the menu, so the garage builds itself from the
        // edited profile. A test may call this again to start over with another one.
        OpenMenu(edit);
        Click("CarTuningButton");
        Settle();
    }
    void OpenCars() {
        Click("ChooseCarButton");
        Frames(2);  // the list builds itself in its start step, its entries in theirs
    }
    void OpenDecals() {
        Click("SelectDecalsButton");
        Frames(2);
    }
    // Reads the repositories out of the running scene, so a menu must be open first. The price
    // tests open the garage once just for that.
    const Repositories& Catalogues() { return *Find<Repositories>(); }
    // The id must be in the catalogue, since the result of Find is dereferenced unchecked. The
    // same holds for Decal and DecalSprite.
    const CarRecord& Car(int32_t id) { return *Catalogues().CarsRepository.Find(id); }
    const DecalRecord& Decal(int32_t id) { return *Catalogues().DecalsRepository.Find(id); }
    // A decal has its own sprite for each car it fits, so a decal id alone does not settle which
    // picture to expect.
    SpritePtr DecalSprite(int32_t decal, int32_t car) { return *Decal(decal).Sprites.Find(car); }

    engine::UIImage& Garage(const char* layer) {
        return *Named("PlayerCar")->FindChild(layer)->GetComponent<engine::UIImage>();
    }
    // Returns the live image, not a copy: tests write a colour through it to act as if the player
    // had chosen one.
    engine::UIImage& Preview(const char* window, const char* layer) {
        return *Named(window)
                    ->FindChild("Panel")
                    ->FindChild("PreviewCar")
                    ->FindChild(layer)
                    ->GetComponent<engine::UIImage>();
    }
    // The car and decal windows both have buttons called BuyButton and ApplyButton, so the
    // window's name has to lead the path.
    bool WindowPressable(const char* window, const char* button) {
        return Pressable(std::string(window) + "/" + button);
    }
    bool WindowShows(const char* window, const char* child) {
        return Shown(std::string(window) + "/" + child);
    }
    // Loads the save anew at each call, so a change that reached only the scene does not show up
    // here.
    ProfileData Stored() { return *SaveSystem::LoadProfile(); }
};

constexpr const char* kCarWindow = "CarPreviewWindow";
constexpr const char* kDecalWindow = "DecalPreviewWindow";

TEST_F(GarageTest, GarageCarShowsTheStoredCar) {
    OpenGarage();
    EXPECT_EQ(Garage("PlayerColor").sprite, Car(1).Color);
    EXPECT_EQ(Garage("PlayerNoColor").sprite, Car(1).NoColor);
    // The default white is stored as 255 per channel and reaches the image unscaled, unlike the 0
    // to 1 values of a chosen paint. The save holds no alpha, so the garage supplies 1.
    EXPECT_EQ(Garage("PlayerColor").color, (engine::Color{255, 255, 255, 1}));
    EXPECT_EQ(Garage("PlayerDecal").sprite, nullptr);  // the scene's state: no decal
    EXPECT_EQ(Garage("PlayerDecal").color.a, 0);

    OpenGarage([](ProfileData& p) {
        p.Car.CarModel = 3;
        p.Car.DecalModel = 2;
        p.Car.Color = {0.2f, 0.4f, 0.6f};
        p.Car.DecalColor = {0.9f, 0.1f, 0.1f};
    });
    EXPECT_EQ(Garage("PlayerColor").sprite, Car(3).Color);
    EXPECT_EQ(Garage("PlayerNoColor").sprite, Car(3).NoColor);
    EXPECT_EQ(Garage("PlayerColor").color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    // The sprite depends on both ids: decal 2 as made for car 3.
    EXPECT_EQ(Garage("PlayerDecal").sprite, DecalSprite(2, 3));
    EXPECT_EQ(Garage("PlayerDecal").color, (engine::Color{0.9f, 0.1f, 0.1f, 1}));
}

TEST_F(GarageTest, SwatchPaintsTheGarageCarAndOnlyApplyStoresIt) {
    OpenGarage([](ProfileData& p) { p.Money = 77; });
    Click("ChangeColorsButton");
    EXPECT_FALSE(Shown("CategoriesMenu"));
    EXPECT_TRUE(Shown("BackToCategoriesButton"));
    // Read from the scene rather than written out here, so the test holds when the palette
    // changes.
    const engine::Color swatch = Named("Swatch3")->GetComponent<engine::UIImage>()->color;
    Click("Swatch3");
    EXPECT_EQ(Garage("PlayerColor").color, swatch);
    // Trying a swatch on repaints the car in the scene only; the save still has the default.
    EXPECT_EQ(Stored().Car.Color, (RgbArray{255, 255, 255}));

    // Leaving without applying keeps the stored paint, and the garage car shows it again: paint
    // only tried on must not look bought.
    Click("TuningPanel/BackToMainMenuButton");
    Settle();
    EXPECT_EQ(Stored().Car.Color, (RgbArray{255, 255, 255}));
    EXPECT_EQ(Garage("PlayerColor").color, (engine::Color{255, 255, 255, 1}));

    Click("CarTuningButton");
    Settle();
    Click("ChangeColorsButton");
    Click("Swatch3");
    Click("ApplyColorButton");
    EXPECT_EQ(Stored().Car.Color, (RgbArray{swatch.r, swatch.g, swatch.b}));
    EXPECT_EQ(Stored().Money, 77);  // paint is free
    EXPECT_TRUE(Shown("CategoriesMenu"));
    EXPECT_FALSE(Shown("ColorsMenu"));
    EXPECT_FALSE(Shown("BackToCategoriesButton"));
}

TEST_F(GarageTest, CarListHoldsEveryCarInOrderWithLocksOnTheOnesNotOwned) {
    OpenGarage([](ProfileData& p) { p.PurchasedCars = {1, 3}; });
    OpenCars();
    const auto& cars = Catalogues().CarsRepository;
    const engine::Object* list = Named("CarsList");
    // Fatal on a mismatch, because the loop below indexes the children by position in the
    // catalogue.
    ASSERT_EQ(static_cast<int>(list->Children().size()), cars.Count());
    // The list is one entry wider than its contents: four cars would make it 5 * 220 = 1100 wide,
    // with entries at 0, 220, 440 and 660.
    EXPECT_EQ(list->GetComponent<engine::UIRect>()->sizeDelta.x,
              static_cast<float>(cars.Count() + 1) * 220);
    int n = 0;
    for (const auto& [id, record] : cars) {
        const engine::Object& entry = *list->Children()[static_cast<size_t>(n)];
        EXPECT_EQ(entry.name, "Car" + std::to_string(id) + "Item");
        EXPECT_EQ(entry.GetComponent<engine::UIRect>()->anchoredPosition.x, 220.0f * n);
        const auto* item = entry.GetComponent<ShopListItem>();
        EXPECT_EQ(item->Bought, id == 1 || id == 3);
        EXPECT_EQ(item->Locked->ActiveSelf(), !item->Bought);
        EXPECT_EQ(item->ColorLayer->GetComponent<engine::UIImage>()->sprite, record.Color);
        EXPECT_EQ(item->NoColorLayer->GetComponent<engine::UIImage>()->sprite, record.NoColor);
        ++n;
    }
}

TEST_F(GarageTest, CarIsBoughtAtItsPriceNotOneBelowAndAppliedOnlyWhenAsked) {
    // The catalogue is only reachable with a menu open, so this opens one to read the price. The
    // number is returned by value and outlives that menu when the garage is opened again.
    const int32_t price = [&] {
        OpenGarage();
        return Car(3).Price;
    }();
    ASSERT_GT(price, 0);

    // One short: the price shows, nothing can be pressed.
    OpenGarage([&](ProfileData& p) { p.Money = price - 1; });
    OpenCars();
    Click("Car3Item");
    EXPECT_TRUE(WindowShows(kCarWindow, "CostDiv"));
    EXPECT_EQ(Named(kCarWindow)
                  ->FindChild("Panel")
                  ->FindChild("CostDiv")
                  ->FindChild("CostValue")
                  ->GetComponent<engine::Label>()
                  ->text,
              std::to_string(price) + "$");
    // Buy is barred by the missing 1$ and Apply because the car is not owned.
    EXPECT_FALSE(WindowPressable(kCarWindow, "BuyButton"));
    EXPECT_FALSE(WindowPressable(kCarWindow, "ApplyButton"));
    Click("CarPreviewWindow/CloseWindowButton");
    EXPECT_FALSE(Shown(kCarWindow));

    // Exactly the price: bought, money at 0, not yet driven.
    OpenGarage([&](ProfileData& p) {
        // The decal is set as well, to see that changing cars keeps it and its colour.
        p.Money = price;
        p.Car.DecalModel = 2;
        p.Car.DecalColor = {0.1f, 0.8f, 0.3f};
    });
    OpenCars();
    Click("Car3Item");
    EXPECT_EQ(Preview(kCarWindow, "ColorLayer").sprite, Car(3).Color);
    // The preview already shows the decal in its version for car 3, although the car driven is
    // still car 1.
    EXPECT_EQ(Preview(kCarWindow, "DecalLayer").sprite, DecalSprite(2, 3));
    ASSERT_TRUE(WindowPressable(kCarWindow, "BuyButton"));
    EXPECT_FALSE(WindowPressable(kCarWindow, "ApplyButton"));
    Click("CarPreviewWindow/BuyButton");
    EXPECT_EQ(Stored().Money, 0);
    // Car 1 is owned from the start, and a purchase is added behind it.
    EXPECT_EQ(Stored().PurchasedCars, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Stored().Car.CarModel, 1);
    // The entry's lock goes at once, without leaving the shop and building the list again.
    EXPECT_FALSE(Named("Car3Item")->GetComponent<ShopListItem>()->Locked->ActiveSelf());
    EXPECT_FALSE(WindowShows(kCarWindow, "BuyButton"));
    EXPECT_FALSE(WindowShows(kCarWindow, "CostDiv"));
    ASSERT_TRUE(WindowPressable(kCarWindow, "ApplyButton"));

    Click("CarPreviewWindow/ApplyButton");
    EXPECT_FALSE(Shown(kCarWindow));
    EXPECT_EQ(Stored().Car.CarModel, 3);
    EXPECT_EQ(Stored().Car.DecalModel, 2);
    EXPECT_EQ(Stored().Car.DecalColor, (RgbArray{0.1f, 0.8f, 0.3f}));
    // Applying updates the garage car behind the shop directly; no reopening is needed.
    EXPECT_EQ(Garage("PlayerColor").sprite, Car(3).Color);
    EXPECT_EQ(Garage("PlayerNoColor").sprite, Car(3).NoColor);
    EXPECT_EQ(Garage("PlayerDecal").sprite, DecalSprite(2, 3));

    // The car driven can be applied again; nothing is charged.
    Click("Car3Item");
    EXPECT_FALSE(WindowShows(kCarWindow, "BuyButton"));
    Click("CarPreviewWindow/ApplyButton");
    EXPECT_EQ(Stored().Car.CarModel, 3);
    EXPECT_EQ(Stored().Money, 0);
}

TEST_F(GarageTest, DecalListStartsAtTwoHundredAndEveryDecalIsLockedAtFirst) {
    OpenGarage();
    OpenDecals();
    const auto& decals = Catalogues().DecalsRepository;
    const engine::Object* list = Named("DecalsList");
    ASSERT_EQ(static_cast<int>(list->Children().size()), decals.Count());
    // Three decals, for example, would give 4 * 200 = 800, with entries at 200, 400 and 600.
    EXPECT_EQ(list->GetComponent<engine::UIRect>()->sizeDelta.x,
              static_cast<float>(decals.Count() + 1) * 200);
    // Counts from 1, unlike the car list, because the first decal sits one step in. The child
    // index is therefore n - 1.
    int n = 1;
    for (const auto& [id, record] : decals) {
        const engine::Object& entry = *list->Children()[static_cast<size_t>(n - 1)];
        EXPECT_EQ(entry.name, "Decal" + std::to_string(id) + "Item");
        EXPECT_EQ(entry.GetComponent<engine::UIRect>()->anchoredPosition.x, 200.0f * n);
        const auto* item = entry.GetComponent<ShopListItem>();
        EXPECT_TRUE(item->Locked->ActiveSelf());
        // The list shows the first sprite in the decal's record, whichever car is driven; only the
        // preview window picks the one for the car.
        EXPECT_EQ(item->DecalLayer->GetComponent<engine::UIImage>()->sprite,
                  record.Sprites.First().second);
        ++n;
    }
    Click("Decal1Item");
    EXPECT_TRUE(WindowShows(kDecalWindow, "BuyButton"));
    EXPECT_TRUE(WindowShows(kDecalWindow, "CostDiv"));
}

TEST_F(GarageTest, DecalIsBoughtAtItsPriceAppliedInThePreviewColourAndCleanedOff) {
    const int32_t price = [&] {
        OpenGarage();
        return Decal(2).Price;
    }();
    OpenGarage([&](ProfileData& p) { p.Money = price - 1; });
    OpenDecals();
    Click("Decal2Item");
    EXPECT_FALSE(WindowPressable(kDecalWindow, "BuyButton"));
    EXPECT_FALSE(WindowPressable(kDecalWindow, "ApplyButton"));

    OpenGarage([&](ProfileData& p) {
        p.Money = price;
        // The car driven is not the default one, so the preview below has to follow the profile to
        // show the right car and the right version of the decal.
        p.Car.CarModel = 3;
        p.PurchasedCars = {1, 3};
    });
    OpenDecals();
    Click("Decal2Item");
    EXPECT_EQ(Preview(kDecalWindow, "DecalLayer").sprite, DecalSprite(2, 3));
    EXPECT_EQ(Preview(kDecalWindow, "ColorLayer").sprite, Car(3).Color);
    ASSERT_TRUE(WindowPressable(kDecalWindow, "BuyButton"));
    Click("DecalPreviewWindow/BuyButton");
    EXPECT_EQ(Stored().Money, 0);
    EXPECT_EQ(Stored().PurchasedDecals, (std::vector<int32_t>{2}));
    // A DecalModel of 0 means no decal on the car.
    EXPECT_EQ(Stored().Car.DecalModel, 0);  // bought, not applied
    ASSERT_TRUE(WindowPressable(kDecalWindow, "ApplyButton"));
    EXPECT_FALSE(Shown("OpenDecalCleanPromptButton")) << "no decal on the car to remove";

    // Sets the preview layer directly in place of a pick on the colour wheel. The alpha of 0.4 is
    // there to show that it is dropped: three channels are stored and the garage car shows the
    // decal fully opaque.
    Preview(kDecalWindow, "DecalLayer").color = {0.9f, 0.1f, 0.1f, 0.4f};
    Click("DecalPreviewWindow/ApplyButton");
    EXPECT_TRUE(Shown("OpenDecalCleanPromptButton"));
    EXPECT_FALSE(Shown(kDecalWindow));
    EXPECT_EQ(Stored().Car.DecalModel, 2);
    EXPECT_EQ(Stored().Car.DecalColor, (RgbArray{0.9f, 0.1f, 0.1f}));
    EXPECT_EQ(Garage("PlayerDecal").color, (engine::Color{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(Garage("PlayerDecal").sprite, DecalSprite(2, 3));

    // Cancel changes nothing; confirming takes the decal off and keeps it owned.
    Click("OpenDecalCleanPromptButton");
    ASSERT_TRUE(Shown("DecalCleanPrompt"));
    Click("CancelDecalCleanButton");
    EXPECT_FALSE(Shown("DecalCleanPrompt"));
    EXPECT_EQ(Stored().Car.DecalModel, 2);
    Click("OpenDecalCleanPromptButton");
    Click("ConfirmDecalCleanButton");
    EXPECT_FALSE(Shown("DecalCleanPrompt"));
    EXPECT_EQ(Stored().Car.DecalModel, 0);
    // Removing the decal also puts its colour back to the default white of 255 per channel, so the
    // old tint does not linger in the save.
    EXPECT_EQ(Stored().Car.DecalColor, (RgbArray{255, 255, 255}));
    EXPECT_EQ(Stored().PurchasedDecals, (std::vector<int32_t>{2}));
    EXPECT_EQ(Stored().Money, 0);
    EXPECT_EQ(Garage("PlayerDecal").sprite, nullptr);
    EXPECT_EQ(Garage("PlayerDecal").color.a, 0);
    EXPECT_FALSE(Shown("OpenDecalCleanPromptButton"));

    // The next visit leaves the decal layer as the scene has it.
    OpenGarage();
    EXPECT_EQ(Garage("PlayerDecal").sprite, nullptr);
}

TEST_F(GarageTest, DecalOnTheCarIsPreviewedInItsStoredColourSoReapplyingKeepsIt) {
    const RgbArray stored{0.2f, 0.7f, 0.9f};
    OpenGarage([&](ProfileData& p) {
        p.PurchasedDecals = {1, 2};
        p.Car.DecalModel = 2;
        p.Car.DecalColor = stored;
    });
    OpenDecals();
    // Another decal first, tried in a colour of its own.
    Click("Decal1Item");
    // Leaves a foreign colour in the layer that both decals are previewed in. Opening decal 2 must
    // replace it with the stored colour: Apply saves whatever the layer shows, so a leftover would
    // recolour the decal on the car.
    Preview(kDecalWindow, "DecalLayer").color = {0.9f, 0.9f, 0.1f, 1};
    Click("DecalPreviewWindow/CloseWindowButton");
    Click("Decal2Item");
    EXPECT_EQ(Preview(kDecalWindow, "DecalLayer").color,
              (engine::Color{stored[0], stored[1], stored[2], 1}));
    Click("DecalPreviewWindow/ApplyButton");
    EXPECT_EQ(Stored().Car.DecalColor, stored);
    EXPECT_EQ(Garage("PlayerDecal").color, (engine::Color{stored[0], stored[1], stored[2], 1}));
}

TEST_F(GarageTest, ShieldBuyIsPressableAsSoonAsTheMoneyForItArrives) {
    engine::ContentCheck check;
    MenuSettings settings;
    ASSERT_TRUE(LoadMenuSettings(check, settings));
    // Guards the subtraction below, which must leave a positive sum. With a price of 5000 and a
    // reward of 1000, say, the player would start with 4000 and reach the price exactly.
    ASSERT_GT(settings.shieldPrice, MoneyRewardButton::kReward);
    OpenGarage(
        [&](ProfileData& p) { p.Money = settings.shieldPrice - MoneyRewardButton::kReward; });
    Click("BuyUpgradesButton");
    Frames(1);
    // Still short by exactly one reward.
    EXPECT_FALSE(Pressable("BuyPermanentShieldButton"));
    Click("MoneyRewardButton");
    ASSERT_TRUE(engine::Ads::IsShowing());
    // Ends the ad as watched to the finish. The frames after it give the game time to pay out and
    // the Buy button time to notice.
    engine::Ads::Complete(engine::ShowResult::Finished);
    Frames(2);
    ASSERT_EQ(Stored().Money, settings.shieldPrice);
    EXPECT_TRUE(Pressable("BuyPermanentShieldButton")) << "without leaving UPGRADES";
    Click("BuyPermanentShieldButton");
    EXPECT_TRUE(Stored().ShieldPurchased);
    EXPECT_EQ(Stored().Money, 0);
}

TEST_F(GarageTest, EntriesShowTheirNameAndPriceOrWhetherTheyAreOwnedOrInUse) {
    OpenGarage([](ProfileData& p) {
        p.Money = 100000;
        p.PurchasedCars = {1, 3};
        p.Car.CarModel = 3;
        p.PurchasedDecals = {2};
    });
    const auto status = [&](const std::string& entry) {
        return Named(entry)
            ->GetComponent<ShopListItem>()
            ->StatusText->GetComponent<engine::Label>()
            ->text;
    };
    // In use is tested before owned, because the car driven is in the owned list too: with {1, 3}
    // owned and 3 driven, car 3 has to read as in use and car 1 as owned.
    const auto expected = [](int32_t id, int32_t price, const std::vector<int32_t>& owned,
                             int32_t inUse) -> std::string {
        if (id == inUse) return ShopListItem::kInUse;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) return ShopListItem::kOwned;
        return std::to_string(price) + "$";
    };
    OpenCars();
    for (const auto& [id, record] : Catalogues().CarsRepository) {
        const std::string entry = "Car" + std::to_string(id) + "Item";
        EXPECT_EQ(Named(entry)
                      ->GetComponent<ShopListItem>()
                      ->NameText->GetComponent<engine::Label>()
                      ->text,
                  record.Name);
        EXPECT_EQ(status(entry), expected(id, record.Price, {1, 3}, 3)) << entry;
    }
    // IN USE follows the car driven, and the window names the car.
    Click("Car1Item");
    EXPECT_EQ(Named(kCarWindow)
                  ->FindChild("Panel")
                  ->FindChild("Title")
                  ->GetComponent<engine::Label>()
                  ->text,
              Car(1).Name);
    Click("CarPreviewWindow/ApplyButton");
    // One press has to update two entries, the car now driven and the one it replaces.
    EXPECT_EQ(status("Car1Item"), ShopListItem::kInUse);
    EXPECT_EQ(status("Car3Item"), ShopListItem::kOwned);

    // The decal shop is opened from the categories, so the car shop has to be left first.
    Click("BackToCategoriesButton");
    OpenDecals();
    // No decal is worn yet, so 0 is passed as the one in use. It matches no entry, and decal 2
    // reads as owned.
    for (const auto& [id, record] : Catalogues().DecalsRepository)
        EXPECT_EQ(status("Decal" + std::to_string(id) + "Item"),
                  expected(id, record.Price, {2}, 0));
    Click("Decal2Item");
    Click("DecalPreviewWindow/ApplyButton");
    EXPECT_EQ(status("Decal2Item"), ShopListItem::kInUse);
    Click("OpenDecalCleanPromptButton");
    Click("ConfirmDecalCleanButton");
    // Removing a decal takes it off the car but not out of the player's possession, so the entry
    // falls back to owned and not to its price.
    EXPECT_EQ(status("Decal2Item"), ShopListItem::kOwned);
}

TEST_F(GarageTest, PurchasesDearerThanTheSetPriceAskFirst) {
    engine::ContentCheck check;
    MenuSettings settings;
    ASSERT_TRUE(LoadMenuSettings(check, settings));
    OpenGarage([](ProfileData& p) { p.Money = 1000000; });
    OpenCars();
    // Grows in catalogue order along with the purchases, since the stored list is compared in
    // order.
    std::vector<int32_t> owned = {1};
    int64_t money = 1000000;
    // Record which kinds of purchase came up. Without them the test would still pass if all prices
    // fell on one side, with one of the two paths never tried.
    bool asked = false, unasked = false;
    for (const auto& [id, record] : Catalogues().CarsRepository) {
        // A free car has no purchase to try.
        if (record.Price == 0) continue;
        SCOPED_TRACE(record.Name);
        // Strictly dearer: with a setting of 20000, a car at 20000 would be bought straight away
        // and one at 20001 would ask.
        const bool dear = record.Price > settings.confirmPurchaseAbove;
        (dear ? asked : unasked) = true;
        Click("Car" + std::to_string(id) + "Item");
        Click("CarPreviewWindow/BuyButton");
        ASSERT_EQ(Shown("CarPurchasePrompt"), dear);
        if (dear) {
            EXPECT_EQ(LabelNamed("CarPurchasePrompt/Question")->text,
                      "Buy " + record.Name + " for " + std::to_string(record.Price) + "$?");
            EXPECT_EQ(Stored().Money, money) << "nothing is paid before the answer";
            Click("CarPurchasePrompt/CancelPurchaseButton");
            EXPECT_FALSE(Shown("CarPurchasePrompt"));
            EXPECT_EQ(Stored().Money, money);
            // Cancelling returns to the car's window with the purchase still open, so it can be
            // tried again.
            EXPECT_TRUE(WindowPressable(kCarWindow, "BuyButton"));
            Click("CarPreviewWindow/BuyButton");
            Click("CarPurchasePrompt/ConfirmPurchaseButton");
        }
        // Both paths meet here: a cheap car was paid for by the Buy press, a dear one by the
        // confirmation. Either way the price is taken once.
        money -= record.Price;
        owned.push_back(id);
        EXPECT_EQ(Stored().Money, money);
        EXPECT_EQ(Stored().PurchasedCars, owned);
        Click("CarPreviewWindow/CloseWindowButton");
    }
    EXPECT_TRUE(asked && unasked) << "the shipped prices fall on both sides of the setting";
}

TEST_F(GarageTest, TheSwatchTheCarWearsIsMarked) {
    OpenGarage();
    Click("ChangeColorsButton");
    Frames(1);
    // Lists the swatches that show their mark. The walk stops at the first number with no object,
    // so it relies on the swatches being numbered from 1 without gaps.
    const auto marked = [&] {
        std::vector<std::string> names;
        for (int i = 1; Named("Swatch" + std::to_string(i)); ++i)
            if (Shown("Swatch" + std::to_string(i) + "/Selected"))
                names.push_back("Swatch" + std::to_string(i));
        return names;
    };
    const engine::Color white{1, 1, 1, 1};
    // Finds out whether the palette offers white at all, so the check below holds with or without
    // such a swatch.
    const bool whiteSwatch = [&] {
        for (int i = 1; Named("Swatch" + std::to_string(i)); ++i)
            if (Named("Swatch" + std::to_string(i))->GetComponent<engine::UIImage>()->color ==
                white)
                return true;
        return false;
    }();
    // The stored white is 255 per channel while a white swatch is 1 per channel, so the marking
    // has to treat the two as the same colour.
    EXPECT_EQ(marked().size(), whiteSwatch ? 1u : 0u) << "the stored white";
    Click("Swatch3");
    Frames(1);
    // Comparing the whole list also shows that no other swatch is marked. Nothing has been
    // applied, so the mark follows the paint tried on, not the one stored.
    EXPECT_EQ(marked(), std::vector<std::string>{"Swatch3"});
    Click("Swatch5");
    Frames(1);
    EXPECT_EQ(marked(), std::vector<std::string>{"Swatch5"});
}

}  // namespace
}  // namespace vornix::testing
