// A closed screen eases out as a picture only: the game goes on exactly as when it vanished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenes/LevelHarness.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "world/PauseMenu.h"
#include "world/SceneRestartParams.h"

namespace vornix::testing {
namespace {

class ScreenGhostTest : public LevelHarness {};

// The texts of the shown part of a tree, in tree order.
void Texts(const engine::Object& o, std::vector<std::string>& out) {
    if (const auto* label = o.GetComponent<engine::Label>()) out.push_back(label->text);
    for (const auto& child : o.Children())
        if (child->ActiveSelf()) Texts(*child, out);
}

// Nothing in the copy acts or takes a tap.
void ExpectInert(const engine::Object& o) {
    EXPECT_EQ(o.GetComponent<engine::Button>(), nullptr) << o.name;
    for (const auto& c : o.Components()) EXPECT_FALSE(c->IsRaycastTarget()) << o.name;
    for (const auto& child : o.Children()) ExpectInert(*child);
}

bool Inside(const engine::Object* o, const engine::Object& root) {
    for (; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

TEST_F(ScreenGhostTest, ClosedScreenLeavesAsAFadingPictureThatTakesNoTaps) {
    struct Case {
        const char* screen;
        const char* opener;  // "" when the screen is up at the start
        const char* closer;
    };
    for (const Case c : {Case{"SplashScreen", "", "StartButton"},
                         Case{"PauseScreen", "PauseButton", "ResumeButton"}}) {
        SCOPED_TRACE(c.screen);
        SceneRestartParams::ResetParams();
        Load("Level1");
        Frames(20);
        if (*c.opener) {
            Click("StartButton");
            Click(c.opener);
            Frames(20);
        }
        std::vector<std::string> texts;
        Texts(*Named(c.screen), texts);
        engine::Vec2 closer;
        ASSERT_TRUE(engine::UISystem::CanvasCentre(Engine(), *Named(c.closer), closer));

        Click(c.closer);
        // The rules act at once, as without the exit.
        EXPECT_FALSE(Shown(c.screen));
        EXPECT_FALSE(PauseMenu::IsPaused);
        EXPECT_EQ(engine::Time::Scale(), 1);

        engine::Object* ghost = Named("ClosedScreenGhost");
        ASSERT_NE(ghost, nullptr);
        std::vector<std::string> ghostTexts;
        Texts(*ghost, ghostTexts);
        EXPECT_EQ(ghostTexts, texts);
        ExpectInert(*ghost);
        EXPECT_FALSE(Inside(Engine().UI().HitTest(Engine(), closer), *ghost));

        Frames(30);
        EXPECT_FALSE(Shown("ClosedScreenGhost"));
    }
}

}  // namespace
}  // namespace vornix::testing
