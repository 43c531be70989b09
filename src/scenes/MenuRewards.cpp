// The menu's achievements and daily reward windows, their buttons on the main panel, and the
// daily pill in the top bar with the short countdown.
#include "core/ClipNames.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/MenuSound.h"
#include "scenes/MenuParts.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiKit.h"

namespace vornix {
namespace {

void ShowOnClick(engine::Button& button, engine::Object& window) {
    button.AddListener([shown = engine::Handle<engine::Object>(&window)] {
        PlayMenuSound(ClipNames::BUTTON_SOUND);
        if (engine::Object* w = shown.Get()) w->SetActive(true);
    });
}

}  // namespace

void BuildRewardScreens(MenuScene& scene, std::vector<Achievement> achievements) {
    // The daily pill sits at the top bar's left, across from the money.
    engine::Object* bar = scene.topBar->FindChild("TopBar");
    engine::Object* pill = ui::MakePanel(bar ? *bar : *scene.topBar, "DailyPill", {0, 0.5f},
                                         {200, 4}, {340, 110}, "ui_pill");
    ui::MakeImage(*pill, "Calendar", "icon_calendar", {0, 0.5f}, {55, 0}, {80, 84});
    auto* countdown = ui::MakeLabel(*pill, "DailyTimeText", "", 56, ui::kCentre, {30, 4}, {230, 90},
                                    ui::palette::kGold)
                          ->GetComponent<engine::Label>();
    auto* pillButton = pill->AddComponent<engine::Button>();

    engine::Object* daily = nullptr;
    BuildDailyRewardsScreen(*scene.overlays, countdown, &daily);
    engine::Object* list = BuildAchievementsScreen(*scene.overlays, std::move(achievements));

    ShowOnClick(*pillButton, *daily);
    ShowOnClick(*AddMainPanelIcon(scene, "AchievementsButton", "icon_trophy"), *list);
    ShowOnClick(*AddMainPanelIcon(scene, "DailyRewardsButton", "icon_calendar"), *daily);
}

}  // namespace vornix
