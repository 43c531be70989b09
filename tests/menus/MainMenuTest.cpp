// The main panel and the level select panel of the real menu scene, pressed like a player does.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "MenuHarness.h"
#include "core/BestRuns.h"
#include "core/GameModes.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "menus/LevelButton.h"
#include "menus/LevelsRow.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuParallaxEffect.h"
#include "menus/MenuRatio.h"
#include "scenes/LevelScene.h"

namespace vornix::testing {
namespace {

using Modes = std::vector<GameModeId>;

// Looks scene objects up again on each call and keeps no pointers, because several tests load the
// menu scene more than once and a kept pointer could belong to an earlier load.
class MainMenuTest : public MenuHarness {
protected:
    // The current platform is set through a static call and outlives a test. Putting Desktop back
    // here keeps a test that chose a phone or the web from changing the tests that run after it.
    void TearDown() override {
        engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
        MenuHarness::TearDown();
    }
    // Dereferenced without a check, so OpenMenu or Load("MainMenu") must have run first.
    MainMenu& Menu() { return *Find<MainMenu>(); }
    // LabelNamed gives null for a missing object or one without a label, so a misspelt name here
    // crashes the test instead of failing an expectation.
    std::string Text(const std::string& name) { return LabelNamed(name)->text; }
    // A level counts as open only when both signs agree: its button takes presses and its overlay
    // is switched off. A missing button ends at the first half and reads as closed, before the
    // lookup that would dereference null.
    bool LevelOpen(int level) {
        const std::string name = "Level" + std::to_string(level) + "Button";
        return Pressable(name) && !Named(name)->FindChild("InactiveOverlay")->ActiveSelf();
    }
    // Only counts, and does not say which levels are open. Tests that care about the border also
    // ask LevelOpen on either side of it.
    int OpenLevels() {
        int open = 0;
        for (int level = 1; level <= kLevelCount; ++level) open += LevelOpen(level) ? 1 : 0;
        return open;
    }
    static std::string ModeLabel(GameModeId mode) {
        return "MODE: " + ShownName(GameModes::Get(mode));
    }
};

TEST_F(MainMenuTest, DefaultProfileHidesTheModeSwitchAndOpensOnlyLevelOne) {
    engine::Time::SetScale(0);  // as a paused level leaves it
    OpenMenu();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Menu().ActiveMenu, MenuType::Main);
    EXPECT_FALSE(Shown("ModeChangeObject"));
    EXPECT_EQ(Menu().ModeName.Get()->text, ModeLabel(GameModeId::Normal));  // the scene's own text
    // Together with the next check this pins the one open level to level 1.
    EXPECT_EQ(OpenLevels(), 1);
    EXPECT_TRUE(LevelOpen(1));
    for (int level = 1; level <= kLevelCount; ++level)
        EXPECT_EQ(Named("Level" + std::to_string(level) + "Button")
                      ->FindChild("ButtonText")
                      ->GetComponent<engine::Label>()
                      ->text,
                  std::to_string(level));
}

TEST_F(MainMenuTest, TheLevelSelectAndThePlayButtonSayTheModesStars) {
    // Stars in two modes; each line counts only the mode shown, from the first open mode on.
    BestRuns& runs = BestRuns::Instance();
    runs.Record(GameModeId::Normal, 1, 500, 7);
    runs.Record(GameModeId::Normal, 4, 200, 1);
    runs.Record(GameModeId::NewGamePlus, 2, 300, 3);
    ASSERT_TRUE(runs.Save());
    BestRuns::ResetForTests();  // as read at the next start
    // Builds the expected sentence from the star count in the reloaded records, so it is
    // comparable with the label in whichever mode is shown.
    const auto line = [](GameModeId mode) {
        return GameModes::Get(mode).Name +
               " mode: " + std::to_string(BestRuns::Instance().StarsIn(mode)) + "/" +
               std::to_string(kLevelCount * BestRuns::kStarsPerLevel) + " stars";
    };
    // The presses list names the mode expected after each press of the switch. The first case has
    // one open mode and therefore no press.
    const struct {
        Modes unlocked;
        Modes presses;
    } cases[] = {
        {{GameModeId::Normal}, {}},
        {{GameModeId::Normal, GameModeId::NewGamePlus}, {GameModeId::NewGamePlus}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked.size()) + " modes open");
        // Presses in these tests save the chosen mode, so Normal is written back before the scene
        // loads. Otherwise a case could start in the mode an earlier one ended in.
        SettingsSystem::Instance().GameMode = GameModeId::Normal;
        ASSERT_TRUE(SettingsSystem::Save());
        OpenMenu([&](ProfileData& p) { p.UnlockedGameModes = c.unlocked; });
        // The mode the menu opens in comes first, then one entry for each press. The second case
        // gives Normal, New Game +, so the loop visits two modes with one press.
        Modes shown{GameModeId::Normal};
        shown.insert(shown.end(), c.presses.begin(), c.presses.end());
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) Click("ChangeGameModeButton");
            const GameModeId mode = shown[i];
            EXPECT_EQ(Text("ModeStars"),
                      std::to_string(BestRuns::Instance().StarsIn(mode)) + "/" +
                          std::to_string(kLevelCount * BestRuns::kStarsPerLevel));
            Click("LevelSelectButton");
            Settle();
            // Shown, filled in, inside the panel and clear of the board and the buttons.
            ASSERT_TRUE(Shown("LevelSelectMode"));
            EXPECT_EQ(Text("LevelSelectMode"), line(mode));
            const auto rect = [&](const char* name) {
                return Named(name)->GetComponent<engine::UIRect>()->CanvasRect();
            };
            // The comparisons are strict, so rectangles that only touch do not overlap: with a
            // from x 0 to 10 and b starting at 10, 10 < 10 is false.
            const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
                return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            };
            const engine::Rect own = rect("LevelSelectMode");
            const engine::Rect panel = rect("LevelSelectPanel");
            // Both rectangles are axis-aligned, so holding the two opposite corners means holding
            // the whole line.
            EXPECT_TRUE(panel.Contains(own.Min()) && panel.Contains(own.Max()));
            for (const char* other : {"Board", "BackToMainMenuButton"})
                EXPECT_FALSE(overlap(own, rect(other))) << other;
            // The mode switch is pressed on the main panel, so the next round has to start with
            // that panel back in place and its slide finished.
            Click("BackToMainMenuButton");
            Settle();
        }
    }
}

