// Keyboard and gamepad on a run's screens: Return or Space (gamepad A) press the front screen's
// primary button, the arrows move a visible focus, and elsewhere the arrows keep steering.
#include <gtest/gtest.h>

#include <string>

#include "LevelHarness.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "world/PauseMenu.h"
#include "world/PlayerControls.h"

namespace vornix::testing {
namespace {

class KeyboardButtonsTest : public LevelHarness {
protected:
    void SetUp() override {
        LevelHarness::SetUp();
        engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
    }
    engine::Button* ButtonOf(const std::string& name) {
        engine::Object* o = Named(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(KeyboardButtonsTest, ReturnAndSpacePressEachPanelsPrimaryButton) {
    for (const std::string key : {"Return", "Space"}) {
        SCOPED_TRACE(key);
        Load("Level1");
        Frames(1);
        ASSERT_TRUE(Shown("SplashScreen"));
        Input("tap " + key);  // START
        Frames(1);
        EXPECT_FALSE(Shown("SplashScreen"));
        EXPECT_EQ(engine::Time::Scale(), 1);

        Input("tap Escape");
        ASSERT_TRUE(Shown("PauseScreen"));
        Input("tap " + key);  // RESUME
        EXPECT_FALSE(Shown("PauseScreen"));
        EXPECT_EQ(engine::Time::Scale(), 1);

        Find<PauseMenu>()->GameOver();
        ASSERT_TRUE(FramesUntil([&] { return Shown("GameOver"); }, 60));
        Input("tap " + key);  // RETRY
        Frames(2);
        EXPECT_FALSE(Shown("GameOver"));
        EXPECT_EQ(Engine().ActiveSceneName(), "Level1");
        EXPECT_EQ(engine::Time::Scale(), 1);

        PlayToCompletion("Level1");
        Input("tap " + key);  // NEXT LEVEL
        Frames(2);
        EXPECT_EQ(Engine().ActiveSceneName(), "Level2");
    }
}

TEST_F(KeyboardButtonsTest, ArrowsMoveAVisibleFocusOnAPanelAndSteerOtherwise) {
    StartLevel("Level1");
    // On the road the arrows steer and no button takes the focus.
    Input("tap Right");
    EXPECT_EQ(Find<PlayerControls>()->CurrentLaneId, 1);
    EXPECT_EQ(Engine().UI().Focused(), nullptr);

    Find<PauseMenu>()->GameOver();
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameOver"); }, 60));
    Input("tap Down");  // the focus comes to the primary button first
    engine::Button* retry = ButtonOf("RestartButton");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->IsFocused());
    EXPECT_EQ(retry->CurrentTint(), retry->focusedColor);
    Input("tap Right");
    EXPECT_FALSE(retry->IsFocused());
    EXPECT_TRUE(ButtonOf("BackToMenuButton")->IsFocused());
    Input("tap Left");
    EXPECT_TRUE(retry->IsFocused());
    Input("tap Right");
    Input("tap Return");  // presses the focused button, not the primary one
    Frames(2);
    EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace vornix::testing
