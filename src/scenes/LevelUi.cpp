// The interface of a level scene: the canvas "GUI" with the effects layer, the timer bar, the
// on-screen controls, the pause button and the pause menu with its screens and splash.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "core/BestRuns.h"
#include "core/ComfortOptions.h"
#include "core/GameModes.h"
#include "core/SettingsSystem.h"
#include "editor/LevelFile.h"
#include "engine/Assets.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Translation.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "profile/Achievements.h"
#include "profile/RunAchievements.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelScene.h"
#include "scenes/UiKit.h"
#include "traffic/EnemyTemplates.h"
#include "world/CrashImpact.h"
#include "world/DoubleRewardButton.h"
#include "world/EffectBadge.h"
#include "world/HudCounters.h"
#include "world/LevelStars.h"
#include "world/MoneyFloater.h"
#include "world/NearMissDetector.h"
#include "world/PanelStack.h"
#include "world/PauseMenu.h"
#include "world/PlayerControls.h"
#include "world/ProgressTimer.h"
#include "world/RewardCountUp.h"
#include "world/SceneCurtain.h"
#include "world/ScoreCountUp.h"
#include "world/ScreenFadeOut.h"
#include "world/ScreenGhost.h"
#include "world/ScreenIntro.h"
#include "world/SteeringPad.h"
#include "world/World.h"

