/*
 * Fills a window with one cell per day of the keeper's calendar and then switches between claiming
 * and counting down, with `readyToClaim` as the switch. While it is false, every frame reads the
 * time left and writes the countdown; once no time is left, UpdateUI has the keeper check its
 * rewards, redraws cells and buttons, and sets the flag from the result. A claim goes to the
 * keeper and then through the same UpdateUI. The keeper has to be found before activation, which
 * subscribes to it, and the cells built before the first UpdateUI, which counts them.
 */
#include "profile/DailyRewardsInterface.h"

#include <cstdio>
#include <string_view>

#include "core/SaveSystem.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "profile/DailyRewardUI.h"
#include "profile/DailyRewards.h"
#include "profile/GainFloater.h"

namespace vornix {
namespace {
// Runs every frame: a label is only written when its text changes, so a steady frame allocates
// nothing.
void SetText(engine::Label* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

// Switches the button's whole object, not just its response to a press; a null button is passed
// over.
void Show(engine::Button* button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}
}  // namespace

void DailyRewardsInterface::OnCreate() {
    dailyRewards = DailyRewards::instance();
}

// The callback captures `this`, so the subscription must not outlive the window: it is held only
// between activation and deactivation.
void DailyRewardsInterface::OnActivate() {
    if (DailyRewards* keeper = dailyRewards.Get())
        _subscription = keeper->onInitialize.Add(
            [this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void DailyRewardsInterface::OnDeactivate() {
    if (DailyRewards* keeper = dailyRewards.Get()) keeper->onInitialize.Remove(_subscription);
    // The event's ids start at 1, so 0 matches no subscriber and a second deactivation removes
    // nothing.
    _subscription = 0;
}

void DailyRewardsInterface::OnStart() {
    InitializeDailyRewardsUI();
    Show(buttonClose.Get(), false);
    if (engine::Button* claim = buttonClaim.Get())
        claim->AddListener(this, &DailyRewardsInterface::Claim);
    UpdateUI();
}

// Meant to run once: it appends to `dailyRewardsUI` without clearing it, so a second call would
// double the calendar.
void DailyRewardsInterface::InitializeDailyRewardsUI() {
    DailyRewards* keeper = dailyRewards.Get();
    engine::Object* prefab = dailyRewardPrefab.Get();
    engine::GridLayout* group = dailyRewardsGroup.Get();
    if (!keeper || !prefab || !group) return;
    const int32_t days = static_cast<int32_t>(keeper->rewards.size());
    for (int32_t day = 1; day <= days; ++day) {
        engine::Object* cellObject = Owner().GetEngine()->Instantiate(*prefab, &group->Owner());
        cellObject->SetActive(true);
        cellObject->transform.localScale = {1, 1};
        DailyRewardUI* cell = cellObject->GetComponent<DailyRewardUI>();
        // A copy without a DailyRewardUI stays in the grid but gets no entry in `dailyRewardsUI`,
        // and so is not counted as a day by UpdateUI.
        if (!cell) continue;
        // Days count from 1, which leaves 0 free to mean that none is due. Day and reward are set
        // before Initialize so that it can use them.
        cell->day = day;
        cell->reward = keeper->GetReward(day);
        cell->Initialize();
        dailyRewardsUI.emplace_back(cell);
    }
}

void DailyRewardsInterface::Claim() {
    if (DailyRewards* keeper = dailyRewards.Get()) {
        // The gain is measured as the change in money, not taken from the calendar: 500 before and
        // 700 after shows "+200$". A claim that paid nothing gives 0, which the floater ignores.
        const int32_t before = SaveSystem::Instance().Money;
        keeper->ClaimPrize();
        if (GainFloater* floater = gain.Get()) floater->Show(SaveSystem::Instance().Money - before);
    }
    // UpdateUI sets the flag again from the keeper's answer; without a keeper it returns early,
    // and the flag stays cleared.
    readyToClaim = false;
    UpdateUI();
}

int32_t DailyRewardsInterface::NextDay() const {
    const DailyRewards* keeper = dailyRewards.Get();
    if (!keeper) return 0;
    if (keeper->availableReward > 0) return keeper->availableReward;
    const int32_t days = static_cast<int32_t>(keeper->rewards.size());
    // Wraps after the last day: in a calendar of 7, a last reward of 3 gives 4, and 7 gives 1.
    return keeper->lastReward >= days ? 1 : keeper->lastReward + 1;
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* keeper = dailyRewards.Get();
    if (!keeper) return;
    // Comes before the two reads below, so that they see the outcome of this check and not of an
    // earlier one.
    keeper->CheckRewards();
    const int32_t due = keeper->availableReward;
    const int32_t last = keeper->lastReward;
    // After the last day the calendar shows the next run coming, not an empty panel.
    const bool runDone = due == 0 && last >= static_cast<int32_t>(dailyRewardsUI.size());
    bool available = false;
    // With 7 cells, day 4 due and 3 the last claimed, cells 1 to 3 are claimed, 4 is available and
    // 5 to 7 are not yet. With nothing due after day 7, `runDone` turns all seven back to
    // unavailable.
    for (const auto& handle : dailyRewardsUI) {
        DailyRewardUI* cell = handle.Get();
        if (!cell) continue;
        if (cell->day == due) {
            cell->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            available = true;
        } else if (cell->day > last || runDone) {
            cell->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            cell->state = DailyRewardState::CLAIMED;
        }
        // Claimed days stay in place with their tick, so the grid never shifts.
        cell->Refresh();
    }
    if (engine::Label* next = textNextDay.Get()) {
        char text[64];
        std::snprintf(text, sizeof text,
                      available ? "Day %d of %d is ready" : "Day %d of %d comes next",
                      static_cast<int>(NextDay()), static_cast<int>(dailyRewardsUI.size()));
        // With an unreadable store the day worked out above means nothing to the player, so the
        // label is emptied.
        SetText(next, keeper->storeUnreadable ? "" : text);
    }
    Show(buttonClaim.Get(), available);
    Show(buttonClose.Get(), !available);
    // When nothing is due and the store is readable, neither branch writes: the countdown texts
    // come from CheckTimeDifference.
    if (available) {
        SetText(textTimeDue.Get(), keeper->streakLost
                                       ? "You missed a day, so your streak starts again at day "
                                         "1. You can claim your reward!"
                                       : "You can claim your reward!");
        SetText(MiniBarTimeValue.Get(), "DAILY!");
    } else if (keeper->storeUnreadable) {
        SetText(textTimeDue.Get(),
                "Your daily rewards could not be read, so none can be claimed until they can.");
        SetText(MiniBarTimeValue.Get(), "--");
    }
    // False lets the countdown run again from the next frame; true stops it from overwriting the
    // claim text.
    readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim) return;
    DailyRewards* keeper = dailyRewards.Get();
    // An unreadable store keeps the message UpdateUI wrote, since a countdown would promise a
    // prize that cannot be claimed.
    if (!keeper || keeper->storeUnreadable) return;
    const TimeSpan left = keeper->GetTimeDifference();
    if (left.count() > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Come back in %s for your next reward",
                      GetCountdownText(left).c_str());
        SetText(textTimeDue.Get(), text);
        // Whole hours, days included: a clock set back shows all the time it has to wait.
        const auto hours =
            static_cast<long long>(std::chrono::duration_cast<std::chrono::hours>(left).count());
        // The hours are cut to whole ones, so one more is an upper bound: 5 h 20 min shows "<06h",
        // and 50 h 10 min shows "<51h".
        std::snprintf(text, sizeof text, "<%02lldh", hours + 1);
        SetText(MiniBarTimeValue.Get(), text);
    } else {
        // UpdateUI has the last word on the flag: it becomes false again if the keeper's check
        // finds no day due.
        readyToClaim = true;
        UpdateUI();
    }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
    if (error) return;
    // UpdateUI goes first because it sets `readyToClaim`, which decides whether the countdown is
    // written at all.
    UpdateUI();
    CheckTimeDifference();
}

// Each handle of the class is passed on here, the cells in the vector included; a newly added
// handle needs its own line.
void DailyRewardsInterface::RemapRefs(const engine::RefRemap& remap) {
    remap(dailyRewardPrefab);
    remap(buttonClaim);
    remap(buttonClose);
    remap(buttonCloseWindow);
    remap(scrollRect);
    remap(textTimeDue);
    remap(dailyRewardsGroup);
    remap(MiniBarTimeValue);
    remap(textNextDay);
    remap(gain);
    remap(dailyRewards);
    for (auto& cell : dailyRewardsUI) remap(cell);
}

}  // namespace vornix
