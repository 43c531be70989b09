#include "scenes/Scenes.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/ContinueMenu.h"
#include "scenes/EditorScene.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelScene.h"
#include "scenes/UiKit.h"
#include "world/ContentCheck.h"

namespace vornix {
namespace {

// The first scene the game loads: it brings the audio and ad managers into the process.
void BuildMainMenu(engine::Engine& e) {
    ContentCheck check;
    BuildServices(e, check);
    if (!check.Report("MainMenu")) {
        BuildContentErrorScreen(e, "The game cannot start", check);
        return;
    }
    engine::Object* canvas = ui::MakeCanvas(e, "MenuCanvas", 0);
    ui::MakeFill(*canvas, "Background", engine::Color::White(), "menu_sky");
    ui::MakeImage(*canvas, "Clouds", "menu_clouds", ui::kTop, {0, -760}, {1080, 600});
    ui::MakeImage(*canvas, "CityFar", "menu_city_far", ui::kBottom, {0, 450}, {1080, 900});
    ui::MakeImage(*canvas, "CityNear", "menu_city_near", ui::kBottom, {0, 380}, {1080, 760});
    auto* menu = canvas->AddComponent<ContinueMenu>();

    ui::MakeImage(*canvas, "Logo", "ui_logo", ui::kTop, {0, -330}, {1000, 385});
    ui::MakeLabel(*canvas, "Tagline", "Dodge the traffic. Survive the road.", 52, ui::kTop,
                  {0, -590}, {1000, 80}, ui::palette::kText, engine::FontFace::Text);

    engine::Object* moneyPill =
        ui::MakePanel(*canvas, "MoneyPill", ui::kTopRight, {-200, -90}, {340, 110}, "ui_pill");
    ui::MakeImage(*moneyPill, "Coin", "icon_coin", {0, 0.5f}, {55, 0}, {80, 84});
    menu->MoneyText = ui::MakeLabel(*moneyPill, "MoneyText", "0$", 60, ui::kCentre, {30, 4},
                                    {230, 90}, ui::palette::kGold)
                          ->GetComponent<engine::Label>();

    engine::Object* panel = ui::MakePanel(*canvas, "Panel", ui::kCentre, {0, -260}, {860, 620});
    menu->ModeText = ui::MakeLabel(*panel, "ModeText", "", 48, ui::kTop, {0, -90}, {780, 80},
                                   ui::palette::kText, engine::FontFace::Text)
                         ->GetComponent<engine::Label>();
    menu->LevelText = ui::MakeLabel(*panel, "LevelText", "", 110, ui::kTop, {0, -210}, {780, 130},
                                    ui::palette::kGold)
                          ->GetComponent<engine::Label>();
    ui::MakeButton(*panel, "ContinueButton", "PLAY", ui::ButtonColor::Green, ui::kBottom, {0, 150},
                   {600, 200}, 96)
        ->AddListener(menu, &ContinueMenu::ContinueButton);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    engine.RegisterScene(kEditorScene, BuildEditorScene);
    for (int32_t n = 1; n <= kLevelCount; ++n)
        engine.RegisterScene("Level" + std::to_string(n),
                             [n](engine::Engine& e) { BuildLevelScene(e, n); });
}

}  // namespace vornix
