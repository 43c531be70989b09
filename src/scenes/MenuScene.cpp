// The menu scene "MainMenu": the background with its drifting layers, the three sliding panels
// (main, level select, garage), the top bar with the money, and the overlays.
#include <cmath>
#include <string>

#include "core/GameModes.h"
#include "core/Repositories.h"
#include "core/SceneNames.h"
#include "engine/Animator.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuParallaxEffect.h"
#include "menus/MenuMoney.h"
#include "menus/MenuRatio.h"
#include "profile/Achievements.h"
#include "scenes/EditorScene.h"
#include "scenes/LevelParts.h"
#include "scenes/MenuParts.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

// Builds the menu from its content files up to wired panels. The loaders share one ContentCheck,
// and no menu canvas is made until that check has passed. A local MenuScene then carries the
// pointers from one builder to the next, so the builders depend on their order: the top bar and
// the main panel's icon row must exist before the reward screens add to them. The window and icon
// helpers also serve the shop and reward builders.
constexpr const char* kMenuSettingsFile = "menus.json";
constexpr float kSlideSeconds = 0.4f;

bool PlainLink(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// A layer that drifts left: three copies of its art side by side, so that whatever part of the
// two-screen journey it is on, the screen is covered.
void DriftingLayer(engine::Object& parent, std::string name, const char* sprite, float y,
                   float height, engine::Vec2 anchor, float speed) {
    engine::Object* layer = ui::MakeGroup(parent, std::move(name));
    layer->GetComponent<engine::UIRect>()->Place(anchor, {0, y}, {1080, height});
    // The copies are centred at 0, 1080 and 2160, so after a drift of two screens, to -2160, the
    // third stands exactly where the first began. Each is 1081 wide on a pitch of 1080, and that
    // one unit of overlap keeps a thin gap from showing at the seams.
    for (int i = 0; i < 3; ++i)
        ui::MakeImage(*layer, "Tile" + std::to_string(i), sprite, ui::kCentre,
                      {1080.0f * static_cast<float>(i), 0}, {1081, height});
    layer->AddComponent<MainMenuParallaxEffect>()->_speed = speed;
}

// Made from back to front, since later pictures cover earlier ones. The speeds rise with nearness,
// 18, 30 and 55, which gives the view its depth.
void BuildBackground(MenuScene& scene) {
    engine::Object& bg = *scene.background;
    ui::MakeFill(bg, "Sky", engine::Color::White(), "menu_sky");
    DriftingLayer(bg, "Clouds", "menu_clouds", -760, 600, ui::kTop, 18);
    DriftingLayer(bg, "CityFar", "menu_city_far", 450, 900, ui::kBottom, 30);
    DriftingLayer(bg, "CityNear", "menu_city_near", 380, 760, ui::kBottom, 55);
}

// BuildRewardScreens looks this bar up by the name "TopBar" to hang the daily pill on it, so the
// name must stay and this must run first. If the lookup finds nothing, that pill goes straight
// onto the canvas instead.
void BuildTopBar(MenuScene& scene) {
    engine::Object* bar =
        ui::MakePanel(*scene.topBar, "TopBar", ui::kTop, {0, -75}, {1080, 150}, "ui_topbar");
    // Wide enough for the largest amount, ten digits and the dollar sign, on one line.
    engine::Object* pill =
        ui::MakePanel(*bar, "MoneyPill", ui::kRight, {-205, 4}, {380, 110}, "ui_pill");
    ui::MakeImage(*pill, "Coin", "icon_coin", {0, 0.5f}, {55, 0}, {80, 84});
    auto* money = bar->AddComponent<MenuMoney>();
    // Centred 40 right of the pill's middle and 270 wide, the label runs from -95 to 175. The coin
    // ends 95 from the left edge of the 380 wide pill, which is also -95, so the two meet without
    // overlapping.
    money->MoneyText = ui::MakeLabel(*pill, "MoneyText", "0$", 60, ui::kCentre, {40, 4}, {270, 90},
                                     ui::palette::kGold)
                           ->GetComponent<engine::Label>();
    money->MoneyText->wrap = false;
}

}  // namespace

// The resting state has no length and no tracks, so a new panel stays where it was placed. Slides
// must be added after this call: if one were the first state, the panel would move as soon as the
// scene opened.
engine::Animator* AddSlideAnimator(engine::Object& panel) {
    auto* animator = panel.AddComponent<engine::Animator>();
    engine::AnimState rest;
    rest.name = "Rest";
    rest.clip.length = 0;
    animator->AddState(std::move(rest));  // the first state is the one the animator starts in
    return animator;
}

// Samples a cubic ease-out, quick at first and soft at the end, into keys 0.05 s apart. From 0 to
// -1080, the middle key has t = 0.5 and eased = 1 - 0.125 = 0.875, so the panel is already at -945
// after 0.2 s.
engine::AnimState SlideState(const char* name, engine::AnimProperty axis, float from, float to) {
    engine::AnimState state;
    state.name = name;
    state.clip.length = kSlideSeconds;
    engine::AnimTrack track;
    track.property = axis;
    constexpr int kKeys = 8;
    // The bound is inclusive, giving nine keys, so that the last has t = 1 and lands exactly on
    // `to`. Stopping at the eighth would leave a 1080 slide about 2 units short.
    for (int i = 0; i <= kKeys; ++i) {
        const float t = static_cast<float>(i) / kKeys;
        const float eased = 1 - std::pow(1 - t, 3.0f);
        track.keys.push_back({t * kSlideSeconds, from + (to - from) * eased});
    }
    state.clip.Track(std::move(track));
    return state;
}

