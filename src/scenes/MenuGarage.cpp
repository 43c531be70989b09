// The garage panel: the player's car on its pad, the four categories and their sub-menus, the
// free-money video and the back slide.
#include <string>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/ColorButton.h"
#include "menus/MainMenu.h"
#include "menus/MoneyRewardButton.h"
#include "menus/PermanentShield.h"
#include "menus/TuningMenu.h"
#include "scenes/MenuParts.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

// The car's layers in the garage: 2 x 3.5 world units drawn 120 canvas units to the unit.
constexpr engine::Vec2 kCarSize{240, 420};

// Paint swatches: the player's palette.
constexpr engine::Color kSwatches[] = {{1, 1, 1, 1},
                                       {0.12f, 0.12f, 0.14f, 1},
                                       {0.89f, 0.16f, 0.17f, 1},
                                       {0.98f, 0.55f, 0.12f, 1},
                                       {0.99f, 0.84f, 0.16f, 1},
                                       {0.22f, 0.75f, 0.30f, 1},
                                       {0.16f, 0.55f, 0.95f, 1},
                                       {0.55f, 0.30f, 0.90f, 1},
                                       {0.95f, 0.40f, 0.70f, 1}};

// Makes an empty category panel that starts hidden. Its anchor, offset and size are the same as
// those of CategoriesMenu, so a sub-menu takes over exactly the place where the category buttons
// stood. Keep the two sets of numbers equal when changing either.
engine::Object* SubMenu(engine::Object& panel, const char* name) {
    engine::Object* menu = ui::MakePanel(panel, name, ui::kBottom, {0, 500}, {1020, 620});
    menu->SetActive(false);
    return menu;
}

// Builds the car as a group of three images of the same size, stacked in the order they are
// created. The names matter: BuildColors finds the paint layer by looking up PlayerCar and then
// PlayerColor, so this must run first and a rename here must be repeated there.
void BuildGarageCar(engine::Object& panel) {
    ui::MakeImage(panel, "GaragePad", "ui_garage_pad", ui::kTop, {0, -620}, {620, 620});
    engine::Object* car = ui::MakeGroup(panel, "PlayerCar");
    // The group gets the pad's anchor and offset, which keeps the 240 x 420 car in the middle of
    // the 620 x 620 pad. Move both together.
    car->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, -620}, kCarSize);
    // Colour below, decal over it, the unpainted parts (glass, lights, wheels) on top.
    ui::MakeImage(*car, "PlayerColor", "car1_color", ui::kCentre, {0, 0}, kCarSize);
    // Fully transparent at the start, so this layer shows nothing over the paint until its colour
    // is changed.
    ui::MakeImage(*car, "PlayerDecal", "", ui::kCentre, {0, 0}, kCarSize,
                  engine::Color::Transparent());
    ui::MakeImage(*car, "PlayerNoColor", "car1_nocolor", ui::kCentre, {0, 0}, kCarSize);
}

// Builds the one garage menu that starts visible, and hands it to TuningMenu so that it can be
// swapped with the sub-menus.
void BuildCategories(engine::Object& panel, TuningMenu* tuning) {
    engine::Object* categories =
        ui::MakePanel(panel, "CategoriesMenu", ui::kBottom, {0, 500}, {1020, 620});
    tuning->CategoriesMenu = categories;
    struct Category {
        const char* name;
        const char* caption;
        ui::ButtonColor color;
        engine::Vec2 at;
        void (TuningMenu::*open)();
    };
    // Each entry ties a button to the TuningMenu method it calls. The offsets form a two by two
    // grid around the centre: columns 480 apart hold buttons 440 wide, leaving a gap of 40, and
    // rows 240 apart hold buttons 190 high, leaving 50.
    const Category all[] = {
        {"ChangeColorsButton",
         "PAINT",
         ui::ButtonColor::Orange,
         {-240, 120},
         &TuningMenu::ChangeColorsButton},
        {"SelectDecalsButton",
         "DECALS",
         ui::ButtonColor::Purple,
         {240, 120},
         &TuningMenu::SelectDecalsButton},
        {"ChooseCarButton",
         "CARS",
         ui::ButtonColor::Blue,
         {-240, -120},
         &TuningMenu::ChooseCarButton},
        {"BuyUpgradesButton",
         "UPGRADES",
         ui::ButtonColor::Green,
         {240, -120},
         &TuningMenu::BuyUpgradesButton},
    };
    for (const Category& c : all)
        ui::MakeButton(*categories, c.name, c.caption, c.color, ui::kCentre, c.at, {440, 190}, 72)
            ->AddListener(tuning, c.open);
}

