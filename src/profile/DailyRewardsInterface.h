#pragma once
// The daily reward window: one cell per day of the keeper's calendar, the claim button while a
// prize is due, and otherwise the time until the next one. It also keeps the top bar's short
// countdown (`MiniBarTimeValue`) up to date, so its object stays active while the window's own
// panel is shown and hidden.
//
//     auto* window = holder->AddComponent<DailyRewardsInterface>();
//     window->dailyRewardPrefab = cellTemplate;   // carries a DailyRewardUI
//     window->dailyRewardsGroup = grid;  window->buttonClaim = claim;  window->buttonClose = close;
//     window->textTimeDue = due;  window->MiniBarTimeValue = topBarLabel;
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Button;
class GridLayout;
class Label;
class Object;
class ScrollArea;
}  // namespace engine

namespace vornix {

class DailyRewardUI;
class GainFloater;
class DailyRewards;

class DailyRewardsInterface : public engine::Behaviour<DailyRewardsInterface> {
public:
    engine::Handle<engine::Object> dailyRewardPrefab;
    engine::Handle<engine::Button> buttonClaim;
    engine::Handle<engine::Button> buttonClose;  // shown while nothing can be claimed
    engine::Handle<engine::Button> buttonCloseWindow;
    engine::Handle<engine::ScrollArea> scrollRect;
    engine::Handle<engine::Label> textTimeDue;
    engine::Handle<engine::GridLayout> dailyRewardsGroup;
    engine::Handle<engine::Label> MiniBarTimeValue;
    engine::Handle<engine::Label> textNextDay;  // optional: "Day 3 of 7 comes next"
    engine::Handle<GainFloater> gain;           // optional: shows what a claim paid

    bool readyToClaim = false;
    std::vector<engine::Handle<DailyRewardUI>> dailyRewardsUI;  // day order
    engine::Handle<DailyRewards> dailyRewards;

    void InitializeDailyRewardsUI();
    void UpdateUI();
    void CheckTimeDifference();
    void OnInitialize(bool error, const std::string& errorMessage);
    // Bound to buttonClaim: one cash sound (the keeper's) and the gain shown, for a saved claim.
    void Claim();
    // The day of the calendar that is due now, or else the one that comes next.
    int32_t NextDay() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override { CheckTimeDifference(); }
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    int _subscription = 0;  // on the keeper's onInitialize while active
};

}  // namespace vornix
