// The garage's car and decal shops: their scrolling lists, entry templates, preview windows and
// the decal clean prompt.
#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/ColorPicker.h"
#include "menus/ShopGoods.h"
#include "menus/ShopList.h"
#include "menus/ShopListItem.h"
#include "menus/ShopPreviewWindow.h"
#include "menus/TuningMenu.h"
#include "scenes/MenuParts.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

// Builds both garage shops through one shared path, BuildShop, which fills a sub-menu with a
// scrolling list and an entry template and puts a hidden preview window and purchase prompt on the
// overlays. The shops differ in their goods, their EntryLook and the room left for a colour wheel.
// The decal shop then adds the wheel and the removal prompt to what BuildShop returns.
// ShopPreviewWindow is the hub: it receives the built parts as fields, and the windows' buttons
// call its methods.
constexpr engine::Vec2 kLeftMiddle{0, 0.5f};
// Car pictures keep the sprites' 4:7; an entry's name sits above its car, its status below.
constexpr engine::Vec2 kEntryCar{114, 200};
constexpr engine::Vec2 kPreviewCar{300, 525};
constexpr engine::Color kThumbnailBody{0.42f, 0.45f, 0.55f, 1};

// MakePanel takes no pivot, so the rectangle is placed a second time with the one asked for. The
// raycast flag lets the panel receive touches, which the button put on an entry's card relies on.
engine::Object* TouchPanel(engine::Object& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot) {
    engine::Object* o =
        ui::MakePanel(parent, std::move(name), anchor, position, size, "ui_panel_light");
    auto* rect = o->GetComponent<engine::UIRect>();
    rect->Place(anchor, position, size, pivot);
    o->GetComponent<engine::UIImage>()->raycastTarget = true;
    return o;
}

// A horizontally scrolling strip across a sub-menu; returns its content, anchored by its left
// edge as the scroll area expects.
engine::Object* ScrollStrip(engine::Object& menu, const char* listName) {
    // Fully transparent: the picture is there only to give the strip a surface that can be touched
    // between the entries.
    engine::Object* area = ui::MakeImage(menu, "ScrollArea", "ui_white", ui::kCentre, {0, 10},
                                         {980, 340}, engine::Color::Transparent());
    area->GetComponent<engine::UIImage>()->raycastTarget = true;  // drags anywhere on the strip
    engine::Object* list = ui::MakeGroup(*area, listName);
    // Anchor and pivot are both at the left middle, so the list starts at the strip's left edge
    // and any width it gains extends to the right. At first it is exactly as large as the strip.
    list->GetComponent<engine::UIRect>()->Place(kLeftMiddle, {0, 0}, {980, 340}, kLeftMiddle);
    area->AddComponent<engine::ScrollArea>()->content = list;
    return list;
}

// Three layers, as the garage car: colour below, decal over it, the unpainted parts on top.
struct CarLayers {
    engine::Object* color;
    engine::Object* decal;
    engine::Object* noColor;
};
// The layers are made in drawing order, each over the one before, and all fill the same rectangle
// so that their art lines up. The decal starts fully transparent and stays unseen until something
// changes its colour.
CarLayers MakeCarLayers(engine::Object& parent, std::string name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size) {
    engine::Object* car = ui::MakeGroup(parent, std::move(name));
    car->GetComponent<engine::UIRect>()->Place(anchor, position, size);
    return {ui::MakeImage(*car, "ColorLayer", "car1_color", ui::kCentre, {0, 0}, size),
            ui::MakeImage(*car, "DecalLayer", "", ui::kCentre, {0, 0}, size,
                          engine::Color::Transparent()),
            ui::MakeImage(*car, "NoColorLayer", "car1_nocolor", ui::kCentre, {0, 0}, size)};
}

// How a shop's entries look; the rest of an entry is the same in both shops.
struct EntryLook {
    // The space an entry occupies. A car's is 220 wide around a card of 200, which leaves a margin
    // of 10 on each side; a decal's card fills its 180 completely.
    engine::Vec2 itemSize;
    engine::Vec2 itemPivot;
    engine::Vec2 cardSize;
    // Tints only the colour layer; white leaves the picture as it is drawn.
    engine::Color bodyTint;
};
constexpr EntryLook kCarEntry{{220, 340}, kLeftMiddle, {200, 330}, {1, 1, 1, 1}};
// The decal shows on a plain grey body, so that its shape reads whatever the paint.
constexpr EntryLook kDecalEntry{{180, 320}, ui::kCentre, {180, 320}, kThumbnailBody};