namespace vornix {
namespace {

using engine::Vec2;
using ui::ButtonColor;

// Over the night overlay (60), so a crash in the dark lights up.
constexpr int kCrashBlastOrder = 62;

constexpr float kTimerBarLength = 980;

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The screen eases in whenever it is shown.
ScreenIntro* Intro(engine::Object& screen, float fromScale = 0.86f) {
    auto* intro = screen.AddComponent<ScreenIntro>();
    intro->FromScale = fromScale;
    return intro;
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

// A small pill of the HUD with one line of text; returns the label.
engine::Label* HudPill(engine::Object& hud, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& text, float fontSize, engine::Color color) {
    engine::Object* pill = ui::MakePanel(hud, name, anchor, position, size, "ui_pill");
    pill->GetComponent<engine::UIImage>()->raycastTarget = false;
    engine::Object* label = ui::MakeLabel(*pill, std::string(name) + "Text", text, fontSize,
                                          ui::kCentre, {0, 3}, {size.x - 20, size.y - 12}, color);
    label->GetComponent<engine::Label>()->wrap = false;
    return label->GetComponent<engine::Label>();
}

// The size at which `text`, as the player reads it, fits `width` on one line: a HUD text never
// wraps, and a longer language shrinks it instead.
float FitOneLine(const std::string& text, float size, float width) {
    const auto font = engine::Assets::GetFont(engine::FontFace::Title);
    if (!font) return size;
    const float shown = font->Measure(engine::Translation::Translate(text), size).x;
    return shown > width ? size * width / shown : size;
}

engine::Object* BuildHud(engine::Object& gui, const LevelDefinition& level,
                         PlayerControls& controls, PauseMenu& menu) {
    engine::Object* hud = ui::MakeGroup(gui, "Hud");
    // Under every HUD button: the rest of the screen steers by taps and swipes.
    ui::MakeGroup(*hud, "SteeringPad")->AddComponent<SteeringPad>()->Controls = &controls;
    // One size on every road, so that the controls sit under the same thumbs and the texts never
    // wrap; on the widest road the corners reach over the outer lanes' shoulders. Larger HUD text
    // grows every pill by the same scale.
    const float big = ComfortOptions::On(Comfort::BigHudText) ? ComfortOptions::kBigHudScale : 1;
    const float pill = 190 * big;
    constexpr float edge = 16;
    const float badgeHeight = 84 * big;
    const float hudFont = 42 * big;
    const std::string levelText = "LEVEL " + std::to_string(level.Number);
    engine::Label* badge =
        HudPill(*hud, "LevelBadge", ui::kTopLeft, {edge + pill / 2, -22 - badgeHeight / 2},
                {pill, badgeHeight}, levelText, FitOneLine(levelText, hudFont, pill - 24),
                ui::palette::kText);
    badge->wrap = false;
    const float secondsHalf = 52 * big;
    const float secondsY = -70 - (secondsHalf - 52);
    engine::Label* seconds = HudPill(
        *hud, "SecondsLeft", ui::kTop, {0, secondsY}, {200 * big, 2 * secondsHalf},
        std::to_string(static_cast<int>(std::ceil(level.LevelTime))), 78 * big, ui::palette::kText);
    engine::Label* money = HudPill(*hud, "MoneyCollected", ui::kTopLeft,
                                   {edge + pill / 2, -22 - badgeHeight - 16 - 40 * big},
                                   {pill, 80 * big}, "0$", hudFont, ui::palette::kGold);
    // Under the seconds, as wide as the longest score it may show.
    engine::Label* score =
        HudPill(*hud, "RunScore", ui::kTop, {0, secondsY - secondsHalf - 12 - 36 * big},
                {300 * big, 72 * big}, "SCORE 0", FitOneLine("SCORE 0000000", 40 * big, 280 * big),
                ui::palette::kText);

    // The bar hugs the right edge, outside the widest road. The icon starts at its bottom end
    // and climbs to the flag at its top end.
    engine::Object* timer =
        ui::MakeImage(*hud, "ProgressTimer", "ui_progress_track", ui::kRight, {-30, -60},
                      {36, kTimerBarLength}, engine::Color{1, 1, 1, 0.85f});
    ui::MakeImage(*timer, "Flag", "ui_progress_flag", ui::kTop, {0, 40}, {60, 60});
    ui::MakeImage(*timer, "PlayerIcon", "ui_progress_car", ui::kCentre, {0, -kTimerBarLength / 2},
                  {48, 76});
    timer->AddComponent<ProgressTimer>();
    // After the timer, so the numbers it reads are this frame's.
    auto* counters = ui::MakeGroup(*hud, "HudCounters")->AddComponent<HudCounters>();
    counters->SecondsLabel = seconds;
    counters->MoneyLabel = money;
    counters->ScoreLabel = score;

    constexpr float pause = 124;
    ui::MakeIconButton(*hud, "PauseButton", "icon_pause", ui::kTopRight, {-24 - pause / 2, -80},
                       pause)
        ->AddListener(&menu, &PauseMenu::PauseGame);
    // Low in the corners and see-through: they overlap only the shoulders and the stretch of
    // road behind the car. Left-handed, both sit side by side in the bottom left corner, under
    // the one thumb.
    const bool leftHanded = ComfortOptions::On(Comfort::LeftHanded);
    constexpr float arrow = 180;
    constexpr float arrowX = 16 + arrow / 2;
    const float rightX = leftHanded ? arrowX + arrow + 24 : -arrowX;
    for (auto [name, icon, anchor, x, action] :
         {std::tuple{"LeftButton", "icon_left", ui::kBottomLeft, arrowX, &PlayerControls::MoveLeft},
          std::tuple{"RightButton", "icon_right", leftHanded ? ui::kBottomLeft : ui::kBottomRight,
                     rightX, &PlayerControls::MoveRight}}) {
        engine::Button* button = ui::MakeIconButton(*hud, name, icon, anchor, {x, 118}, arrow);
        button->Owner().GetComponent<engine::UIImage>()->color = engine::Color{1, 1, 1, 0.78f};
        button->AddListener(&controls, action);
    }
    // The running effect under the seconds: its name and a bar that runs down.
    engine::Object* effect =
        ui::MakePanel(*hud, "EffectBadge", ui::kTop, {0, -180}, {300, 96}, "ui_pill");
    effect->GetComponent<engine::UIImage>()->raycastTarget = false;
    engine::Object* effectName = ui::MakeLabel(*effect, "EffectName", "", 40, ui::kTop, {0, -8},
                                               {280, 56}, ui::palette::kGold);
    effectName->GetComponent<engine::Label>()->wrap = false;
    ui::MakeImage(*effect, "EffectTrack", "", ui::kBottom, {0, 16}, {240, 12},
                  engine::Color{1, 1, 1, 0.25f})
        ->GetComponent<engine::UIImage>()
        ->raycastTarget = false;
    engine::Object* bar = ui::MakeImage(*effect, "EffectCountdown", "", ui::kBottom, {0, 16},
                                        {240, 12}, ui::palette::kGold);
    auto* fill = bar->GetComponent<engine::UIImage>();
    fill->raycastTarget = false;
    fill->type = engine::ImageType::Filled;
    effect->SetActive(false);
    auto* effectCue = ui::MakeGroup(*hud, "EffectBadgeCue")->AddComponent<EffectBadge>();
    effectCue->Badge = effect;
    effectCue->Name = effectName->GetComponent<engine::Label>();
    effectCue->Countdown = fill;

    // A coin's "+N$" flies from the coin into the money counter.
    engine::Object* floating = ui::MakeLabel(*hud, "MoneyFloat", "+0$", 64, ui::kBottomLeft, {0, 0},
                                             {320, 90}, ui::palette::kGold);
    floating->GetComponent<engine::Label>()->shadow = true;
    floating->GetComponent<engine::Label>()->wrap = false;
    floating->SetActive(false);
    auto* floater = ui::MakeGroup(*hud, "MoneyFloater")->AddComponent<MoneyFloater>();
    floater->Label = floating;
    floater->Target = money->Owner().Parent();

    // Over the road ahead of the car, out of the way of the counters.
    engine::Object* nearMiss = ui::MakeLabel(*hud, "NearMissFlash", "NEAR MISS", 88, ui::kCentre,
                                             {0, 260}, {700, 130}, ui::palette::kGold);
    nearMiss->GetComponent<engine::Label>()->shadow = true;
    nearMiss->GetComponent<engine::Label>()->wrap = false;
    nearMiss->SetActive(false);
    if (auto* detector = controls.Owner().GetComponent<NearMissDetector>())
        detector->Flash = nearMiss;
    return hud;
}

void BuildPauseScreen(engine::Object& overlay, PauseMenu& menu) {
    engine::Object* screen = ui::MakeGroup(overlay, "PauseScreen");
    engine::Object* panel = ScreenPanel(*screen, {860, 960}, "PAUSED", "Title");
    ui::MakeButton(*panel, "ResumeButton", "RESUME", ButtonColor::Green, ui::kTop, {0, -330},
                   {620, 170}, 76, engine::ButtonRole::Primary)
        ->AddListener(&menu, &PauseMenu::ResumeGame);
    ui::MakeButton(*panel, "RestartButton", "RESTART", ButtonColor::Orange, ui::kTop, {0, -530},
                   {620, 170}, 76)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kTop, {0, -730},
                   {620, 170}, 76)
        ->AddListener(&menu, &PauseMenu::BackToMenu);
    Intro(*screen);
    screen->SetActive(false);
    menu.PauseMenuUi = screen;
}

void BuildGameOverScreen(engine::Object& overlay, PauseMenu& menu) {
    // High on the screen, so the crash below stays in sight.
    engine::Object* screen = ui::MakeGroup(overlay, "GameOver");
    engine::Object* panel = ui::MakePanel(*screen, "Panel", ui::kCentre, {0, 440}, {860, 520});
    engine::Object* header =
        ui::MakePanel(*panel, "HeaderRibbon", ui::kTop, {0, 40}, {720, 180}, "ui_header");
    header->GetComponent<engine::UIImage>()->raycastTarget = false;
    ui::MakeLabel(*header, "Title", "CRASHED!", 96, ui::kCentre, {0, 8}, {660, 150});
    ui::MakeLabel(*panel, "Message", "The traffic got you. Try again!", 50, ui::kTop, {0, -190},
                  {760, 80}, ui::palette::kText, engine::FontFace::Text);
    ui::MakeButton(*panel, "RestartButton", "RETRY", ButtonColor::Orange, ui::kBottom, {-195, 120},
                   {360, 160}, 70, engine::ButtonRole::Primary)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kBottom, {195, 120},
                   {360, 160}, 70)
        ->AddListener(&menu, &PauseMenu::BackToMenu);
    // The one-time shield offer: pays 500$, then replays with the bubble up. A direct child of
    // the screen, where the pause menu looks for it; it hangs under the panel when offered, so
    // the panel has no hole without it.
    engine::Button* buy = ui::MakeButton(*screen, "BuyShieldAndRestart", "SHIELD 500$ + RETRY",
                                         ButtonColor::Yellow, ui::kCentre, {0, 70}, {720, 160}, 62);
    buy->AddListener(&menu, &PauseMenu::BuyShieldAndRestart);
    buy->AddListener(&menu, &PauseMenu::Restart);
    buy->Owner().SetActive(false);
    menu.BuyShieldButton = &buy->Owner();
    Intro(*screen);
    screen->SetActive(false);
    menu.GameOverMenuUi = screen;
}

void BuildLevelCompletedScreen(engine::Object& overlay, PauseMenu& menu,
                               const LevelDefinition& level) {
    // Named so that "PauseOverlay/LevelCompleted/Header/LevelText" reaches the header.
    engine::Object* screen = ui::MakeGroup(overlay, "LevelCompleted");
    // The panel grows down from under the header to fit the rows that are shown.
    engine::Object* panel = ui::MakePanel(*screen, "Panel", ui::kCentre, {0, 560}, {900, 900});
    panel->GetComponent<engine::UIRect>()->pivot = {0.5f, 1};
    engine::Object* header =
        ui::MakePanel(*screen, "Header", ui::kCentre, {0, 600}, {760, 190}, "ui_header");
    header->GetComponent<engine::UIImage>()->raycastTarget = false;
    ui::MakeLabel(*header, "LevelText", "LEVEL " + std::to_string(level.Number), 100, ui::kCentre,
                  {0, 8}, {700, 160});
    engine::Object* completed = ui::MakeLabel(*panel, "Completed", "COMPLETED!", 120, ui::kTop,
                                              {0, 0}, {820, 140}, ui::palette::kGold);

    // The run's score counts up; the stars earned light up beside "NEW BEST" when it is one.
    engine::Object* result = ui::MakeGroup(*panel, "RunResult");
    result->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, 0}, {820, 250});
    ui::MakeLabel(*result, "ScoreText", ScoreCountUp::TextOf(0), 84, ui::kTop, {0, 0}, {820, 96})
        ->AddComponent<ScoreCountUp>();
    engine::Object* stars = ui::MakeGroup(*result, "Stars");
    stars->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, -120}, {820, 120});
    for (int i = 0; i < LevelStars::kStarCount; ++i)
        ui::MakeImage(*stars, "Star" + std::to_string(i + 1), "ui_star_empty", ui::kTop,
                      {static_cast<float>(i - 1) * 130 - 120, -60}, {110, 110});
    engine::Object* best = ui::MakeLabel(*stars, "NewBest", "NEW BEST", 64, ui::kTop, {250, -60},
                                         {260, 76}, ui::palette::kGold);
    best->SetActive(false);
    menu.RunResultObj = result;
    engine::Object* starBonus =
        ui::MakeLabel(*panel, "StarBonus", "", 64, ui::kTop, {0, 0}, {760, 76}, ui::palette::kGold);
    starBonus->SetActive(false);
    menu.StarBonusObj = starBonus;

    // The reward line with the video button under it; the line counts up to what is paid.
    engine::Object* reward = ui::MakeGroup(*panel, "MoneyReward");
    reward->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, 0}, {760, 260});
    // The pause menu writes the amount into "MoneyRewardText"; the player reads the count-up.
    engine::Object* shown = ui::MakeLabel(*reward, "MoneyRewardShown", "+0$", 84, ui::kTop,
                                          {0, -45}, {760, 90}, ui::palette::kGold);
    engine::Object* rewardText = ui::MakeLabel(*reward, "MoneyRewardText", "+0$", 84, ui::kTop,
                                               {0, -45}, {760, 90}, engine::Color{1, 1, 1, 0});
    rewardText->GetComponent<engine::Label>()->shadow = false;
    rewardText->AddComponent<RewardCountUp>()->Display = shown->GetComponent<engine::Label>();
    engine::Button* twice =
        ui::MakeButton(*reward, "MakeItDoubleButton", "x2  WATCH A VIDEO", ButtonColor::Purple,
                       ui::kTop, {0, -185}, {640, 150}, 60);
    auto* doubler = twice->Owner().AddComponent<DoubleRewardButton>();
    doubler->doubleRewardButton = twice;
    twice->AddListener(doubler, &DoubleRewardButton::ShowRewardedVideo);
    menu.MoneyRewardObj = reward;

    // Shown when level 30 finishes a mode; the last mode's message is the pause menu's own.
    const GameModeId mode = SettingsSystem::Instance().GameMode;
    const std::string finished = "You have finished " + ShownName(GameModes::Get(mode)) + "! " +
                                 ShownName(GameModes::Get(PauseMenu::GetNextGameMode(mode))) +
                                 " is open now: faster traffic, more money.";
    engine::Object* congratulations =
        ui::MakeLabel(*panel, "Congratulations", finished, 46, ui::kTop, {0, 0}, {800, 220},
                      ui::palette::kText, engine::FontFace::Text);
    congratulations->SetActive(false);
    menu.CongratulationsObj = congratulations;

    // The milestones this run reached, told where they were earned.
    engine::Object* earned = ui::MakeLabel(*panel, "AchievementsEarned", "", 46, ui::kTop, {0, 0},
                                           {800, 130}, ui::palette::kGold, engine::FontFace::Text);
    earned->SetActive(false);
    auto* told = screen->AddComponent<RunAchievements>();
    engine::ContentCheck check;  // a bad list is the menu's to report
    told->List = LoadAchievements(check);
    told->Text = earned->GetComponent<engine::Label>();

    // "Continue" holds the way on; after the last level of a mode it is hidden.
    engine::Object* onward = ui::MakeGroup(*panel, "Continue");
    onward->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, 0}, {640, 170});
    engine::Button* next =
        ui::MakeButton(*onward, "NextLevelButton", "NEXT LEVEL", ButtonColor::Green, ui::kCentre,
                       {0, 0}, {640, 170}, 80, engine::ButtonRole::Primary);
    next->AddListener(&menu, &PauseMenu::NextLevel);
    ui::MakeButton(*panel, "RestartButton", "RETRY", ButtonColor::Orange, ui::kBottom, {-200, 110},
                   {370, 150}, 66)
        ->AddListener(&menu, &PauseMenu::Restart);
    ui::MakeButton(*panel, "BackToMenuButton", "MENU", ButtonColor::Blue, ui::kBottom, {200, 110},
                   {370, 150}, 66)
        ->AddListener(&menu, &PauseMenu::BackToMenu);

    auto* stack = panel->AddComponent<PanelStack>();
    stack->Rows = {completed, result, starBonus, reward, congratulations, earned, onward};
    stack->Top = 150;
    stack->Gap = 40;
    stack->Bottom = 240;
    stack->Arrange();
    Intro(*screen);
    screen->SetActive(false);
    menu.LevelCompletedMenuUi = screen;
}