// Hands back two objects: contents go into `*panel`, while the returned window is the one to show
// or hide, so that the dimming comes and goes with the panel. `panel` must not be null.
engine::Object* MakeWindow(engine::Object& parent, std::string name, engine::Vec2 size,
                           engine::Object** panel) {
    engine::Object* window = ui::MakeFill(parent, std::move(name), ui::palette::kDim);
    *panel = ui::MakePanel(*window, "Panel", ui::kCentre, {0, 0}, size);
    window->SetActive(false);
    return window;
}

// The grid gives each icon its place, not the {0, 0} passed here. The column count is read after
// the new button has joined, so a third icon makes three columns. Any other object put directly
// into this group would count as a column too; the badges avoid that by hanging on the buttons.
engine::Button* AddMainPanelIcon(MenuScene& scene, std::string name, std::string_view icon) {
    engine::Button* button =
        ui::MakeIconButton(*scene.mainPanelIcons, std::move(name), icon, ui::kCentre, {0, 0}, 150);
    // One row, centred: as many columns as icons.
    if (auto* row = scene.mainPanelIcons->GetComponent<engine::GridLayout>())
        row->columns = static_cast<int>(scene.mainPanelIcons->Children().size());
    return button;
}

// Goes on testing after the first bad field, so one start can report several mistakes. `settings`
// is written only when all four fields are good; on false it keeps what the caller had in it.
bool LoadMenuSettings(engine::ContentCheck& check, MenuSettings& settings) {
    const engine::ContentReader file(kMenuSettingsFile, check);
    if (!file.Loaded()) return false;
    const auto store = file.String(file.Root(), "", "storeDetailsPage");
    const auto website = file.String(file.Root(), "", "websiteUrl");
    const auto price = file.Int(file.Root(), "", "shieldPrice");
    const auto confirm = file.Int(file.Root(), "", "confirmPurchaseAbove");
    bool ok = store && website && price && confirm;
    // The presence test comes first in this loop and the next, because a field that could not be
    // read has no value to look into.
    for (const auto& [field, url] : {std::pair{"storeDetailsPage", store}, {"websiteUrl", website}})
        // Empty: the game has no such page, and its button is not shown.
        if (url && !url->empty() && !PlainLink(*url)) {
            file.Fail(field, "must be an http(s) address or empty, not \"" + *url + "\"");
            ok = false;
        }
    // Zero is accepted for both numbers, -1 is not.
    for (const auto& [field, value] :
         {std::pair{"shieldPrice", price}, {"confirmPurchaseAbove", confirm}})
        if (value && *value < 0) {
            file.Fail(field, "must not be negative");
            ok = false;
        }
    if (!ok) return false;
    settings = {*store, *website, *price, *confirm};
    return true;
}

void BuildMainMenuScene(engine::Engine& e) {
    engine::ContentCheck check;
    BuildServices(e, check);
    engine::Object* catalogues = e.CreateObject("Repositories");
    catalogues->AddComponent<Repositories>()->LoadCatalogues(check);
    MenuSettings settings;
    // The result can be ignored, since bad values are recorded in `check` and the report below
    // stops the build before the defaults in `settings` reach a panel.
    LoadMenuSettings(check, settings);
    BuildDailyRewardsKeeper(e, check);
    std::vector<Achievement> achievements = LoadAchievements(check);
    // Asked once, after the last loader, so that the error screen can show the problems of all the
    // files together. On failure the catalogues go and the function leaves before it makes any
    // menu canvas.
    if (!check.Report(kMainMenuScene)) {
        e.Destroy(catalogues);
        BuildContentErrorScreen(e, "The game cannot start", check);
        return;
    }

    MenuScene scene;
    // The canvas orders 0, 10 and 20 keep the top bar over the sliding panels, and the overlay
    // windows over both.
    engine::Object* canvas = ui::MakeCanvas(e, "MenuCanvas", 0);
    scene.background = ui::MakeGroup(*canvas, "Background");
    scene.panels = ui::MakeGroup(*canvas, "Panels");
    scene.topBar = ui::MakeCanvas(e, "TopBarCanvas", 10);
    scene.overlays = ui::MakeCanvas(e, "OverlayCanvas", 20);
    BuildBackground(scene);
    BuildTopBar(scene);

    // Comes before the reward screens because it sets `mainPanelIcons`, which they dereference to
    // add the trophy and calendar buttons.
    BuildMainPanel(scene);
    BuildLevelSelectPanel(scene, settings);
    BuildTuningPanel(scene, settings);
    BuildAboutPanel(scene, settings);
    BuildSettingsPanel(scene);
    BuildRewardScreens(scene, std::move(achievements));

    auto* ratio = e.CreateObject("MenuRatio")->AddComponent<MenuRatio>();
    // Copied only now because the panel pointers in `scene` are filled in by the builders above.
    ratio->TuningMenu = scene.tuningPanel;
    ratio->LevelSelectMenu = scene.levelSelectPanel;
}