// Makes the pattern that ShopList receives as its ItemPrefab, not an entry in the list itself.
// Pictures and texts start blank, and the ShopListItem fields are the way to reach them, so a part
// added here needs a field if it is to change from entry to entry.
engine::Object* ItemTemplate(engine::Engine& e, const EntryLook& look) {
    engine::Object* item = e.CreateTemplate("ShopListItem");
    item->AddComponent<engine::UIRect>()->Place(kLeftMiddle, {0, 0}, look.itemSize, look.itemPivot);
    engine::Object* card =
        TouchPanel(*item, "Card", ui::kCentre, {0, 0}, look.cardSize, ui::kCentre);
    auto* entry = item->AddComponent<ShopListItem>();
    card->AddComponent<engine::Button>()->AddListener(entry, &ShopListItem::OpenPreview);
    entry->ColorLayer =
        ui::MakeImage(*card, "ColorLayer", "", ui::kCentre, {0, 0}, kEntryCar, look.bodyTint);
    entry->DecalLayer = ui::MakeImage(*card, "DecalLayer", "", ui::kCentre, {0, 0}, kEntryCar,
                                      engine::Color::Transparent());
    entry->NoColorLayer = ui::MakeImage(*card, "NoColorLayer", "", ui::kCentre, {0, 0}, kEntryCar);
    // Made after the car layers and before the texts, so the lock covers the whole card while name
    // and status stay on top of it.
    entry->Locked =
        ui::MakeImage(*card, "Locked", "ui_lock_overlay", ui::kCentre, {0, 0}, look.cardSize);
    // Leaves 8 free on each side of the card: 184 for a car's texts, 164 for a decal's.
    const engine::Vec2 line{look.cardSize.x - 16, 50};
    // Dark on the light card, and readable on the lock's grey too.
    entry->NameText = ui::MakeLabel(*card, "Name", "", 30, ui::kTop, {0, -34}, line,
                                    ui::palette::kTextDark, engine::FontFace::Text);
    entry->StatusText =
        ui::MakeLabel(*card, "Status", "", 38, ui::kBottom, {0, 34}, line, ui::palette::kTextDark);
    // A second line would not fit the 50 high box and would run into the car.
    for (engine::Handle<engine::Object>* text : {&entry->NameText, &entry->StatusText})
        (*text)->GetComponent<engine::Label>()->wrap = false;
    return item;
}

// The parts both preview windows share; `title` heads the window.
struct PreviewParts {
    // The window is what gets shown or hidden; the panel inside it holds all the other parts.
    engine::Object* window;
    engine::Object* panel;
    engine::Object* title;
    CarLayers car;
    // The price and the OWNED badge below are built on the same spot, so only one of them should
    // be visible at a time.
    engine::Object* costDiv;
    engine::Object* owned;
    engine::Object* cost;
    engine::Button* buy;
    engine::Button* apply;
    engine::Button* close;
};
// Only builds the parts; BuildShop connects them to a ShopPreviewWindow. With `roomForWheel` the
// car and its pad move left and shrink, and the wheel itself is added later by BuildDecalShop.
PreviewParts MakePreview(MenuScene& scene, const char* name, const char* title, bool roomForWheel) {
    PreviewParts p{};
    p.window = MakeWindow(*scene.overlays, name, {920, 1380}, &p.panel);
    p.title = ui::MakeLabel(*p.panel, "Title", title, 84, ui::kTop, {0, -100}, {700, 110},
                            ui::palette::kGold);
    p.close = ui::MakeIconButton(*p.panel, "CloseWindowButton", "icon_close", ui::kTopRight,
                                 {-70, -70}, 110, engine::ButtonRole::Back);
    // The decal window shares the row with its colour wheel.
    const engine::Vec2 at = roomForWheel ? engine::Vec2{-195, -470} : engine::Vec2{0, -500};
    // At 460 wide and centred on -195, the pad spans -425 to 35. The decal wheel begins at 235 -
    // 165 = 70, so 35 units stay free between them.
    const float pad = roomForWheel ? 460 : 600;
    ui::MakeImage(*p.panel, "Pad", "ui_garage_pad", ui::kTop, at, {pad, pad});
    // The car shrinks with its pad: 460 / 600 of 300 x 525 is 230 x 402.5, which keeps the 4:7
    // shape.
    p.car = MakeCarLayers(*p.panel, "PreviewCar", ui::kTop, at,
                          roomForWheel ? kPreviewCar * (pad / 600) : kPreviewCar);
    p.costDiv = ui::MakePanel(*p.panel, "CostDiv", ui::kBottom, {0, 360}, {420, 110}, "ui_pill");
    ui::MakeImage(*p.costDiv, "Coin", "icon_coin", kLeftMiddle, {60, 0}, {80, 84});
    p.cost = ui::MakeLabel(*p.costDiv, "CostValue", "", 64, ui::kCentre, {35, 4}, {300, 90},
                           ui::palette::kGold);
    p.owned = ui::MakeLabel(*p.panel, "OwnedBadge", "OWNED", 64, ui::kBottom, {0, 360}, {420, 110},
                            ui::palette::kGold);
    p.buy = ui::MakeButton(*p.panel, "BuyButton", "BUY", ui::ButtonColor::Green, ui::kBottom,
                           {-200, 160}, {360, 150}, 66);
    p.apply = ui::MakeButton(*p.panel, "ApplyButton", "APPLY", ui::ButtonColor::Blue, ui::kBottom,
                             {200, 160}, {360, 150}, 66);
    return p;
}

}  // namespace

