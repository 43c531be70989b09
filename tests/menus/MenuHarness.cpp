/*
 * Loads the menu scene with a chosen profile and finds its objects for the tests. Lookups go
 * through Named, which also takes a panel/child path, and give null when nothing matches. Links
 * the menu opens are collected in a shared list instead of being followed.
 */
#include "MenuHarness.h"

#include "core/SaveSystem.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace vornix::testing {

// A static local, so the opener, which captures nothing, can reach it. It outlives each test,
// hence the clear in SetUp.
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

// The edit is saved before the scene loads; without one the profile stays as it is. A failed save
// returns from here only, and the calling test runs on.
void MenuHarness::OpenMenu(const std::function<void(ProfileData&)>& edit) {
    if (edit) {
        edit(SaveSystem::Instance());
        ASSERT_TRUE(SaveSystem::Save());
    }
    Load("MainMenu");
    Frames(1);
}

namespace {

// Depth first, excluding the root; an inactive or destroyed child hides its whole subtree.
engine::Object* ActiveBelow(const engine::Object& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyed()) continue;
        if (child->name == name) return child.get();
        if (engine::Object* found = ActiveBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Only the first slash splits.
engine::Object* MenuHarness::Named(const std::string& name) const {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return LevelHarness::Named(name);
    engine::Object* outer = LevelHarness::Named(name.substr(0, slash));
    return outer ? ActiveBelow(*outer, name.substr(slash + 1)) : nullptr;
}

engine::Button* MenuHarness::ButtonNamed(const std::string& name) const {
    engine::Object* o = Named(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

engine::Label* MenuHarness::LabelNamed(const std::string& name) const {
    engine::Object* o = Named(name);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

// Does not check visibility.
bool MenuHarness::Pressable(const std::string& name) const {
    engine::Button* button = ButtonNamed(name);
    return button && button->interactable;
}

}  // namespace vornix::testing