TEST_F(MainMenuTest, ModeSwitchCyclesOverTheUnlockedModesAndSavesEachChoice) {
    struct Case {
        Modes unlocked;
        Modes presses;  // the mode after each press, from Normal
    };
    // The first and last cases step through the open modes and wrap to Normal. In the middle one
    // Hardcore is open but New Game + is not, and each press is expected to stay on Normal: the
    // switch does not jump over a closed mode to reach a later one.
    const Case cases[] = {
        {{GameModeId::Normal, GameModeId::NewGamePlus},
         {GameModeId::NewGamePlus, GameModeId::Normal, GameModeId::NewGamePlus}},
        {{GameModeId::Normal, GameModeId::Hardcore}, {GameModeId::Normal, GameModeId::Normal}},
        {{GameModeId::Normal, GameModeId::NewGamePlus, GameModeId::Hardcore, GameModeId::TrueGamer},
         {GameModeId::NewGamePlus, GameModeId::Hardcore, GameModeId::TrueGamer,
          GameModeId::Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked.size()) + " modes open");
        // Each presses list counts from Normal, and the first case ends on New Game +, so the
        // starting mode has to be set and saved again.
        SettingsSystem::Instance().GameMode = GameModeId::Normal;
        ASSERT_TRUE(SettingsSystem::Save());
        OpenMenu([&](ProfileData& p) { p.UnlockedGameModes = c.unlocked; });
        ASSERT_TRUE(Shown("ChangeGameModeButton"));
        EXPECT_EQ(Text("ModeName"), ModeLabel(GameModeId::Normal));
        for (const GameModeId expected : c.presses) {
            Click("ChangeGameModeButton");
            EXPECT_EQ(SettingsSystem::Instance().GameMode, expected);
            // Compared separately from the instance above, so a choice changed in memory but not
            // saved would fail here.
            EXPECT_EQ(SettingsSystem::LoadSettings()->GameMode, expected);
            EXPECT_EQ(Text("ModeName"), ModeLabel(expected));
            EXPECT_EQ(Text("ModeDescription"), GameModes::Get(expected).Description);
        }
    }
}

