#pragma once
// What draws a player to a reward that is ready: a badge with a count on the achievements and the
// calendar buttons (active only while something is ready), the top bar's daily pill pulsing while
// a prize is due, and the calendar opened by itself at the first menu visit of a day with a prize
// due (the day is kept under "CalendarShownOn").
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace vornix {

class Achievements;
class DailyRewardsInterface;

class RewardBadges : public engine::Behaviour<RewardBadges> {
public:
    static constexpr const char* kShownOnKey = "CalendarShownOn";
    static constexpr float kPulseScale = 0.08f;
    static constexpr float kPulsePerSecond = 1.4f;

    engine::Handle<Achievements> AchievementsScreen;
    engine::Handle<DailyRewardsInterface> Calendar;
    engine::Handle<engine::Object> CalendarWindow;
    engine::Handle<engine::Object> AchievementsBadge;
    engine::Handle<engine::Label> AchievementsCount;
    engine::Handle<engine::Object> DailyRewardsBadge;
    engine::Handle<engine::Label> DailyRewardsCount;
    engine::Handle<engine::Object> DailyPill;

    // Milestones reached and not yet claimed.
    int32_t ReadyAchievements() const;
    bool PrizeDue() const;

    // After the calendar's own start, so its first check of the day has been made.
    int StartPriority() const override { return 10; }
    void OnStart() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void OpenCalendarOncePerDay();

    int32_t _shownAchievements = -1;
    float _pulse = 0;
};

}  // namespace vornix