// Each pick goes to `target`, whose colour the picker sets. `position` is the wheel's centre, as
// for other pictures, although the pivot ends up in a corner.
ColorPicker* MakeColorWheel(engine::Object& parent, engine::Vec2 position, float size,
                            engine::UIImage* target) {
    // Pivot at the lower-left corner: the whole picture maps onto the rectangle.
    engine::Object* wheel =
        ui::MakeImage(parent, "ColorPicker", "ui_color_wheel", ui::kCentre, position, {size, size});
    // Moving the position back by half the size makes up for the corner pivot, so the wheel does
    // not shift. For a centre of {235, 215} and a size of 330, the corner is at {70, 50}.
    wheel->GetComponent<engine::UIRect>()->Place(
        ui::kCentre, {position.x - size / 2, position.y - size / 2}, {size, size}, {0, 0});
    wheel->GetComponent<engine::UIImage>()->raycastTarget = true;
    auto* picker = wheel->AddComponent<ColorPicker>();
    // The same sprite that is shown, so the colour read under the finger is the colour the player
    // sees there.
    picker->TextureSource = engine::Assets::FindSprite("ui_color_wheel");
    // The wheel's soft rim must not paint the car half transparent.
    picker->IncludeAlphaChannel = false;
    // The marker stays where the last pick was, so the player sees what is chosen.
    picker->ShowHidePointerOnDragDrop = false;
    picker->Pointer =
        ui::MakeImage(*wheel, "Marker", "ui_color_marker", ui::kCentre, {0, 0}, {56, 56})
            ->GetComponent<engine::UIImage>();
    // Both are held by handle, not by plain pointer, so a pick does nothing once the picker or the
    // image is gone.
    picker->Event.push_back([self = engine::Handle<ColorPicker>(picker),
                             image = engine::Handle<engine::UIImage>(target)] {
        if (self && image) self->PUBLIC_SetColor(*image);
    });
    return picker;
}

namespace {

// One shop in its garage sub-menu: the title, the list, the preview window on the overlays.
ShopPreviewWindow* BuildShop(MenuScene& scene, engine::Object& menu, ShopGoods goods,
                             const char* title, const char* listName, const EntryLook& entry,
                             const char* window, const char* windowTitle,
                             const MenuSettings& settings) {
    ui::MakeLabel(menu, "Title", title, 64, ui::kTop, {0, -60}, {900, 80});
    auto* list = menu.AddComponent<ShopList>();
    // The list and the preview window must be given the same goods, or entries of one shop would
    // open against the rules of the other.
    list->Goods = goods;
    list->List = ScrollStrip(menu, listName);
    list->ItemPrefab = ItemTemplate(*menu.GetEngine(), entry);

    // Only the decal shop gets the layout with room for a wheel.
    PreviewParts p = MakePreview(scene, window, windowTitle, goods == ShopGoods::Decals);
    auto* preview = p.window->AddComponent<ShopPreviewWindow>();
    preview->Goods = goods;
    preview->PlayerColorObject = p.car.color;
    preview->PlayerNoColorObject = p.car.noColor;
    preview->PlayerDecalObject = p.car.decal;
    preview->CostValueObject = p.cost;
    // The window gets the objects that own the buttons, not the button components, so that it can
    // switch the whole button on or off.
    preview->BuyButton = &p.buy->Owner();
    preview->ApplyButton = &p.apply->Owner();
    preview->CostDiv = p.costDiv;
    preview->OwnedBadge = p.owned;
    p.buy->AddListener(preview, &ShopPreviewWindow::Buy);
    p.apply->AddListener(preview, &ShopPreviewWindow::Apply);
    p.close->AddListener(preview, &ShopPreviewWindow::CloseWindow);
    preview->TitleObject = p.title;

    // A dear purchase asks first, over the window.
    preview->ConfirmAbove = settings.confirmPurchaseAbove;
    engine::Object* promptPanel = nullptr;
    // Made after the preview on the same overlays, so it is drawn above it. The name starts with
    // the goods' entry name because both shops put a prompt there.
    engine::Object* prompt =
        MakeWindow(*scene.overlays, RulesOf(goods).entryName + std::string("PurchasePrompt"),
                   {860, 560}, &promptPanel);
    preview->PurchasePrompt = prompt;
    preview->PurchaseQuestion =
        ui::MakeLabel(*promptPanel, "Question", "", 56, ui::kTop, {0, -150}, {760, 180},
                      ui::palette::kText, engine::FontFace::Text);
    ui::MakeButton(*promptPanel, "ConfirmPurchaseButton", "BUY", ui::ButtonColor::Green,
                   ui::kBottom, {-190, 110}, {340, 140}, 60)
        ->AddListener(preview, &ShopPreviewWindow::ConfirmPurchase);
    ui::MakeButton(*promptPanel, "CancelPurchaseButton", "CANCEL", ui::ButtonColor::Blue,
                   ui::kBottom, {190, 110}, {340, 140}, 60)
        ->AddListener(preview, &ShopPreviewWindow::CancelPurchase);
    return preview;
}

}  // namespace

