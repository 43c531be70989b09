// The About and Settings windows over the menu.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "menus/AboutMenu.h"
#include "menus/MainMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/UrlButton.h"
#include "scenes/MenuParts.h"
#include "scenes/UiKit.h"

namespace vornix {

void BuildAboutPanel(MenuScene& scene, const MenuSettings& settings) {
    engine::Object* panel = nullptr;
    engine::Object* window = MakeWindow(*scene.overlays, "AboutPanel", {900, 1100}, &panel);
    scene.mainMenu->AboutMenu = window;
    auto* about = window->AddComponent<AboutMenu>();
    ui::MakeLabel(*panel, "Title", "ABOUT", 96, ui::kTop, {0, -110}, {800, 120},
                  ui::palette::kGold);
    ui::MakeLabel(*panel, "Text",
                  "Drive up the busy road, switch lanes to dodge the traffic, the police and the "
                  "blocks, and grab the pickups on the way.\n\nThirty levels, four modes, one "
                  "garage.\n\nArt, music and sound made for this game.",
                  44, ui::kTop, {0, -440}, {780, 520}, ui::palette::kText, engine::FontFace::Text);
    engine::Button* website =
        ui::MakeButton(*panel, "OpenURLButton", "WEBSITE", ui::ButtonColor::Blue, ui::kBottom,
                       {0, 330}, {520, 140}, 60);
    auto* link = website->Owner().AddComponent<UrlButton>();
    link->Url = settings.websiteUrl;
    website->AddListener(link, &UrlButton::OpenURL);
    // No page, no button: a link must lead somewhere.
    website->Owner().SetActive(!settings.websiteUrl.empty());
    ui::MakeButton(*panel, "BackToMainMenuButton", "CLOSE", ui::ButtonColor::Red, ui::kBottom,
                   {0, 150}, {520, 140}, 60)
        ->AddListener(about, &AboutMenu::BackToMainMenu);
}

namespace {

// One switch row: an icon, a caption and the ON / OFF button.
engine::Label* SwitchRow(engine::Object& panel, const char* name, const char* caption,
                         const char* icon, float y, SettingsMenu* menu,
                         void (SettingsMenu::*toggle)()) {
    engine::Object* row = ui::MakeGroup(panel, std::string(caption) + "Row");
    row->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, y}, {780, 170});
    ui::MakeImage(*row, "Icon", icon, {0, 0.5f}, {80, 0}, {130, 136});
    ui::MakeLabel(*row, "Caption", caption, 70, {0, 0.5f}, {320, 4}, {300, 100});
    engine::Button* button = ui::MakeButton(*row, name, "ON", ui::ButtonColor::Blue, ui::kRight,
                                            {-130, 0}, {260, 130}, 70);
    button->AddListener(menu, toggle);
    return button->Owner().FindChild("Label")->GetComponent<engine::Label>();
}

}  // namespace

void BuildSettingsPanel(MenuScene& scene) {
    engine::Object* panel = nullptr;
    engine::Object* window = MakeWindow(*scene.overlays, "SettingsPanel", {900, 900}, &panel);
    scene.mainMenu->SettingsMenu = window;
    auto* settings = window->AddComponent<SettingsMenu>();
    ui::MakeLabel(*panel, "Title", "SETTINGS", 96, ui::kTop, {0, -110}, {800, 120},
                  ui::palette::kGold);
    settings->MusicButtonText = SwitchRow(*panel, "ToggleMusicButton", "MUSIC", "icon_music_on",
                                          -290, settings, &SettingsMenu::ToggleMusic);
    settings->SoundsButtonText = SwitchRow(*panel, "ToggleSoundButton", "SOUND", "icon_sound_on",
                                           -480, settings, &SettingsMenu::ToggleSound);
    ui::MakeButton(*panel, "BackToMainMenuButton", "CLOSE", ui::ButtonColor::Red, ui::kBottom,
                   {0, 140}, {520, 140}, 60)
        ->AddListener(settings, &SettingsMenu::BackToMainMenu);
}

}  // namespace vornix
