#pragma once
// On the level-completed screen: the milestones the finished run reached, so the player hears of
// them where they were earned ("New achievement: …", or how many), with the way to claim them.
// It compares each goal's progress when the level was built with that after the finish.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "profile/Achievement.h"

namespace engine {
class Label;
}

namespace vornix {

class RunAchievements : public engine::Behaviour<RunAchievements> {
public:
    static constexpr size_t kGoals = 4;

    std::vector<Achievement> List;
    engine::Handle<engine::Label> Text;  // inactive until a milestone is earned

    // What to say for the milestones reached between `before` and `after` progress of each
    // goal (indexed by AchievementGoal); empty when none was.
    std::string Message(const std::array<int32_t, kGoals>& before,
                        const std::array<int32_t, kGoals>& after) const;
    static std::array<int32_t, kGoals> ProgressNow();

    void OnCreate() override;
    // The finish saves the progress after the screen shows, so this looks a frame later.
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(Text); }

private:
    std::array<int32_t, kGoals> _before{};
    bool _told = false;
};

}  // namespace vornix
