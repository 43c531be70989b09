#pragma once
// The daily reward keeper: which day of the calendar can be claimed now, and the claim.
//
// Claiming on consecutive days walks along `rewards`; a day is due from 24 hours after the last
// claim until 48 hours after it, from then on day 1 is due again, and after the last day the run
// starts again at day 1. The state lives in the preference store under "LastRewardTime" (the
// claim's moment in the "O" round-trip form), "LastReward" (the day, 1-based) and "DebugTime"
// (whole hours added to the clock, for trying the calendar out). The prize money goes into the
// profile, saved at once together with the claim. Only time forward from the last claim counts.
//
// Build one in the first scene and give it the calendar:
//
//     auto* keeper = e.CreateObject("DailyRewards")->AddComponent<DailyRewards>();
//     keeper->rewards = LoadDailyRewards(check);   // errors name "dailyrewards.json"
#include <cstdint>
#include <string>
#include <vector>

#include "profile/DailyRewardsCore.h"
#include "profile/Reward.h"

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {

// Raised with the day (1-based) when its prize is claimed.
using OnClaimPrize = RewardEvent<int32_t>;

class DailyRewards : public DailyRewardsCore<DailyRewards> {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* DEBUG_TIME = "DebugTime";
    static constexpr const char* FMT = "O";
    static constexpr const char* kContentFile = "dailyrewards.json";

    std::vector<Reward> rewards;  // day 1 first
    engine::DateTime lastRewardTime;
    int32_t availableReward = 0;  // the day that can be claimed now; 0 when none
    int32_t lastReward = 0;       // the day claimed last; 0 when none
    OnClaimPrize onClaimPrize;
    TimeSpan debugTime{0};
    // Set by CheckRewards: day 1 is due because a day of an unfinished run was missed.
    bool streakLost = false;
    // Set by CheckRewards: the preference store could not be read, so nothing is due.
    bool storeUnreadable = false;

    void InitializeTimer();
    void LoadDebugTime();
    void CheckRewards();
    // Pays the due day's prize once: the profile and the store saved as one step, then the
    // event and "CashSound". Nothing is paid or recorded when either cannot be saved.
    void ClaimPrize();
    // Time left until the next prize; zero or less when one is due.
    TimeSpan GetTimeDifference() const;
    const Reward& GetReward(int32_t day) const;

    static const char* GetLastRewardKey() { return LAST_REWARD; }
    static const char* GetLastRewardTimeKey() { return LAST_REWARD_TIME; }
    static const char* GetDebugTimeKey() { return DEBUG_TIME; }
    // Forgets every claim: deletes the three keys.
    static void Reset();

    // Before the window in the same scene, so the window's first refresh reads a set clock.
    int StartPriority() const override { return -10; }
    void OnStart() override { InitializeTimer(); }
    // The keeper outlives every scene, so it keeps its own clock going; nothing else ticks it.
    void OnFrame() override { TickTime(); }
    void OnAppPause(bool paused) override;

private:
    std::string _unreadableTime;  // a stored time already reported as unreadable
};

// The calendar in content/dailyrewards.json: at least one day, each with a whole-number reward
// of 0 or more, a unit text for a day without money, and its picture. Empty when the file or a
// day is wrong (recorded in `check`).
std::vector<Reward> LoadDailyRewards(engine::ContentCheck& check);

}  // namespace vornix