// Needs the garage car to exist already, since the wheel tints its paint layer directly. The
// lookup below is not checked for null, so calling this before BuildGarageCar would crash.
void BuildColors(engine::Object& panel, TuningMenu* tuning) {
    engine::Object* colors = SubMenu(panel, "ColorsMenu");
    tuning->ColorsMenu = colors;
    ui::MakeLabel(*colors, "Title", "PAINT", 64, ui::kTop, {0, -60}, {900, 80});
    // The wheel on the left for any colour, the palette's swatches on the right.
    engine::Object* layer = panel.FindChild("PlayerCar")->FindChild("PlayerColor");
    MakeColorWheel(*colors, {-250, 30}, 330, layer->GetComponent<engine::UIImage>());
    const int perRow = 3;
    for (size_t i = 0; i < std::size(kSwatches); ++i) {
        // Fills rows of three from the left. Index 4, for instance, is column 1 of row 1 and lands
        // at x 230, y -265.
        const float x = 100.0f + 130.0f * static_cast<float>(i % perRow);
        // The division is done on integers before the cast, which is what drops the remainder and
        // gives a whole row number. Nine swatches end at y -380; a tenth would land at y -495 and
        // run into the APPLY button, centred at -540 in this 620 high panel.
        const float y = -150.0f - 115.0f * static_cast<float>(i / perRow);
        engine::Object* swatch =
            ui::MakeImage(*colors, "Swatch" + std::to_string(i + 1), "ui_swatch", ui::kTop, {x, y},
                          {100, 100}, kSwatches[i]);
        // The swatch is a plain image turned into a button, so it has to be made a target for
        // touches itself.
        swatch->GetComponent<engine::UIImage>()->raycastTarget = true;
        // ColorButton goes on the same object as the image whose colour it stands for, and is
        // added before the Button because the listener needs its pointer.
        auto* send = swatch->AddComponent<ColorButton>();
        swatch->AddComponent<engine::Button>()->AddListener(send, &ColorButton::SendColorChange);
        // A ring around the swatch whose colour the garage car wears.
        send->SelectedMarker =
            ui::MakeImage(*swatch, "Selected", "ui_color_marker", ui::kCentre, {0, 0}, {124, 124});
    }
    ui::MakeButton(*colors, "ApplyColorButton", "APPLY", ui::ButtonColor::Green, ui::kBottom,
                   {230, 80}, {380, 120}, 60)
        ->AddListener(tuning, &TuningMenu::ApplyColor);
}

// Puts the PermanentShield component on the sub-menu itself and hands it everything it works with:
// the price from the settings, the price label, the buy button and the owned badge.
void BuildUpgrades(engine::Object& panel, TuningMenu* tuning, const MenuSettings& settings) {
    engine::Object* upgrades = SubMenu(panel, "UpgradesMenu");
    tuning->UpgradesMenu = upgrades;
    ui::MakeLabel(*upgrades, "Title", "UPGRADES", 64, ui::kTop, {0, -60}, {900, 80});
    ui::MakeImage(*upgrades, "ShieldIcon", "icon_shield", ui::kTop, {-330, -250}, {190, 199});
    ui::MakeLabel(*upgrades, "ShieldTitle", "PERMANENT SHIELD", 56, ui::kTop, {110, -190},
                  {640, 80});
    ui::MakeLabel(*upgrades, "ShieldText", "Every level starts with a shield that takes one hit.",
                  38, ui::kTop, {110, -290}, {640, 120}, ui::palette::kText,
                  engine::FontFace::Text);
    auto* shield = upgrades->AddComponent<PermanentShield>();
    shield->ShieldPrice = settings.shieldPrice;
    shield->PriceText = ui::MakeLabel(*upgrades, "PriceText", "", 70, ui::kBottom, {-230, 110},
                                      {360, 110}, ui::palette::kGold)
                            ->GetComponent<engine::Label>();
    engine::Button* buy =
        ui::MakeButton(*upgrades, "BuyPermanentShieldButton", "BUY", ui::ButtonColor::Green,
                       ui::kBottom, {200, 110}, {400, 140}, 64);
    buy->AddListener(shield, &PermanentShield::BuyPermanentShield);
    shield->BuyButton = buy;
    // Shares the bottom line with the price and the BUY button. At 600 wide and centred it would
    // cover parts of both, so the badge and the purchase controls should not be shown together.
    engine::Object* owned = ui::MakeLabel(*upgrades, "ShieldOwnedBadge", "OWNED", 70, ui::kBottom,
                                          {0, 110}, {600, 110}, ui::palette::kGold);
    owned->SetActive(false);
    shield->OwnedBadge = owned;
}

}  // namespace

