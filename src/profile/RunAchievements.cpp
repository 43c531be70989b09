#include "profile/RunAchievements.h"

#include "core/SaveSystem.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "profile/Achievements.h"

namespace vornix {

void RunAchievements::OnCreate() {
    _before = Achievements::CompletedLevels(SaveSystem::Instance());
}

std::string RunAchievements::Message(int32_t before, int32_t after) const {
    const Achievement* first = nullptr;
    int32_t earned = 0;
    for (const Achievement& a : List)
        if (a.LevelsCompleted > before && a.LevelsCompleted <= after) {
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
    _told = true;
    engine::Label* text = Text.Get();
    if (!text) return;
    const std::string message =
        Message(_before, Achievements::CompletedLevels(SaveSystem::Instance()));
    if (message.empty()) return;
    text->text = message;
    text->Owner().SetActive(true);
}

}  // namespace vornix