TEST_F(MainMenuTest, ModeSwitchReevaluatesEveryLevelButtonAndKeepsOneLoadAction) {
    OpenMenu([](ProfileData& p) {
        p.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus};
        // The two modes get different progress, so buttons left over from the other mode show up
        // as a wrong count: 12 open levels against 1.
        p.LevelOf(GameModeId::Normal)->Level = 12;
        p.LevelOf(GameModeId::NewGamePlus)->Level = 1;
    });
    EXPECT_EQ(OpenLevels(), 12);
    EXPECT_TRUE(LevelOpen(12));
    EXPECT_FALSE(LevelOpen(13));
    Click("ChangeGameModeButton");  // New Game +
    EXPECT_EQ(OpenLevels(), 1);
    EXPECT_FALSE(LevelOpen(2));
    // The three presses go from New Game + to Normal, New Game + and Normal again, which is why 12
    // levels are expected after them.
    Click("ChangeGameModeButton");  // Normal again
    Click("ChangeGameModeButton");
    Click("ChangeGameModeButton");
    EXPECT_EQ(OpenLevels(), 12);
    // However often the buttons were evaluated, a press loads its level once.
    for (int level : {1, 7, 12})
        EXPECT_EQ(ButtonNamed("Level" + std::to_string(level) + "Button")->ListenerCount(), 1);

    // The listener count alone does not show which level a button loads, so one is pressed for
    // real. Level 7 lies inside the 12 open ones.
    Click("LevelSelectButton");
    Settle();
    Click("Level7Button");
    EXPECT_EQ(Engine().ActiveSceneName(), "Level7");
}

TEST_F(MainMenuTest, ModeOpenedByFinishingAModeIsTheModeAfterTheGameRestarts) {
    // Progress is put at the last level so that completing that one level completes the whole
    // mode.
    SaveSystem::Instance().LevelOf(GameModeId::Normal)->Level = kLevelCount;
    ASSERT_TRUE(SaveSystem::Save());
    PlayToCompletion("Level" + std::to_string(kLevelCount));
    // A new start of the game: nothing in memory, the files as they were left.
    const auto restart = [&] {
        // Both singletons are dropped before the scene loads, so the menu has to work from what
        // was saved and not from values the finished run left in memory.
        SaveSystem::ResetForTests();
        SettingsSystem::ResetForTests();
        Load("MainMenu");
        Frames(1);
    };
    restart();
    ASSERT_TRUE(Shown("ChangeGameModeButton"));
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::NewGamePlus);
    EXPECT_EQ(Text("ModeName"), ModeLabel(GameModeId::NewGamePlus));
    EXPECT_EQ(OpenLevels(), 1);  // New Game + starts at its first level
    // The finished mode is still offered.
    Click("ChangeGameModeButton");
    // New Game + is the last open mode, so the press wrapped round to Normal. This second restart
    // shows that the choice was saved and that having a newer mode open does not override it.
    restart();
    EXPECT_EQ(Text("ModeName"), ModeLabel(GameModeId::Normal));
    EXPECT_EQ(OpenLevels(), kLevelCount);
}

// The saved setting and the profile are made to disagree here, and the menu has to settle on a
// mode the profile allows.
TEST_F(MainMenuTest, SettingsNamingAModeNotOpenFallBackToTheHighestOpenMode) {
    struct Case {
        Modes unlocked;  // the profile's, as a lost or replaced save leaves it
        GameModeId shown;
    };
    // Highest goes by the order of the modes and not by the place in the list: the last case names
    // Hardcore first and still expects it. It also shows that the fallback accepts a mode with a
    // closed one below it.
    const Case cases[] = {
        {{GameModeId::Normal}, GameModeId::Normal},
        {{GameModeId::Normal, GameModeId::NewGamePlus}, GameModeId::NewGamePlus},
        {{GameModeId::Hardcore, GameModeId::Normal}, GameModeId::Hardcore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked.size()) + " modes open");
        // True Gamer is in none of the unlocked lists, so each case has to take the fallback.
        SettingsSystem::Instance().GameMode = GameModeId::TrueGamer;
        ASSERT_TRUE(SettingsSystem::Save());
        OpenMenu([&](ProfileData& p) {
            p.UnlockedGameModes = c.unlocked;
            // Four levels are opened in the expected mode only. The count of open levels and the
            // scene that Continue loads then show that progress is read from the fallback mode
            // too.
            p.LevelOf(c.shown)->Level = 4;
        });
        EXPECT_EQ(SettingsSystem::Instance().GameMode, c.shown);
        // The corrected mode has to be saved as well, or the closed one would be read again at the
        // next start.
        EXPECT_EQ(SettingsSystem::LoadSettings()->GameMode, c.shown);
        EXPECT_EQ(Menu().ModeName.Get()->text, ModeLabel(c.shown));
        // With a single open mode there is nothing to switch to, so the whole switch is hidden.
        EXPECT_EQ(Shown("ModeChangeObject"), c.unlocked.size() > 1);
        EXPECT_EQ(OpenLevels(), 4);
        Click("ContinueGameButton");
        EXPECT_EQ(Engine().ActiveSceneName(), "Level4");
    }
}

