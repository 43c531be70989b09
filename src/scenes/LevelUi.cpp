// The interface of a level scene: the canvas "GUI" with the effects layer, the timer bar, the
// on-screen controls, the pause button and the pause menu with its screens and splash.
#include <string>

#include "ads/DoubleRewardButton.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelParts.h"
#include "scenes/UiKit.h"
#include "world/GameModes.h"
#include "world/PauseMenu.h"
#include "world/PlayerControls.h"
#include "world/ProgressTimer.h"
#include "world/SettingsSystem.h"
#include "world/World.h"

namespace vornix {
namespace {

using engine::Vec2;
using ui::ButtonColor;

constexpr float kTimerBarLength = 980;

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A centred panel with a header ribbon carrying `title` (its label is "Header/<titleName>").
engine::Object* ScreenPanel(engine::Object& screen, Vec2 size, const std::string& title,
                            const char* titleName) {
    engine::Object* panel = ui::MakePanel(screen, "Panel", ui::kCentre, {0, 20}, size);
    engine::Object* header =
        ui::MakePanel(*panel, "HeaderRibbon", ui::kTop, {0, 40}, {size.x - 140, 180}, "ui_header");
    header->GetComponent<engine::UIImage>()->raycastTarget = false;
    ui::MakeLabel(*header, titleName, title, 96, ui::kCentre, {0, 8}, {size.x - 200, 150});
    return panel;
}

engine::Object* BuildHud(engine::Object& gui, const LevelDefinition& level, World& world,
                         PlayerControls& controls, PauseMenu& menu) {
    engine::Object* hud = ui::MakeGroup(gui, "Hud");

    engine::Object* badge =
        ui::MakePanel(*hud, "LevelBadge", ui::kTopLeft, {180, -90}, {300, 110}, "ui_pill");
    badge->GetComponent<engine::UIImage>()->raycastTarget = false;
    ui::MakeLabel(*badge, "LevelBadgeText", "LEVEL " + std::to_string(level.Number), 60,
                  ui::kCentre, {0, 4}, {280, 90});

    // The bar: the icon starts at its bottom end and climbs to the flag at its top end.
    engine::Object* timer =
        ui::MakeImage(*hud, "ProgressTimer", "ui_progress_track", ui::kRight, {-78, -40},
                      {56, kTimerBarLength}, engine::Color{1, 1, 1, 0.9f});
    ui::MakeImage(*timer, "Flag", "ui_progress_flag", ui::kTop, {0, 46}, {80, 80});
    engine::Object* icon = ui::MakeImage(*timer, "PlayerIcon", "ui_progress_car", ui::kCentre,
                                         {0, -kTimerBarLength / 2}, {72, 112});
    (void)icon;
    timer->AddComponent<ProgressTimer>();

    ui::MakeIconButton(*hud, "PauseButton", "icon_pause", ui::kTopRight, {-100, -100}, 150)
        ->AddListener(&menu, &PauseMenu::PauseGame);
    ui::MakeIconButton(*hud, "LeftButton", "icon_left", ui::kBottomLeft, {160, 170}, 230)
        ->AddListener(&controls, &PlayerControls::MoveLeft);
    ui::MakeIconButton(*hud, "RightButton", "icon_right", ui::kBottomRight, {-160, 170}, 230)
        ->AddListener(&controls, &PlayerControls::MoveRight);
    (void)world;
    return hud;
}

void BuildPauseScreen(engine::Object& overlay, PauseMenu& menu) {
    engine::Object* screen = ui::MakeGroup(overlay, "PauseScreen");
    engine::Object* panel = ScreenPanel(*screen, {860, 960}, "PAUSED", "Title");
    ui::MakeButton(*panel, "ResumeButton", "RESUME", ButtonColor::Green, ui::kTop, {0, -330},
                   {620, 170}, 76)
        ->AddListener(&menu, &PauseMenu::ResumeGame);
    ui::MakeButton(*panel, "RestartButton", "RESTART", ButtonColor::Orange, ui::kTop, {0, -530},
                   {620, 170}, 76)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kTop, {0, -730},
                   {620, 170}, 76)
        ->AddListener(&menu, &PauseMenu::BackToMenu);
    screen->SetActive(false);
    menu.PauseMenuUi = screen;
}

void BuildGameOverScreen(engine::Object& overlay, PauseMenu& menu) {
    engine::Object* screen = ui::MakeGroup(overlay, "GameOver");
    engine::Object* panel = ScreenPanel(*screen, {880, 1040}, "CRASHED!", "Title");
    ui::MakeLabel(*panel, "Message", "The traffic got you. Try again!", 50, ui::kTop, {0, -220},
                  {760, 90}, ui::palette::kText, engine::FontFace::Text);
    // The one-time shield offer: pays 500$, then replays with the bubble up. A direct child of
    // the screen, where the pause menu looks for it.
    engine::Button* buy =
        ui::MakeButton(*screen, "BuyShieldAndRestart", "SHIELD 500$ + RETRY", ButtonColor::Yellow,
                       ui::kCentre, {0, 140}, {720, 170}, 64);
    buy->AddListener(&menu, &PauseMenu::BuyShieldAndRestart);
    buy->AddListener(&menu, &PauseMenu::Restart);
    buy->Owner().SetActive(false);
    menu.BuyShieldButton = &buy->Owner();
    ui::MakeButton(*panel, "RestartButton", "RETRY", ButtonColor::Orange, ui::kBottom, {-195, 250},
                   {360, 160}, 70)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kBottom, {195, 250},
                   {360, 160}, 70)
        ->AddListener(&menu, &PauseMenu::BackToMenu);
    screen->SetActive(false);
    menu.GameOverMenuUi = screen;
}

