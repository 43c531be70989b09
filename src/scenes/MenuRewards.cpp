// The menu's achievements and daily reward windows, their buttons on the main panel, and the
// daily pill in the top bar with the short countdown, and the badges that say something is ready.
#include "core/ClipNames.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/MenuSound.h"
#include "profile/Achievements.h"
#include "profile/DailyRewardsInterface.h"
#include "profile/RewardBadges.h"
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

// A red dot with a count at the button's top right, hidden until something is ready.
engine::Object* AddBadge(engine::Button& button, std::string name, engine::Label** count) {
    engine::Object* badge = ui::MakePanel(button.Owner(), std::move(name), ui::kTopRight,
                                          {-16, -16}, {70, 70}, "ui_button_red");
    engine::Label* label = ui::MakeLabel(*badge, "Count", "", 42, ui::kCentre, {0, 3}, {70, 64})
                               ->GetComponent<engine::Label>();
    label->translate = false;
    *count = label;
    badge->SetActive(false);
    return badge;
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
    DailyRewardsInterface* calendar = BuildDailyRewardsScreen(*scene.overlays, countdown, &daily);
    engine::Object* list = BuildAchievementsScreen(*scene.overlays, std::move(achievements));

    ShowOnClick(*pillButton, *daily);
    engine::Button* trophy = AddMainPanelIcon(scene, "AchievementsButton", "icon_trophy");
    engine::Button* calendarButton = AddMainPanelIcon(scene, "DailyRewardsButton", "icon_calendar");
    ShowOnClick(*trophy, *list);
    ShowOnClick(*calendarButton, *daily);

    auto* badges = calendar->Owner().AddComponent<RewardBadges>();
    badges->AchievementsScreen = list->GetComponent<Achievements>();
    badges->Calendar = calendar;
    badges->CalendarWindow = daily;
    badges->DailyPill = pill;
    engine::Label* count = nullptr;
    badges->AchievementsBadge = AddBadge(*trophy, "AchievementsBadge", &count);
    badges->AchievementsCount = count;
    badges->DailyRewardsBadge = AddBadge(*calendarButton, "DailyRewardsBadge", &count);
    badges->DailyRewardsCount = count;
}

}  // namespace vornix
