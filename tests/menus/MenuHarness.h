#pragma once
// The real menu scene, driven like the level scenes: a profile prepared before the load, then
// presses on the scene's own buttons.
#include <functional>
#include <string>

#include "../scenes/LevelHarness.h"
#include "core/ProfileData.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace vornix::testing {

class MenuHarness : public LevelHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves a profile changed by `edit` from the default one, then loads "MainMenu" and runs its
    // first frame.
    void OpenMenu(const std::function<void(ProfileData&)>& edit = {});
    // Runs frames until a slide has surely ended.
    void Settle() { Frames(40); }

    // The first active object so named; "OUTER/NAME" looks below the active object OUTER, as
    // scripts do, for names that several windows share.
    engine::Object* Named(const std::string& name) const;
    bool Shown(const std::string& name) const { return Named(name) != nullptr; }
    engine::Button* ButtonNamed(const std::string& name) const;
    engine::Label* LabelNamed(const std::string& name) const;
    bool Pressable(const std::string& name) const;

    // The addresses the platform was asked to open, in order.
    static std::vector<std::string>& OpenedUrls();
};

}  // namespace vornix::testing
