/*
 * Takes a snapshot of each goal's progress at creation, compares it once with the progress at the
 * first frame, and shows a label if any target was crossed in between.
 */
#include "profile/RunAchievements.h"

#include "core/SaveSystem.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "profile/Achievements.h"

namespace vornix {

// The loop index is cast straight to AchievementGoal, so `kGoals` has to match goals numbered from
// 0 without gaps.
std::array<int32_t, RunAchievements::kGoals> RunAchievements::ProgressNow() {
    std::array<int32_t, kGoals> now{};
    for (size_t goal = 0; goal < kGoals; ++goal)
        now[goal] = Achievements::Progress(static_cast<AchievementGoal>(goal));
    return now;
}

void RunAchievements::OnCreate() {
    _before = ProgressNow();
}

std::string RunAchievements::Message(const std::array<int32_t, kGoals>& before,
                                     const std::array<int32_t, kGoals>& after) const {
    const Achievement* first = nullptr;
    int32_t earned = 0;
    // A target counts when it lies above the old progress and at or below the new: going from 7 to
    // 10 earns a target of 10, while starting at 10 does not. Goals outside the arrays are skipped
    // before they are used as an index.
    for (const Achievement& a : List)
        if (const auto goal = static_cast<size_t>(a.Goal);
            goal < kGoals && a.Target > before[goal] && a.Target <= after[goal]) {
            if (!first) first = &a;
            ++earned;
        }
    if (earned == 0) return {};
    if (earned == 1)
        return "New achievement: " + first->DescriptionValue + ". Claim it in the menu.";
    return std::to_string(earned) + " new achievements! Claim them in the menu.";
}

void RunAchievements::OnFrame() {
    if (_told) return;
    // Set before anything can return, so the comparison is made once even when there is no label
    // or nothing to tell.
    _told = true;
    engine::Label* text = Text.Get();
    if (!text) return;
    const std::string message = Message(_before, ProgressNow());
    if (message.empty()) return;
    text->text = message;
    text->Owner().SetActive(true);
}

}  // namespace vornix