void BuildLevelCompletedScreen(engine::Object& overlay, PauseMenu& menu,
                               const LevelDefinition& level) {
    // Named so that "PauseOverlay/LevelCompleted/Header/LevelText" reaches the header.
    engine::Object* screen = ui::MakeGroup(overlay, "LevelCompleted");
    engine::Object* header =
        ui::MakePanel(*screen, "Header", ui::kCentre, {0, 620}, {760, 190}, "ui_header");
    header->GetComponent<engine::UIImage>()->raycastTarget = false;
    ui::MakeLabel(*header, "LevelText", "LEVEL " + std::to_string(level.Number), 100, ui::kCentre,
                  {0, 8}, {700, 160});
    engine::Object* panel = ui::MakePanel(*screen, "Panel", ui::kCentre, {0, -30}, {900, 1140});
    ui::MakeLabel(*panel, "Completed", "COMPLETED!", 120, ui::kTop, {0, -150}, {820, 150},
                  ui::palette::kGold);

    engine::Object* reward = ui::MakeGroup(*panel, "MoneyReward");
    reward->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, -320}, {760, 68});
    ui::MakeLabel(*reward, "MoneyRewardText", "+0$", 64, ui::kCentre, {0, 0}, {760, 68},
                  ui::palette::kGold);
    engine::Button* twice =
        ui::MakeButton(*reward, "MakeItDoubleButton", "x2  WATCH A VIDEO", ButtonColor::Purple,
                       ui::kCentre, {0, -150}, {640, 150}, 60);
    auto* doubler = twice->Owner().AddComponent<DoubleRewardButton>();
    doubler->doubleRewardButton = twice;
    twice->AddListener(doubler, &DoubleRewardButton::ShowRewardedVideo);
    menu.MoneyRewardObj = reward;

    // Shown when level 30 finishes a mode; the last mode's message is the pause menu's own.
    const GameModeId mode = SettingsSystem::Instance().GameMode;
    const std::string finished = "You have finished " + GameModes::Get(mode).Name + "! " +
                                 GameModes::Get(PauseMenu::GetNextGameMode(mode)).Name +
                                 " is open now: faster traffic, more money.";
    engine::Object* congratulations =
        ui::MakeLabel(*panel, "Congratulations", finished, 46, ui::kTop, {0, -640}, {800, 220},
                      ui::palette::kText, engine::FontFace::Text);
    congratulations->SetActive(false);
    menu.CongratulationsObj = congratulations;

    // "Continue" holds the way on; after the last level of a mode it is hidden.
    engine::Object* onward = ui::MakeGroup(*panel, "Continue");
    onward->GetComponent<engine::UIRect>()->Place(ui::kBottom, {0, 300}, {640, 170});
    engine::Button* next = ui::MakeButton(*onward, "NextLevelButton", "NEXT LEVEL",
                                          ButtonColor::Green, ui::kCentre, {0, 0}, {640, 170}, 80);
    next->AddListener(&menu, &PauseMenu::NextLevel);
    ui::MakeButton(*panel, "RestartButton", "RETRY", ButtonColor::Orange, ui::kBottom, {-200, 110},
                   {370, 150}, 66)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kBottom, {200, 110},
                   {370, 150}, 66)
        ->AddListener(&menu, &PauseMenu::BackToMenu);
    screen->SetActive(false);
    menu.LevelCompletedMenuUi = screen;
}