TEST_F(MainMenuTest, TheLargestMoneyAndEveryModeNameStayOnOneLineInsideTheirLabels) {
    // Laid out as the renderer does, on the reference canvas.
    const auto laidOut = [](const engine::Label& label) {
        // The box comes from the label's own rectangle, and font, size and wrapping from the label
        // itself, so a change to the scene is measured without touching this test.
        const engine::Vec2 box = label.Owner().GetComponent<engine::UIRect>()->Size();
        engine::TextStyle style;
        style.size = label.fontSize;
        style.wrap = label.wrap;
        engine::TextLayout layout;
        layout.Compute(engine::Assets::GetFont(label.font), label.text, style, box.x, box.y);
        // Both halves are needed. A wrapping label shows text that is too long as extra lines,
        // while one that does not wrap keeps a single line that grows wider than its box.
        return std::pair{layout.LineCount(), layout.Bounds().w <= box.x};
    };
    OpenMenu([](ProfileData& p) {
        p.Money = std::numeric_limits<int32_t>::max();  // ten digits
        p.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus, GameModeId::Hardcore,
                               GameModeId::TrueGamer};
    });
    const engine::Label& money = *LabelNamed("MoneyText");
    // Asserted first, because a shorter text would make the fit below meaningless. The full text
    // is 2147483647$, eleven characters.
    ASSERT_EQ(money.text, std::to_string(std::numeric_limits<int32_t>::max()) + "$");
    EXPECT_EQ(laidOut(money), std::pair(1, true));
    // The name is measured before each press, so the mode the menu opens in is covered as well.
    for (int press = 0; press < kGameModeCount; ++press) {
        SCOPED_TRACE(Text("ModeName"));
        EXPECT_EQ(laidOut(*LabelNamed("ModeName")), std::pair(1, true));
        Click("ChangeGameModeButton");
    }
}

TEST_F(MainMenuTest, EveryLevelOpenAtThirtyAndFramesTakeTheRowColourOpaque) {
    OpenMenu([](ProfileData& p) { p.LevelOf(GameModeId::Normal)->Level = kLevelCount; });
    EXPECT_EQ(OpenLevels(), kLevelCount);
    for (int level = 1; level <= kLevelCount; ++level) {
        engine::Object* button = Named("Level" + std::to_string(level) + "Button");
        // This is a copy, so making it opaque on the next line changes the expected value and not
        // the row in the scene.
        engine::Color row = button->Parent()->GetComponent<LevelsRow>()->FrameColor;
        row.a = 1;
        EXPECT_EQ(button->FindChild("Frame")->GetComponent<engine::UIImage>()->color, row);
    }
}

TEST_F(MainMenuTest, SlidesPlayOnBothPanelsAndRecordThePanelInFront) {
    OpenMenu();
    // Reads the state an animator is in at this moment. The checks come straight after each press,
    // before Settle, because the slide has to begin with the press.
    const auto current = [&](const char* panel) {
        return Named(panel)->GetComponent<engine::Animator>()->CurrentState();
    };
    Click("LevelSelectButton");
    // The panel in front is recorded at the press and not when the slide ends, which is what lets
    // a later tap be judged against the new panel.
    EXPECT_EQ(Menu().ActiveMenu, MenuType::LevelSelect);
    EXPECT_EQ(current("MainPanel"), MainMenu::kToLevelSelect);
    EXPECT_EQ(current("LevelSelectPanel"), MainMenu::kToLevelSelect);
    Settle();
    // Both side panels have a button of this name, so the path says which panel's button is meant.
    Click("LevelSelectPanel/BackToMainMenuButton");
    EXPECT_EQ(Menu().ActiveMenu, MenuType::Main);
    EXPECT_EQ(current("MainPanel"), MainMenu::kFromLevelSelect);
    EXPECT_EQ(current("LevelSelectPanel"), MainMenu::kFromLevelSelect);
    Settle();
    Click("CarTuningButton");
    EXPECT_EQ(Menu().ActiveMenu, MenuType::CarTuning);
    EXPECT_EQ(current("MainPanel"), MainMenu::kToTuning);
    EXPECT_EQ(current("TuningPanel"), MainMenu::kToTuning);
    Settle();
    Click("TuningPanel/BackToMainMenuButton");
    EXPECT_EQ(Menu().ActiveMenu, MenuType::Main);
    EXPECT_EQ(current("TuningPanel"), MainMenu::kFromTuning);
}

