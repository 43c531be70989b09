// The daily reward window: a cell per day, CLAIM while a prize is due, otherwise the time until
// the next one and CLOSE; claimed days keep a tick, and a line says which day comes next.
#include "core/ClipNames.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/MenuSound.h"
#include "profile/DailyRewardUI.h"
#include "profile/DailyRewards.h"
#include "profile/DailyRewardsInterface.h"
#include "profile/GainFloater.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

// Used by the cell template and by the grid, so a cell's own rectangle and its slot stay the same
// size.
constexpr engine::Vec2 kCellSize{200, 250};

// Builds one day's cell and hands its parts to the DailyRewardUI on the same object. Day and
// reward texts start empty; the coin is just the picture a cell begins with.
engine::Object* CellTemplate(engine::Engine& e) {
    engine::Object* cell = e.CreateTemplate("DailyReward");
    cell->AddComponent<engine::UIRect>()->Place(ui::kTop, {0, 0}, kCellSize);
    auto* ui = cell->AddComponent<DailyRewardUI>();
    ui->showRewardName = true;
    ui->colorClaim = engine::Color::White();
    ui->colorUnclaimed = {0.55f, 0.58f, 0.68f, 1};
    ui->imageRewardBackground =
        ui::MakeFill(*cell, "Background", engine::Color::White(), "ui_day_cell")
            ->GetComponent<engine::UIImage>();
    ui->textDay = ui::MakeLabel(*cell, "Day", "", 40, ui::kTop, {0, -36}, {190, 56})
                      ->GetComponent<engine::Label>();
    ui->imageReward = ui::MakeImage(*cell, "Picture", "icon_coin", ui::kCentre, {0, 4}, {80, 84})
                          ->GetComponent<engine::UIImage>();
    ui->textReward = ui::MakeLabel(*cell, "Reward", "", 42, ui::kBottom, {0, 34}, {190, 56},
                                   ui::palette::kTextDark)
                         ->GetComponent<engine::Label>();
    ui->textReward->shadow = false;  // dark on the light cell
    engine::Object* tick =
        ui::MakeImage(*cell, "ClaimedTick", "icon_check", ui::kTopRight, {-34, -34}, {64, 66});
    tick->SetActive(false);
    // The field takes the whole object, unlike the picture and background fields, which take the
    // UIImage. The tick starts inactive, so a cell shows none until it is switched on.
    ui->imageClaimed = tick;
    return cell;
}

}  // namespace

// Loads the rewards and reports problems through the check. When the check is not clean no keeper
// is created, so the caller has to look at the check before it counts on one.
void BuildDailyRewardsKeeper(engine::Engine& e, engine::ContentCheck& check) {
    auto rewards = LoadDailyRewards(check);
    if (!check.Ok()) return;
    e.CreateObject("DailyRewardsKeeper")->AddComponent<DailyRewards>()->rewards =
        std::move(rewards);
}

// Gives back two things: the component as the result and the hidden window through the window
// argument, which is written without a test and so must not be null. The countdown label belongs
// to the caller and is only passed on.
DailyRewardsInterface* BuildDailyRewardsScreen(engine::Object& overlays, engine::Label* miniBar,
                                               engine::Object** window) {
    engine::Engine& e = *overlays.GetEngine();
    // Runs while the window is closed, too: it keeps the top bar's countdown.
    engine::Object* holder = ui::MakeGroup(overlays, "DailyRewards");
    *window = ui::MakeFill(*holder, "DailyRewardsPanel", ui::palette::kDim);
    engine::Object* panel = ui::MakePanel(**window, "Panel", ui::kCentre, {0, -40}, {980, 1180});
    ui::MakeImage(*panel, "Calendar", "icon_calendar", ui::kTop, {-320, -100}, {110, 116});
    ui::MakeLabel(*panel, "Title", "DAILY REWARDS", 80, ui::kTop, {50, -100}, {720, 110},
                  ui::palette::kGold);

    // Sits on the holder, not on the window: the close listeners deactivate the window alone, so
    // this component's object stays active.
    auto* screen = holder->AddComponent<DailyRewardsInterface>();
    // Both close listeners copy this handle. Capturing the window argument instead would leave
    // them with a pointer into the caller's storage, which may be gone by the time a button is
    // pressed.
    const engine::Handle<engine::Object> closeWindow(*window);
    engine::Button* closeIcon = ui::MakeIconButton(*panel, "buttonCloseWindow", "icon_close",
                                                   ui::kTopRight, {-70, -70}, 110);
    closeIcon->AddListener([closeWindow] {
        PlayMenuSound(ClipNames::BUTTON_SOUND);
        if (engine::Object* w = closeWindow.Get()) w->SetActive(false);
    });
    screen->buttonCloseWindow = closeIcon;

    engine::Object* cells = ui::MakeGroup(*panel, "DailyRewardsGroup");
    cells->GetComponent<engine::UIRect>()->Place(ui::kTop, {0, -460}, {940, 540});
    auto* grid = cells->AddComponent<engine::GridLayout>();
    // Four columns take 4 * 200 + 3 * 24 = 872 of the group's 940 units, and two rows take 2 * 250
    // + 30 = 530 of its 540. A third row would not fit.
    grid->columns = 4;
    grid->cellSize = kCellSize;
    grid->spacing = {24, 30};
    screen->dailyRewardsGroup = grid;
    screen->dailyRewardPrefab = CellTemplate(e);

    auto* due = ui::MakeLabel(*panel, "TextTimeDue", "", 50, ui::kBottom, {0, 330}, {880, 130},
                              ui::palette::kText, engine::FontFace::Text)
                    ->GetComponent<engine::Label>();
    screen->textTimeDue = due;
    screen->textNextDay = ui::MakeLabel(*panel, "NextDayText", "", 42, ui::kBottom, {0, 418},
                                        {880, 56}, ui::palette::kGold)
                              ->GetComponent<engine::Label>();
    // CLAIM and CLOSE have the same place and size, so one of them at a time should be visible.
    // The choice is not made here: the interface component receives both buttons.
    screen->buttonClaim = ui::MakeButton(*panel, "buttonClaim", "CLAIM", ui::ButtonColor::Green,
                                         ui::kBottom, {0, 150}, {520, 150}, 70);
    engine::Button* close = ui::MakeButton(*panel, "buttonClose", "CLOSE", ui::ButtonColor::Blue,
                                           ui::kBottom, {0, 150}, {520, 150}, 70);
    close->AddListener([closeWindow] {
        PlayMenuSound(ClipNames::BUTTON_SOUND);
        if (engine::Object* w = closeWindow.Get()) w->SetActive(false);
    });
    screen->buttonClose = close;
    screen->MiniBarTimeValue = miniBar;
    // Uses the place of the two buttons as well, and stays hidden until a gain is shown.
    engine::Object* gain = ui::MakeLabel(*panel, "GainText", "", 90, ui::kBottom, {0, 150},
                                         {600, 120}, ui::palette::kGold);
    screen->gain = gain->AddComponent<GainFloater>();
    gain->SetActive(false);
    (*window)->SetActive(false);
    return screen;
}

}  // namespace vornix
