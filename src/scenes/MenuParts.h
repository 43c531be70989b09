#pragma once
// The pieces the menu scene "MainMenu" is assembled from; BuildMainMenuScene puts them together.
//
// To add a screen: write a Build... function here (its own .cpp), call it from
// BuildMainMenuScene, and give the main panel a button for it with AddMainPanelIcon.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "profile/Achievement.h"

namespace engine {
class Engine;
class UIImage;
class Object;
class Button;
struct AnimState;
class Animator;
enum class AnimProperty;
}  // namespace engine

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {
class ColorPicker;
class MainMenu;
class TuningMenu;

// What the menu's screens are built into.
struct MenuScene {
    engine::Object* background = nullptr;  // the sky and the drifting layers
    engine::Object* panels = nullptr;      // the three sliding panels
    engine::Object* topBar = nullptr;      // the bar over the panels: money, and room for more
    engine::Object* overlays = nullptr;    // windows shown on top (About, Settings, previews)
    engine::Object* mainPanel = nullptr;
    engine::Object* mainPanelIcons = nullptr;  // the round buttons along the main panel's foot
    engine::Object* levelSelectPanel = nullptr;
    engine::Object* tuningPanel = nullptr;
    MainMenu* mainMenu = nullptr;
};

// The menu's own settings from content/menus.json: link addresses and prices.
struct MenuSettings {
    std::string storeDetailsPage;
    std::string websiteUrl;
    int shieldPrice = 0;
    // Purchases dearer than this ask first.
    int confirmPurchaseAbove = 0;
};
bool LoadMenuSettings(engine::ContentCheck& check, MenuSettings& settings);

void BuildMainMenuScene(engine::Engine& engine);

void BuildMainPanel(MenuScene& scene);
void BuildLevelSelectPanel(MenuScene& scene, const MenuSettings& settings);
void BuildTuningPanel(MenuScene& scene, const MenuSettings& settings);
// The car and decal shops in their garage sub-menus `menu`, with their preview windows (and the
// decal clean prompt) on the overlays; each returns its preview window.
engine::Object* BuildCarShop(MenuScene& scene, engine::Object& menu, TuningMenu& tuning,
                             const MenuSettings& settings);
engine::Object* BuildDecalShop(MenuScene& scene, engine::Object& menu, TuningMenu& tuning,
                               const MenuSettings& settings);
// A colour wheel "ColorPicker" of `size` at `position` from the centre of `parent`, whose every
// pick tints `target`.
ColorPicker* MakeColorWheel(engine::Object& parent, engine::Vec2 position, float size,
                            engine::UIImage* target);
void BuildAboutPanel(MenuScene& scene, const MenuSettings& settings);
void BuildSettingsPanel(MenuScene& scene);
// The achievements and daily reward windows, their main panel buttons and the top bar's pill.
void BuildRewardScreens(MenuScene& scene, std::vector<Achievement> achievements);

// A round icon button in the main panel's row of icons, named `name`, calling `action`.
engine::Button* AddMainPanelIcon(MenuScene& scene, std::string name, std::string_view icon);

// The animator of a sliding panel; it rests where the scene put the panel until a slide plays.
engine::Animator* AddSlideAnimator(engine::Object& panel);
// A slide of `length` seconds along `axis` from `from` to `to`, easing out.
engine::AnimState SlideState(const char* name, engine::AnimProperty axis, float from, float to);

// A window over a dimmed screen, inactive until something shows it: the dim fills `parent`, the
// returned panel sits in its centre.
engine::Object* MakeWindow(engine::Object& parent, std::string name, engine::Vec2 size,
                           engine::Object** panel);

}  // namespace vornix