TEST_F(MainMenuTest, TapsWhileAPanelSlidesNeverLeavePanelsOutOfPlace) {
    struct Case {
        const char* first;
        const char* second;  // tapped a few frames into the first one's slide
        MenuType front;
    };
    // The second tap must have no effect, so front is always the panel the first tap leads to. The
    // cases cover a tap on the other panel's button and a tap on the way back, from both sides.
    const Case cases[] = {
        {"LevelSelectButton", "CarTuningButton", MenuType::LevelSelect},
        {"CarTuningButton", "LevelSelectButton", MenuType::CarTuning},
        {"LevelSelectButton", "LevelSelectPanel/BackToMainMenuButton", MenuType::LevelSelect},
        {"CarTuningButton", "TuningPanel/BackToMainMenuButton", MenuType::CarTuning},
    };
    // Where the three panels are, main, level select, garage.
    const auto places = [&] {
        std::vector<engine::Vec2> at;
        for (const char* panel : {"MainPanel", "LevelSelectPanel", "TuningPanel"})
            at.push_back(Named(panel)->GetComponent<engine::UIRect>()->anchoredPosition);
        return at;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // The way back belongs to the panel that ends up in front, which depends on the first tap
        // alone.
        const char* back = c.front == MenuType::LevelSelect
                               ? "LevelSelectPanel/BackToMainMenuButton"
                               : "TuningPanel/BackToMainMenuButton";
        // The first slide alone, there and back.
        OpenMenu();
        Settle();
        Click(c.first);
        Settle();
        // Positions from an undisturbed slide serve as the reference, so the test holds no
        // coordinates that a change of layout would break.
        const auto there = places();
        Click(back);
        Settle();
        const auto backAgain = places();
        // Guards the comparisons below: if the slide moved nothing, both references would be equal
        // and matching them would prove nothing.
        ASSERT_NE(there, backAgain);

        // The scene is loaded afresh so that the disturbed run starts from the same places as the
        // reference run.
        OpenMenu();
        Settle();
        Click(c.first);
        Frames(5);
        Click(c.second);
        Settle();
        EXPECT_EQ(Menu().ActiveMenu, c.front);
        // All three panels are compared, since an interrupted slide could leave the front panel
        // right and another one displaced.
        EXPECT_EQ(places(), there);
        // And the menu still works from there.
        Click(back);
        Settle();
        EXPECT_EQ(Menu().ActiveMenu, MenuType::Main);
        EXPECT_EQ(places(), backAgain);
    }
}

TEST_F(MainMenuTest, BackKeyQuitsOnlyOnAPhoneWithTheMainPanelInFront) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* open;  // pressed before the back key; null for none
        bool quits;
    };
    // Opening the settings still counts as having the main panel in front, so the key quits there.
    // Off the phone it does not quit even from the main panel.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, nullptr, true},
        {engine::RuntimePlatform::Android, "SettingsButton", true},
        {engine::RuntimePlatform::Android, "LevelSelectButton", false},
        {engine::RuntimePlatform::Android, "CarTuningButton", false},
        {engine::RuntimePlatform::Desktop, nullptr, false},
        {engine::RuntimePlatform::WebPlayer, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::Platform::Name(c.platform)) + " " +
                     (c.open ? c.open : "main"));
        // The calls stay paired: the first one here closes the SetUp made by the test runner, and
        // the runner's own TearDown closes the last SetUp of the loop.
        TearDown();  // a fresh game: a quit cannot be taken back
        SetUp();
        // Has to come after TearDown, which puts Desktop back, and before the menu loads.
        engine::Platform::SetCurrent(c.platform);
        OpenMenu();
        // There is no Settle before the key, so the key has to be judged by the panel recorded at
        // the press and not by a finished slide.
        if (c.open) Click(c.open);
        Input("tap Escape");
        EXPECT_EQ(Engine().QuitRequested(), c.quits);
    }
}

