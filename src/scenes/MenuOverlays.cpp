// The About and Settings windows over the menu.
#include <string>
#include <tuple>

#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "menus/AboutMenu.h"
#include "menus/ComfortMenu.h"
#include "menus/MainMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/UrlButton.h"
#include "scenes/MenuParts.h"
#include "scenes/UiKit.h"

namespace vornix {

// MakeWindow gives back two objects: the window, which covers the screen with its dim, and the
// panel in its centre. The menu component sits on the window, which the main menu also receives,
// while everything visible goes on the panel. Needs scene.mainMenu and scene.overlays to be set.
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
    // The listener is attached whether or not there is an address; only the visibility below
    // depends on it. That is decided once, while building, so a later change of the address would
    // not bring the button back.
    website->AddListener(link, &UrlButton::OpenURL);
    // No page, no button: a link must lead somewhere.
    website->Owner().SetActive(!settings.websiteUrl.empty());
    ui::MakeButton(*panel, "BackToMainMenuButton", "CLOSE", ui::ButtonColor::Red, ui::kBottom,
                   {0, 150}, {520, 140}, 60, engine::ButtonRole::Back)
        ->AddListener(about, &AboutMenu::BackToMainMenu);
}

namespace {

// One row of the Settings window: an icon, a caption and its button, whose label is returned.
template <class Menu>
engine::Label* SettingsRow(engine::Object& panel, const char* name, const char* caption,
                           const char* icon, float y, Menu* menu, void (Menu::*action)(),
                           float buttonWidth = 240) {
    // The caption also names the row, as in "MUSICRow", so captions must differ for the row names
    // to stay unique.
    engine::Object* row = ui::MakeGroup(panel, std::string(caption) + "Row");
    row->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, y}, {820, 140});
    ui::MakeImage(*row, "Icon", icon, {0, 0.5f}, {70, 0}, {100, 104});
    ui::MakeLabel(*row, "Caption", caption, 54, {0, 0.5f}, {320, 4}, {380, 100});
    // Half the width is taken off so that the button's right edge stays 10 units inside the row
    // whatever its width: 240 gives an offset of -130, and 380 gives -200. Wider buttons get the
    // smaller font, leaving room for longer words. "ON" is only a starting text.
    engine::Button* button =
        ui::MakeButton(*row, name, "ON", ui::ButtonColor::Blue, ui::kRight,
                       {-10 - buttonWidth / 2, 0}, {buttonWidth, 112}, buttonWidth > 240 ? 44 : 58);
    button->AddListener(menu, action);
    // Relies on MakeButton naming its text child "Label". The caller stores the result so that its
    // menu can rewrite the text.
    return button->Owner().FindChild("Label")->GetComponent<engine::Label>();
}

}  // namespace

// Two components share the window: SettingsMenu takes music, sound and closing, ComfortMenu the
// language, the switches and the steering keys.
void BuildSettingsPanel(MenuScene& scene) {
    // Keys are chosen only where a keyboard steers.
    const bool keys = engine::Platform::IsKeyboardPlatform();
    // The keyboard version is 140 taller, exactly one row step. The last row then stays 200 above
    // the CLOSE button in both: -1100 against -1300 without keys, -1240 against -1440 with them.
    engine::Object* panel = nullptr;
    engine::Object* window =
        MakeWindow(*scene.overlays, "SettingsPanel", {900, keys ? 1560.0f : 1420.0f}, &panel);
    scene.mainMenu->SettingsMenu = window;
    auto* settings = window->AddComponent<SettingsMenu>();
    auto* comfort = window->AddComponent<ComfortMenu>();
    ui::MakeLabel(*panel, "Title", "SETTINGS", 96, ui::kTop, {0, -110}, {800, 120},
                  ui::palette::kGold);
    constexpr float kTop = -260, kStep = 140;
    settings->MusicButtonText = SettingsRow(*panel, "ToggleMusicButton", "MUSIC", "icon_music_on",
                                            kTop, settings, &SettingsMenu::ToggleMusic);
    settings->SoundsButtonText = SettingsRow(*panel, "ToggleSoundButton", "SOUND", "icon_sound_on",
                                             kTop - kStep, settings, &SettingsMenu::ToggleSound);
    comfort->LanguageText = SettingsRow(*panel, "LanguageButton", "LANGUAGE", "icon_menu",
                                        kTop - 2 * kStep, comfort, &ComfortMenu::NextLanguage, 380);
    struct Switch {
        Comfort option;
        const char* name;
        const char* caption;
        const char* icon;
        void (ComfortMenu::*toggle)();
    };
    // The option and the toggle in one entry must belong together, or pressing a row would change
    // one option while another one's label is stored for it. The order here only sets the order on
    // screen.
    const Switch switches[] = {
        {Comfort::CalmScreen, "CalmScreenButton", "CALM SCREEN", "icon_road",
         &ComfortMenu::ToggleCalmScreen},
        {Comfort::ClearShapes, "ClearShapesButton", "CLEAR SHAPES", "icon_shield",
         &ComfortMenu::ToggleClearShapes},
        {Comfort::BigHudText, "BigHudTextButton", "BIG HUD TEXT", "icon_upgrade",
         &ComfortMenu::ToggleBigHudText},
        {Comfort::LeftHanded, "LeftHandedButton", "LEFT-HANDED", "icon_left",
         &ComfortMenu::ToggleLeftHanded},
    };
    float y = kTop - 3 * kStep;
    for (const Switch& s : switches) {
        // Indexed by the option's enum value and not by the row, so rows can be reordered freely.
        // OptionTexts needs a slot for each value used here.
        comfort->OptionTexts[static_cast<int>(s.option)] =
            SettingsRow(*panel, s.name, s.caption, s.icon, y, comfort, s.toggle);
        // After the four switches y has gone from -680 to -1240, which is where the keys row goes.
        y -= kStep;
    }
    // Without a keyboard KeyTexts is not filled here, so code that uses it has to allow for that.
    if (keys) {
        engine::Object* row = ui::MakeGroup(*panel, "KeysRow");
        row->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, y}, {820, 140});
        // Both tuples must have the same type to form one list, which is why the offsets are
        // written as floats. Side 0 is left and side 1 is right, and the same numbers index
        // KeyTexts.
        for (auto [side, name, x, action] :
             {std::tuple{0, "SteerLeftKeyButton", -205.0f, &ComfortMenu::CaptureLeftKey},
              std::tuple{1, "SteerRightKeyButton", 205.0f, &ComfortMenu::CaptureRightKey}}) {
            engine::Button* button = ui::MakeButton(*row, name, "", ui::ButtonColor::Orange,
                                                    ui::kCentre, {x, 0}, {390, 112}, 46);
            button->AddListener(comfort, action);
            comfort->KeyTexts[side] =
                button->Owner().FindChild("Label")->GetComponent<engine::Label>();
        }
    }
    ui::MakeButton(*panel, "BackToMainMenuButton", "CLOSE", ui::ButtonColor::Red, ui::kBottom,
                   {0, 120}, {520, 140}, 60, engine::ButtonRole::Back)
        ->AddListener(settings, &SettingsMenu::BackToMainMenu);
}

}  // namespace vornix