void BuildMainPanel(MenuScene& scene) {
    using engine::AnimProperty;
    engine::Object* panel = ui::MakeGroup(*scene.panels, "MainPanel");
    scene.mainPanel = panel;
    auto* menu = panel->AddComponent<MainMenu>();
    scene.mainMenu = menu;
    auto* animator = AddSlideAnimator(*panel);
    // The design screen is 1080 by 1920, so each slide takes the panel one full screen away, left
    // for the levels or up for the garage, and its partner runs the same way back. The states are
    // named by MainMenu's constants, which both sides must share.
    animator->AddState(SlideState(MainMenu::kToLevelSelect, AnimProperty::PositionX, 0, -1080));
    animator->AddState(SlideState(MainMenu::kFromLevelSelect, AnimProperty::PositionX, -1080, 0));
    animator->AddState(SlideState(MainMenu::kToTuning, AnimProperty::PositionY, 0, 1920));
    animator->AddState(SlideState(MainMenu::kFromTuning, AnimProperty::PositionY, 1920, 0));

    ui::MakeImage(*panel, "Logo", "ui_logo", ui::kTop, {0, -380}, {1000, 385});
    ui::MakeLabel(*panel, "Tagline", "Dodge the traffic. Survive the road.", 50, ui::kTop,
                  {0, -630}, {1000, 80}, ui::palette::kText, engine::FontFace::Text);

    // The mode display and its switch; hidden while only Normal is open.
    engine::Object* mode =
        ui::MakePanel(*panel, "ModeChangeObject", ui::kCentre, {0, 130}, {900, 300});
    menu->ModeChangeObject = mode;
    const GameMode& normal = GameModes::Get(GameModeId::Normal);
    menu->ModeName = ui::MakeLabel(*mode, "ModeName", "MODE: " + normal.Name, 64, ui::kTop,
                                   {0, -70}, {820, 90}, ui::palette::kGold)
                         ->GetComponent<engine::Label>();
    menu->ModeDescription =
        ui::MakeLabel(*mode, "ModeDescription", normal.Description, 40, ui::kTop, {0, -145},
                      {820, 70}, ui::palette::kText, engine::FontFace::Text)
            ->GetComponent<engine::Label>();
    ui::MakeButton(*mode, "ChangeGameModeButton", "CHANGE MODE", ui::ButtonColor::Orange,
                   ui::kBottom, {0, 70}, {460, 110}, 54)
        ->AddListener(menu, &MainMenu::ChangeGameMode);

    // The stars collected in the mode shown, under the play button.
    ui::MakeImage(*panel, "ModeStarsIcon", "ui_star", ui::kCentre, {-150, -320}, {70, 70});
    menu->ModeStars = ui::MakeLabel(*panel, "ModeStars", "", 56, ui::kCentre, {40, -318}, {320, 80},
                                    ui::palette::kGold)
                          ->GetComponent<engine::Label>();
    ui::MakeButton(*panel, "ContinueGameButton", "PLAY", ui::ButtonColor::Green, ui::kCentre,
                   {0, -150}, {640, 210}, 110, engine::ButtonRole::Primary)
        ->AddListener(menu, &MainMenu::ContinueGame);
    ui::MakeButton(*panel, "LevelSelectButton", "LEVELS", ui::ButtonColor::Blue, ui::kCentre,
                   {-225, -390}, {420, 160}, 70)
        ->AddListener(menu, &MainMenu::LevelSelect);
    ui::MakeButton(*panel, "CarTuningButton", "GARAGE", ui::ButtonColor::Purple, ui::kCentre,
                   {225, -390}, {420, 160}, 70)
        ->AddListener(menu, &MainMenu::CarTuning);

    // Round buttons along the foot, laid out in one centred row whatever their number.
    scene.mainPanelIcons = ui::MakeGroup(*panel, "MainPanelIcons");
    scene.mainPanelIcons->GetComponent<engine::UIRect>()->Place(ui::kBottom, {0, 190}, {1000, 160});
    auto* row = scene.mainPanelIcons->AddComponent<engine::GridLayout>();
    // Five icons take 5 x 150 + 4 x 40 = 910 of the row's 1000; a sixth would need 1100 and reach
    // past it.
    row->cellSize = {150, 157};
    row->spacing = {40, 0};
    AddMainPanelIcon(scene, "AboutButton", "icon_menu")->AddListener(menu, &MainMenu::AboutButton);
    AddMainPanelIcon(scene, "SettingsButton", "icon_settings")
        ->AddListener(menu, &MainMenu::SettingsButton);
    // Designers reach the level editor from the menu of development builds.
    if (engine::Platform::IsDevelopmentBuild())
        AddMainPanelIcon(scene, "LevelEditorButton", "icon_road")->AddListener([] {
            engine::LoadScene(kLevelEditorScene);
        });
}

}  // namespace vornix
