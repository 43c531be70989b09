/*
 * Polls the achievements and the calendar each frame and turns what is ready into badges, a count
 * and a pulsing pill. PrizeDue is the shared test for the daily side: it drives the badge and the
 * pulse, and at start it also decides whether the calendar window opens by itself. The calendar
 * must have made its first check before that, because PrizeDue reads the flag this check sets.
 */
#include "profile/RewardBadges.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/SaveSystem.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "profile/Achievements.h"
#include "profile/DailyRewards.h"
#include "profile/DailyRewardsInterface.h"

namespace vornix {

// Worked out afresh from progress and the profile's claimed ids on each call, so a claim lowers
// the count at the next frame.
int32_t RewardBadges::ReadyAchievements() const {
    const Achievements* screen = AchievementsScreen.Get();
    if (!screen) return 0;
    const ProfileData& profile = SaveSystem::Instance();
    int32_t ready = 0;
    for (const Achievement& a : screen->AchievementsList) {
        if (Achievements::Progress(a.Goal) < a.Target) continue;
        bool claimed = false;
        // Entries may be null and are skipped before the comparison.
        for (const auto& id : profile.ClaimedAchievements)
            if (id && *id == a.AchievementId) claimed = true;
        if (!claimed) ++ready;
    }
    return ready;
}

// Asks both sides: the calendar's flag tells that its last check found a day to claim, and the
// keeper must still hold that day from a readable store.
bool RewardBadges::PrizeDue() const {
    const DailyRewardsInterface* calendar = Calendar.Get();
    const DailyRewards* keeper = DailyRewards::instance();
    return calendar && keeper && calendar->readyToClaim && keeper->availableReward > 0 &&
           !keeper->storeUnreadable;
}

// Opening is tried only here, not per frame, so a window the player closes stays closed. The
// direct OnFrame call sets the badges without waiting for the first frame.
void RewardBadges::OnStart() {
    OpenCalendarOncePerDay();
    OnFrame();
}

void RewardBadges::OpenCalendarOncePerDay() {
    const DailyRewards* keeper = DailyRewards::instance();
    engine::Object* window = CalendarWindow.Get();
    if (!keeper || !window || !PrizeDue()) return;
    const auto day = keeper->now.Local();
    char today[16];
    // Year first and zero-padded, so comparing the texts compares the days: "09" sorts before
    // "10", where "9" would not.
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", day.year, day.month, day.day);
    // A later day kept there counts too: a clock set back does not open it again.
    if (engine::Prefs::GetString(kShownOnKey) >= std::string_view(today)) return;
    // Only a remembered day keeps it from opening again: a store that cannot be written would
    // otherwise open it at every visit.
    if (engine::Prefs::SetString(kShownOnKey, today)) window->SetActive(true);
}

void RewardBadges::OnFrame() {
    const int32_t ready = ReadyAchievements();
    if (engine::Object* badge = AchievementsBadge.Get()) {
        // The active state is written only when it changes, as this runs every frame.
        if (badge->ActiveSelf() != (ready > 0)) badge->SetActive(ready > 0);
        engine::Label* count = AchievementsCount.Get();
        // `_shownAchievements` starts at -1, which no count equals, so the first pass writes the
        // text even for 0.
        if (count && ready != _shownAchievements) {
            char text[12];
            std::snprintf(text, sizeof text, "%d", static_cast<int>(ready));
            count->text.assign(text);
        }
    }
    _shownAchievements = ready;

    const bool due = PrizeDue();
    if (engine::Object* badge = DailyRewardsBadge.Get()) {
        if (badge->ActiveSelf() != due) badge->SetActive(due);
        if (engine::Label* count = DailyRewardsCount.Get(); count && count->text != "1")
            count->text.assign("1");
    }
    if (engine::Object* pill = DailyPill.Get()) {
        // The phase runs from 0 to 1 and wraps, 1.4 times a second; without a prize it is held at
        // 0, which puts the pill back to its plain size.
        _pulse =
            due ? std::fmod(_pulse + engine::Time::UnscaledDelta() * kPulsePerSecond, 1.0f) : 0.0f;
        // The cosine makes the swell smooth and seamless at the wrap: phase 0 gives a scale of 1,
        // phase 0.5 gives 1.08, and phase 1 is back at 1.
        const float scale = 1 + kPulseScale * 0.5f * (1 - std::cos(_pulse * 2 * 3.14159265f));
        pill->transform.localScale = {scale, scale};
    }
}

void RewardBadges::RemapRefs(const engine::RefRemap& remap) {
    remap(AchievementsScreen);
    remap(Calendar);
    remap(CalendarWindow);
    remap(AchievementsBadge);
    remap(AchievementsCount);
    remap(DailyRewardsBadge);
    remap(DailyRewardsCount);
    remap(DailyPill);
}

}  // namespace vornix