// The return value is the preview window, not the list, and it is the same object that `tuning` is
// given.
engine::Object* BuildCarShop(MenuScene& scene, engine::Object& menu, TuningMenu& tuning,
                             const MenuSettings& settings) {
    ShopPreviewWindow* preview = BuildShop(scene, menu, ShopGoods::Cars, "CARS", "CarsList",
                                           kCarEntry, "CarPreviewWindow", "CAR", settings);
    tuning.CarPreviewWindow = &preview->Owner();
    return &preview->Owner();
}

engine::Object* BuildDecalShop(MenuScene& scene, engine::Object& menu, TuningMenu& tuning,
                               const MenuSettings& settings) {
    ShopPreviewWindow* preview = BuildShop(scene, menu, ShopGoods::Decals, "DECALS", "DecalsList",
                                           kDecalEntry, "DecalPreviewWindow", "DECAL", settings);
    // Relies on the name "Panel" that MakeWindow gives to its inner panel; renaming it there would
    // make this lookup fail.
    engine::Object* panel = preview->Owner().FindChild("Panel");
    // Until the player picks a colour, a decal goes on in white.
    auto* decalLayer = preview->PlayerDecalObject->GetComponent<engine::UIImage>();
    // Replaces the transparent colour from MakeCarLayers, without which a decal would stay
    // invisible in the preview until the first pick on the wheel.
    decalLayer->color = engine::Color::White();
    // The wheel's middle, 215 above the panel's centre, is level with the car: its pad hangs 470
    // below the top of a 1380 high panel, which is 690 - 470 = 220 above the centre. The caption
    // ends at 45, just under the wheel's lower edge at 50.
    MakeColorWheel(*panel, {235, 215}, 330, decalLayer);
    ui::MakeLabel(*panel, "WheelCaption", "DECAL COLOUR", 40, ui::kCentre, {235, 15}, {400, 60},
                  ui::palette::kText, engine::FontFace::Text);
    tuning.DecalPreviewWindow = &preview->Owner();

    // Taking the decal off the car asks first.
    engine::Button* remove =
        ui::MakeButton(menu, "OpenDecalCleanPromptButton", "REMOVE DECAL", ui::ButtonColor::Red,
                       ui::kBottom, {0, 80}, {520, 110}, 50);
    // The button sits in the sub-menu but calls the preview's component, so this handler has to
    // work while the preview window itself is hidden.
    remove->AddListener(preview, &ShopPreviewWindow::OpenDecalCleanPrompt);
    tuning.RemoveDecalButton = &remove->Owner();
    engine::Object* promptPanel = nullptr;
    // A window of its own on the overlays, not a part of the preview, because it is opened from
    // the sub-menu with no preview on screen.
    engine::Object* prompt =
        MakeWindow(*scene.overlays, "DecalCleanPrompt", {860, 620}, &promptPanel);
    ui::MakeLabel(*promptPanel, "Question", "Remove the decal from your car?", 56, ui::kTop,
                  {0, -130}, {760, 130}, ui::palette::kText, engine::FontFace::Text);
    ui::MakeLabel(*promptPanel, "Hint", "You keep it and can put it on again.", 40, ui::kTop,
                  {0, -250}, {760, 80}, ui::palette::kText, engine::FontFace::Text);
    ui::MakeButton(*promptPanel, "ConfirmDecalCleanButton", "REMOVE", ui::ButtonColor::Red,
                   ui::kBottom, {-190, 120}, {340, 140}, 60, engine::ButtonRole::Primary)
        ->AddListener(preview, &ShopPreviewWindow::ConfirmDecalClean);
    ui::MakeButton(*promptPanel, "CancelDecalCleanButton", "KEEP", ui::ButtonColor::Blue,
                   ui::kBottom, {190, 120}, {340, 140}, 60, engine::ButtonRole::Back)
        ->AddListener(preview, &ShopPreviewWindow::CancelDecalClean);
    // The preview opens and closes the prompt through this field, so it must be set before the
    // player can reach the remove button.
    preview->DecalCleanPrompt = prompt;
    return &preview->Owner();
}

}  // namespace vornix