// The order of the calls matters here: the car comes before the colour wheel that tints it, and
// each shop's sub-menu before the shop that fills it.
void BuildTuningPanel(MenuScene& scene, const MenuSettings& settings) {
    using engine::AnimProperty;
    // Anchored at the bottom edge by its top, so that it waits below the screen.
    engine::Object* panel = ui::MakeGroup(*scene.panels, "TuningPanel");
    panel->GetComponent<engine::UIRect>()->Place(ui::kBottom, {0, -1080}, {1080, 1920}, {0.5f, 1});
    scene.tuningPanel = panel;
    auto* tuning = panel->AddComponent<TuningMenu>();
    auto* animator = AddSlideAnimator(*panel);
    // The two slides mirror each other. With the panel held by its top edge, y 0 puts that edge at
    // the foot of the screen, and y 1920 lifts the panel by its full height. The state names come
    // from MainMenu's constants, so both sides use the same ones.
    animator->AddState(SlideState(MainMenu::kToTuning, AnimProperty::PositionY, 0, 1920));
    animator->AddState(SlideState(MainMenu::kFromTuning, AnimProperty::PositionY, 1920, 0));

    engine::Object* header =
        ui::MakePanel(*panel, "Header", ui::kTop, {0, -250}, {640, 150}, "ui_header");
    ui::MakeLabel(*header, "Title", "GARAGE", 84, ui::kCentre, {0, 6}, {600, 120});
    BuildGarageCar(*panel);

    // Named through TuningMenu's constant instead of a literal, so that anything using the
    // constant refers to this object. The amount in the caption is fixed text and is not passed to
    // the reward component.
    engine::Button* video =
        ui::MakeButton(*panel, TuningMenu::kMoneyRewardButton, "+900$", ui::ButtonColor::Purple,
                       ui::kTopRight, {-170, -420}, {300, 130}, 60);
    ui::MakeImage(video->Owner(), "VideoIcon", "icon_video", {0, 0.5f}, {0, 8}, {90, 94});
    video->Owner().AddComponent<MoneyRewardButton>()->moneyRewardButton = video;

    BuildCategories(*panel, tuning);
    BuildColors(*panel, tuning);
    // The field must be set first, because the next line dereferences it to pass the sub-menu to
    // the shop. The preview windows that the shops return are not needed here.
    tuning->DecalsMenu = SubMenu(*panel, "DecalsMenu");
    BuildDecalShop(scene, *tuning->DecalsMenu, *tuning, settings);
    tuning->CarsMenu = SubMenu(*panel, "CarsMenu");
    BuildCarShop(scene, *tuning->CarsMenu, *tuning, settings);
    BuildUpgrades(*panel, tuning, settings);

    // A back arrow in the open category's top left corner.
    engine::Button* back =
        ui::MakeIconButton(*panel, "BackToCategoriesButton", "icon_left", ui::kBottom, {-430, 755},
                           110, engine::ButtonRole::Back);
    back->AddListener(tuning, &TuningMenu::BackToCategoriesButton);
    tuning->BackToCategoriesBtn = &back->Owner();
    // Hidden at first because the panel starts on the categories, where there is no open sub-menu
    // to go back from.
    back->Owner().SetActive(false);
    ui::MakeButton(*panel, "BackToMainMenuButton", "MENU", ui::ButtonColor::Red, ui::kBottom,
                   {0, 105}, {440, 150}, 64, engine::ButtonRole::Back)
        ->AddListener(tuning, &TuningMenu::BackToMainMenu);
}

}  // namespace vornix
