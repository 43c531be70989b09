#pragma once
// On the level-completed screen: the milestones the finished run reached, so the player hears of
// them where they were earned ("New achievement: …", or how many), with the way to claim them.
// It compares the levels completed when the level was built with those after the finish.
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
    std::vector<Achievement> List;
    engine::Handle<engine::Label> Text;  // inactive until a milestone is earned

    // What to say for the milestones reached between `before` and `after` levels completed;
    // empty when none was.
    std::string Message(int32_t before, int32_t after) const;

    void OnCreate() override;
    // The finish saves the progress after the screen shows, so this looks a frame later.
    void OnFrame() override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(Text); }

private:
    int32_t _before = 0;
    bool _told = false;
};

}  // namespace vornix