// The line under the level number names the mode; the faster modes add their rule below it.
std::string ModeLine(const GameMode& mode) {
    return Upper(ShownName(mode)) + " MODE";
}

std::string LaneHint() {
    if (engine::Platform::IsKeyboardPlatform() && !engine::Platform::HasTouchScreen())
        return "Press the arrow keys to change lanes";
    return "Tap the arrows to change lanes";
}

void BuildSplash(engine::Object& parent, PauseMenu& menu, World& world,
                 const LevelDefinition& level) {
    // Everything sits above the car, except the hint, which sits near the arrows it names.
    engine::Object* splash = ui::MakeFill(parent, "SplashScreen", ui::palette::kDim);
    engine::Object* name =
        ui::MakeLabel(*splash, "LevelName", "LEVEL " + std::to_string(level.Number), 200,
                      ui::kCentre, {0, 560}, {1000, 240});
    const GameMode& mode = GameModes::Get(SettingsSystem::Instance().GameMode);
    ui::MakeLabel(*splash, "Mode", ModeLine(mode), 60, ui::kCentre, {0, 410}, {1000, 80},
                  ui::palette::kGold);
    if (mode.TimeMultiplier != 1.0f)
        ui::MakeLabel(*splash, "ModeRule", mode.Description, 40, ui::kCentre, {0, 350}, {1000, 60},
                      ui::palette::kGold, engine::FontFace::Text);
    ui::MakeLabel(
        *splash, "Goal",
        "Survive " + std::to_string(static_cast<int>(level.LevelTime)) + " seconds of traffic", 52,
        ui::kCentre, {0, 270}, {1000, 70}, ui::palette::kText, engine::FontFace::Text);
    engine::Button* start =
        ui::MakeButton(*splash, "StartButton", "START", ButtonColor::Green, ui::kCentre, {0, 80},
                       {600, 200}, 96, engine::ButtonRole::Primary);
    start->AddListener(&world, &World::StartButton);
    ui::MakeLabel(*splash, "Hint", LaneHint(), 44, ui::kBottom, {0, 330}, {1000, 70},
                  ui::palette::kText, engine::FontFace::Text);
    // The three stars to chase, each lit when it was earned before in this mode.
    const LevelStars stars = world.Stars();
    const uint8_t earned =
        BestRuns::Instance().Of(SettingsSystem::Instance().GameMode, level.Number).Stars;
    engine::Object* targets = ui::MakeGroup(*splash, "StarTargets");
    const std::string lines[] = {stars.FinishText(), stars.ScoreText(), stars.ThirdText()};
    for (int i = 0; i < LevelStars::kStarCount; ++i) {
        const float row = -70 - 64 * static_cast<float>(i);
        const bool lit = (earned & (1u << i)) != 0;
        ui::MakeImage(*targets, "Star" + std::to_string(i + 1), lit ? "ui_star" : "ui_star_empty",
                      ui::kCentre, {-250, row}, {54, 54});
        ui::MakeLabel(*targets, "Target" + std::to_string(i + 1), lines[i], 44, ui::kCentre,
                      {40, row}, {520, 60}, ui::palette::kText, engine::FontFace::Text)
            ->GetComponent<engine::Label>()
            ->alignment = engine::TextAlign::MiddleLeft;
    }
    // What this level is the first to send, each with its picture and what to do about it.
    float y = -330;
    for (const LevelKind& kind : NewLevelKinds(level.Number)) {
        engine::Object* item = ui::MakeGroup(*splash, "New" + std::string(kind.Name));
        const std::string title = "NEW: " + std::string(kind.Name);
        // The icon sits just left of the centred title, about half a letter per character of
        // the title as the player reads it.
        const std::string shown = engine::Translation::Translate(title);
        const auto letters =
            std::count_if(shown.begin(), shown.end(), [](char c) { return (c & 0xC0) != 0x80; });
        const float left = -20.0f * static_cast<float>(letters) - 60;
        ui::MakeImage(*item, "Icon", kind.Sprite, ui::kCentre, {left, y}, {100, 100});
        ui::MakeLabel(*item, "Name", title, 72, ui::kCentre, {30, y}, {800, 90},
                      ui::palette::kGold);
        ui::MakeLabel(*item, "Hint", std::string(kind.Hint), 40, ui::kCentre, {0, y - 75},
                      {1000, 60}, ui::palette::kText, engine::FontFace::Text);
        y -= 190;
    }
    Intro(*name, 0.6f);
    Intro(start->Owner(), 0.7f)->Fade = false;
    // Comes in as it always did (its parts ease in); the intro is there for the exit.
    ScreenIntro* whole = Intro(*splash, 1);
    whole->Overshoot = false;
    whole->Fade = false;
    // Shown by the world's start step in the same frame, before anything is drawn.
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

    // The crash: a flash over the picture and a fireball over the cars (and the night).
    engine::Object* flash = ui::MakeFill(*effects, "CrashFlash", engine::Color::White());
    flash->GetComponent<engine::UIImage>()->raycastTarget = false;
    flash->SetActive(false);
    engine::Object* impact = e.CreateObject("CrashImpact");
    engine::Object* blast = e.CreateObject("CrashBlast", impact);
    blast->AddComponent<engine::SpriteRenderer>()->sortingOrder = kCrashBlastOrder;
    blast->SetActive(false);
    auto* crash = impact->AddComponent<CrashImpact>();
    crash->Flash = flash;
    crash->Blast = blast;

    engine::Object* menuObject = ui::MakeGroup(*gui, "PauseMenu");
    auto* menu = menuObject->AddComponent<PauseMenu>();
    BuildHud(*gui, level, controls, *menu);
    // The menu draws over the HUD: move it after it.
    menuObject->SetSiblingIndex(gui->ChildCount() - 1);

    // Under the menu: the dim of a screen just closed fades out over the game going on.
    engine::Object* fading = ui::MakeFill(*gui, "ClosedScreenFade", ui::palette::kDim);
    fading->GetComponent<engine::UIImage>()->raycastTarget = false;
    fading->SetSiblingIndex(menuObject->SiblingIndex());
    auto* fadeOut = fading->AddComponent<ScreenFadeOut>();
    fading->SetActive(false);

    // Over that fade, still under the menu: closed screens ease out here.
    engine::Object* ghosts = ui::MakeGroup(*gui, "ClosedScreens");
    ghosts->SetSiblingIndex(menuObject->SiblingIndex());
    auto* ghost = ghosts->AddComponent<ScreenGhost>();

    engine::Object* overlay = ui::MakeFill(*menuObject, "PauseOverlay", ui::palette::kDim);
    ScreenIntro* overlayIntro = Intro(*overlay, 1);
    overlayIntro->Overshoot = false;
    overlayIntro->FadeOut = fadeOut;
    overlay->SetActive(false);
    menu->PauseOverlay = overlay;
    BuildLevelCompletedScreen(*overlay, *menu, level);
    BuildPauseScreen(*overlay, *menu);
    BuildGameOverScreen(*overlay, *menu);
    BuildSplash(*menuObject, *menu, world, level);
    for (const engine::Handle<engine::Object>& screen :
         {menu->PauseMenuUi, menu->GameOverMenuUi, menu->LevelCompletedMenuUi, menu->SplashScreen})
        screen->GetComponent<ScreenIntro>()->Ghost = ghost;

    // Over everything, and out of the way of every tap.
    engine::Object* curtain = ui::MakeFill(*gui, "SceneCurtain", engine::Color{0, 0, 0, 1});
    curtain->GetComponent<engine::UIImage>()->raycastTarget = false;
    curtain->AddComponent<SceneCurtain>();
}

}  // namespace vornix
