#include "MenuHarness.h"

#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "profile/SaveSystem.h"

namespace vornix::testing {

std::vector<std::string>& MenuHarness::OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

void MenuHarness::SetUp() {
    LevelHarness::SetUp();
    OpenedUrls().clear();
    engine::Platform::SetUrlOpener([](const std::string& url) {
        OpenedUrls().push_back(url);
        return true;
    });
}

void MenuHarness::TearDown() {
    engine::Platform::SetUrlOpener(nullptr);
    LevelHarness::TearDown();
}

void MenuHarness::OpenMenu(const std::function<void(ProfileData&)>& edit) {
    if (edit) {
        edit(SaveSystem::Instance());
        ASSERT_TRUE(SaveSystem::Save());
    }
    Load("MainMenu");
    Frames(1);
}

engine::Button* MenuHarness::ButtonNamed(const std::string& name) const {
    engine::Object* o = Named(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

engine::Label* MenuHarness::LabelNamed(const std::string& name) const {
    engine::Object* o = Named(name);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

bool MenuHarness::Pressable(const std::string& name) const {
    engine::Button* button = ButtonNamed(name);
    return button && button->interactable;
}

}  // namespace vornix::testing