void BuildSplash(engine::Object& parent, PauseMenu& menu, World& world,
                 const LevelDefinition& level) {
    engine::Object* splash = ui::MakeFill(parent, "SplashScreen", ui::palette::kDim);
    ui::MakeLabel(*splash, "LevelName", "LEVEL " + std::to_string(level.Number), 200, ui::kCentre,
                  {0, 330}, {1000, 240});
    const GameMode& mode = GameModes::Get(SettingsSystem::Instance().GameMode);
    ui::MakeLabel(*splash, "Mode", Upper(mode.Name) + "   " + Upper(mode.Description), 48,
                  ui::kCentre, {0, 170}, {1000, 70}, ui::palette::kGold);
    ui::MakeLabel(
        *splash, "Goal",
        "Survive " + std::to_string(static_cast<int>(level.LevelTime)) + " seconds of traffic", 52,
        ui::kCentre, {0, 80}, {1000, 70}, ui::palette::kText, engine::FontFace::Text);
    ui::MakeButton(*splash, "StartButton", "START", ButtonColor::Green, ui::kCentre, {0, -200},
                   {600, 200}, 96)
        ->AddListener(&world, &World::StartButton);
    ui::MakeLabel(*splash, "Hint", "Tap the arrows to change lanes", 44, ui::kCentre, {0, -400},
                  {1000, 70}, ui::palette::kText, engine::FontFace::Text);
    splash->SetActive(false);
    menu.SplashScreen = splash;
}

}  // namespace

void BuildLevelUi(engine::Engine& e, const LevelDefinition& level, World& world,
                  PlayerControls& controls) {
    engine::Object* gui = ui::MakeCanvas(e, "GUI", 0);
    engine::Object* effects = ui::MakeGroup(*gui, "Effects");
    engine::Object* timeshift =
        ui::MakeFill(*effects, "TimeshiftOverlay", engine::Color::White(), "timeshift_overlay");
    timeshift->GetComponent<engine::UIImage>()->raycastTarget = false;
    timeshift->SetActive(false);

    engine::Object* menuObject = ui::MakeGroup(*gui, "PauseMenu");
    auto* menu = menuObject->AddComponent<PauseMenu>();
    BuildHud(*gui, level, world, controls, *menu);
    // The menu draws over the HUD: move it after it.
    menuObject->SetSiblingIndex(gui->ChildCount() - 1);

    engine::Object* overlay = ui::MakeFill(*menuObject, "PauseOverlay", ui::palette::kDim);
    overlay->SetActive(false);
    menu->PauseOverlay = overlay;
    BuildLevelCompletedScreen(*overlay, *menu, level);
    BuildPauseScreen(*overlay, *menu);
    BuildGameOverScreen(*overlay, *menu);
    BuildSplash(*menuObject, *menu, world, level);
}

}  // namespace vornix