// Keyboard and gamepad: Escape (B) goes back from a panel, Return (A) presses PLAY.
TEST_F(MainMenuTest, KeysGoBackAndPressPlay) {
    engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
    OpenMenu();
    // The about panel is checked by its own visibility, because the active menu alone would not
    // show whether it had closed.
    for (const char* panel : {"LevelSelectButton", "CarTuningButton", "AboutButton"}) {
        SCOPED_TRACE(panel);
        Click(panel);
        Settle();
        Input("tap Escape");
        Settle();
        EXPECT_EQ(Menu().ActiveMenu, MenuType::Main);
        EXPECT_FALSE(Shown("AboutPanel"));
    }
    // Escape was tapped three times by now, each time with a panel open, and none of those taps
    // may have asked to quit.
    EXPECT_FALSE(Engine().QuitRequested());
    Input("tap Return");
    Frames(2);
    // The untouched profile has only level 1 open, so that is the level PLAY leads to.
    EXPECT_EQ(Engine().ActiveSceneName(), "Level1");
}

TEST_F(MainMenuTest, StoreButtonShowsOnlyWhereAStorePageExistsAndOpensIt) {
    // Only the phone build is in a store.
    for (const auto platform :
         {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::WebPlayer,
          engine::RuntimePlatform::Android}) {
        SCOPED_TRACE(engine::Platform::Name(platform));
        engine::Platform::SetCurrent(platform);
        OpenMenu();
        Click("LevelSelectButton");
        Settle();
        const bool store = platform == engine::RuntimePlatform::Android;
        ASSERT_EQ(Shown("GoToGooglePlayStoreButton"), store);
        if (!store) continue;
        Click("GoToGooglePlayStoreButton");
        // The list is emptied in SetUp and not between platforms. One entry is right because only
        // the Android round gets as far as pressing the button.
        ASSERT_EQ(OpenedUrls().size(), 1u);
        const std::string& url = OpenedUrls()[0];
        EXPECT_TRUE(url.starts_with("https://")) << url;
        EXPECT_TRUE(url.ends_with("?id=" + engine::Platform::PackageId())) << url;
    }
    // A build without the store's address has nothing to rate.
    OverrideContent("menus.json",
                    R"({"storeDetailsPage": "", "websiteUrl": "", "shieldPrice": 100,
        "confirmPurchaseAbove": 0})");
    OpenMenu();
    EXPECT_FALSE(Shown("GoToGooglePlayStoreButton"));
}

TEST_F(MainMenuTest, ParallaxLayersDriftTwoScreenWidthsAndJumpBack) {
    // The offset is time times speed, starting over at two widths: 10 * 40 = 400, while 54 * 40 =
    // 2160 = 2 * 1080 gives 0.
    EXPECT_FLOAT_EQ(MainMenuParallaxEffect::Offset(10, 40, 1080), 400);
    EXPECT_FLOAT_EQ(MainMenuParallaxEffect::Offset(54, 40, 1080), 0);
    // The result follows the shape of the screen and not its pixel count: 1080 by 1920 and 1440 by
    // 2560 are both 9:16 and give -1080, while the taller 1080 by 2340 gives -2160.
    EXPECT_FLOAT_EQ(MenuRatio::TuningMenuY(1080, 1080, 1920), -1080);
    EXPECT_FLOAT_EQ(MenuRatio::TuningMenuY(1080, 1080, 2340), -2160);
    EXPECT_FLOAT_EQ(MenuRatio::TuningMenuY(1080, 1440, 2560), -1080);

    OpenMenu();
    auto* layer = Named("CityNear")->GetComponent<MainMenuParallaxEffect>();
    // Taken from the stored start and not from the current position, because OpenMenu has already
    // run a frame in which the layer may have moved.
    const float start = layer->_startPosition.x;
    Frames(60);
    // Uses the engine's running time instead of a fixed 60 frames, since the frame run by OpenMenu
    // counts too. The layer drifts to the left, so the offset is subtracted from the start.
    const float expected =
        MainMenuParallaxEffect::Offset(engine::Time::SinceStart(), layer->_speed, 1080);
    EXPECT_FLOAT_EQ(Named("CityNear")->GetComponent<engine::UIRect>()->anchoredPosition.x,
                    start - expected);
}

}  // namespace
}  // namespace vornix::testing
