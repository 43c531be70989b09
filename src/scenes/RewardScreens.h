#pragma once
// The achievements window and the daily reward window of the menu, each over a dimmed screen and
// inactive until a control shows it.
#include <vector>

#include "profile/Achievement.h"

namespace engine {
class Engine;
class Label;
class Object;
}  // namespace engine

namespace engine {
class ContentCheck;
}  // namespace engine

namespace vornix {
class DailyRewardsInterface;

// The daily reward keeper of the process, made from content/dailyrewards.json; a later scene's
// copy destroys itself. Errors go into `check`.
void BuildDailyRewardsKeeper(engine::Engine& e, engine::ContentCheck& check);

// "AchievementsPanel" under `overlays`, listing `list`; showing it builds the rows afresh.
engine::Object* BuildAchievementsScreen(engine::Object& overlays, std::vector<Achievement> list);

// "DailyRewardsPanel" under `overlays`, and the always-active object that runs it. The window
// writes the short countdown into `miniBar` (may be null).
DailyRewardsInterface* BuildDailyRewardsScreen(engine::Object& overlays, engine::Label* miniBar,
                                               engine::Object** window);

}  // namespace vornix
