// The pause, game-over and level-completed screens: what they freeze, pay, unlock, save and load.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "../engine/FaultInjection.h"
#include "../engine/KillAt.h"
#include "../scenes/LevelHarness.h"
#include "audio/AudioManager.h"
#include "core/BestRuns.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Ads.h"
#include "engine/AudioPlayer.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Notice.h"
#include "traffic/SpawningEnemies.h"
#include "world/PauseMenu.h"
#include "world/PlayerStaticData.h"
#include "world/ProgressTimer.h"
#include "world/SceneRestartParams.h"
#include "world/World.h"

namespace vornix::testing {
namespace {

// Drives the pause, crash and completed screens of real levels through their buttons, and calls
// the menu directly where a test needs a state that a button would leave at once. The helpers keep
// two views of the player's data apart: Profile is the live one in memory, SavedProfile is what a
// new start would read from disk. Tests set money, mode and level before they start a level, then
// compare both views with the labels shown. Several of them reset or reload the global stores
// midway to stand for a later process.
class PauseMenuTest : public LevelHarness {
protected:
    // Looked up on every call, so after a scene load it gives the menu of the new scene and not
    // one that went with the old.
    PauseMenu& Menu() { return *Find<PauseMenu>(); }
    ProfileData& Profile() { return SaveSystem::Instance(); }
    // A missing file is recorded as a failure, and an empty profile is returned so that the test
    // can run on to its other checks.
    ProfileData SavedProfile() {
        const auto saved = SaveSystem::LoadProfile();
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(ProfileData{});
    }
    // The marker text lets a test compare a label and its absence with one expectation. An object
    // that is found must carry a Label, since the component is used unchecked.
    std::string LabelOf(const std::string& name) {
        engine::Object* o = Named(name);
        return o ? o->GetComponent<engine::Label>()->text : "(hidden)";
    }
    // Skips the collision but not the crash moment: the panel comes in only after it, so the
    // helper waits up to 60 frames. A failed assertion returns from this helper only, and the
    // calling test goes on.
    void Crash() {
        Menu().GameOver();
        ASSERT_TRUE(FramesUntil([&] { return Shown("GameOver"); }, 60));
    }
    // Sets the mode and its reached level in memory without saving. The mode is unlocked before
    // LevelOf is asked for its entry, whose result is dereferenced unchecked.
    void SetMode(GameModeId mode, int32_t level) {
        SettingsSystem::Instance().GameMode = mode;
        if (mode != GameModeId::Normal) Profile().UnlockedGameModes.push_back(mode);
        Profile().LevelOf(mode)->Level = level;
    }
};

TEST_F(PauseMenuTest, PauseFreezesRoadTrafficAndTimer) {
    StartLevel("Level1");
    // The pause is worth testing only with a car on the road, so this waits up to ten seconds for
    // one to spawn.
    ASSERT_TRUE(FramesUntil([&] { return !Engine().FindAllByTag("Enemy").empty(); }, 600));
    Click("PauseButton");
    EXPECT_TRUE(PauseMenu::IsPaused);
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(Named("Player")->GetComponent<engine::AudioPlayer>()->IsPlaying());

    engine::Object* enemy = Engine().FindAllByTag("Enemy").front();
    const float enemyY = enemy->transform.Position().y;
    const float roadY = Named("Road")->transform.Position().y;
    const float timeLeft = Find<ProgressTimer>()->TimeLeft();
    const size_t cars = Engine().FindAllByTag("Enemy").size();
    // Ten seconds of frames at scale zero. The comparisons below are exact, since even a slight
    // drift would mean that something ignores the scale, and the unchanged count shows that
    // spawning stops too.
    Frames(600);
    EXPECT_EQ(enemy->transform.Position().y, enemyY);
    EXPECT_EQ(Named("Road")->transform.Position().y, roadY);
    EXPECT_EQ(Find<ProgressTimer>()->TimeLeft(), timeLeft);
    EXPECT_EQ(Engine().FindAllByTag("Enemy").size(), cars);

    Click("ResumeButton");
    EXPECT_FALSE(PauseMenu::IsPaused);
    EXPECT_FALSE(Shown("PauseOverlay"));
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(Named("Player")->GetComponent<engine::AudioPlayer>()->IsPlaying());
    Frames(2);
    // Traffic comes down the screen, so a smaller y shows that the same car is moving again.
    EXPECT_LT(enemy->transform.Position().y, enemyY);
}

TEST_F(PauseMenuTest, EscapeTogglesThePauseWhereAKeyboardSteers) {
    struct Case {
        engine::RuntimePlatform platform;
        bool pauses;
    };
    for (const Case c : {Case{engine::RuntimePlatform::WebPlayer, true},
                         Case{engine::RuntimePlatform::Desktop, true},
                         Case{engine::RuntimePlatform::Android, false}}) {
        SCOPED_TRACE(engine::Platform::Name(c.platform));
        engine::Platform::SetCurrent(c.platform);
        StartLevel("Level1");
        Input("tap Escape");
        EXPECT_EQ(Shown("PauseScreen"), c.pauses);
        // The second tap has to close the pause where the first opened it and must not open it
        // where the first did nothing, so the end state is the same on every platform.
        Input("tap Escape");
        EXPECT_FALSE(Shown("PauseScreen"));
        EXPECT_EQ(engine::Time::Scale(), 1);
    }
}

TEST_F(PauseMenuTest, EscapeLeavesTheSplashAndTheCompletedScreenAlone) {
    engine::Platform::SetCurrent(engine::RuntimePlatform::Desktop);
    // Load, unlike StartLevel, leaves the splash up, with time still frozen.
    Load("Level1");
    Frames(1);
    Input("tap Escape");
    // Two taps also catch a toggle that works unseen: a pause followed by a resume would leave the
    // scale at 1 and the level running behind the splash.
    Input("tap Escape");
    EXPECT_TRUE(Shown("SplashScreen"));
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_EQ(engine::Time::Scale(), 0);

    PlayToCompletion("Level1");
    Input("tap Escape");
    EXPECT_TRUE(Shown("LevelCompleted"));
    EXPECT_FALSE(Shown("PauseScreen"));
}

// A crash is final: nothing but the crash panel's own buttons leaves it (Escape is also the
// gamepad's Start and B), and the level can no longer be completed behind it.
TEST_F(PauseMenuTest, NothingButTheCrashPanelsButtonsLeavesIt) {
    engine::Platform::SetCurrent(engine::RuntimePlatform::WebPlayer);
    StartLevel("Level1");
    Crash();
    Input("tap Escape");
    Input("tap Escape");
    // Called directly, because the crash panel has no button for either; the menu itself has to
    // refuse them.
    Menu().ResumeGame();
    Menu().PauseGame();
    // Sending the app to the background and back must not swap the crash panel for the pause
    // screen either.
    Engine().AppPause(true);
    Engine().AppPause(false);
    Frames(1);
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_TRUE(PauseMenu::IsPaused);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_TRUE(SceneRestartParams::GameOverRestart);
    // The level's end may still be reported after the crash; it must neither show the completed
    // screen nor mark the level as completed.
    Menu().LevelCompleted();
    EXPECT_FALSE(Shown("LevelCompleted"));
    EXPECT_FALSE(Menu().Completed());

    Click("RestartButton");
    Frames(1);
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_EQ(engine::Time::Scale(), 1);
    // The music has to be playing again after the restart, not just the level running.
    const engine::AudioPlayer* track = AudioManager::Instance()->MusicPlayer(Find<World>()->Music);
    EXPECT_TRUE(track->IsPlaying());
}

TEST_F(PauseMenuTest, GameOverOffersTheShieldOnlyWhenItCanBeBought) {
    struct Case {
        int32_t money;
        bool permanentShield;
        bool offered;
    };
    // The shield costs 500, so 499 falls one short and 500 is just enough. With the permanent
    // shield there is nothing to sell, however much money there is.
    for (const Case c :
         {Case{499, false, false}, Case{500, false, true}, Case{5000, true, false}}) {
        SCOPED_TRACE(c.money);
        Profile().Money = c.money;
        Profile().ShieldPurchased = c.permanentShield;
        StartLevel("Level1");
        Crash();
        EXPECT_TRUE(Shown("GameOver"));
        EXPECT_TRUE(PauseMenu::IsPaused);
        EXPECT_TRUE(SceneRestartParams::GameOverRestart);
        EXPECT_EQ(engine::Time::Scale(), 0);
        EXPECT_EQ(Shown("BuyShieldAndRestart"), c.offered);
    }
}

TEST_F(PauseMenuTest, BuyingTheShieldPaysSavesAndReplaysWithTheBubble) {
    Profile().Money = 800;
    StartLevel("Level1");
    Crash();
    // Called directly rather than clicked, so the state between the purchase and the replay can be
    // seen: 800 - 500 = 300 is already on disk and the bubble is waiting for the next run.
    Menu().BuyShieldAndRestart();
    EXPECT_EQ(SavedProfile().Money, 300);
    EXPECT_TRUE(PlayerStaticData::BubbleUnlocked);
    // The button is dead after one purchase, so a second press before the level reloads cannot pay
    // again.
    EXPECT_FALSE(Named("BuyShieldAndRestart")->GetComponent<engine::Button>()->interactable);

    // The button itself also replays the level, with the bubble up.
    Profile().Money = 800;
    StartLevel("Level1");
    Crash();
    Click("BuyShieldAndRestart");
    Frames(1);
    EXPECT_FALSE(Shown("SplashScreen"));
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(Shown("Bubble"));
    // The replay uses the flag up as it raises the bubble, so one purchase covers one run.
    EXPECT_FALSE(PlayerStaticData::BubbleUnlocked);
    EXPECT_EQ(SavedProfile().Money, 300);
}

TEST_F(PauseMenuTest, RestartReplaysWithoutTheSplash) {
    for (const char* from : {"PauseScreen", "GameOver"}) {
        SCOPED_TRACE(from);
        StartLevel("Level2");
        // Half a second of play moves the timer off its start; without it the check for a full
        // timer below would prove little.
        Frames(30);
        if (std::string(from) == "GameOver")
            Crash();
        else
            Click("PauseButton");
        Click("RestartButton");
        Frames(1);
        EXPECT_EQ(Engine().ActiveSceneName(), "Level2");
        EXPECT_FALSE(Shown("SplashScreen"));
        EXPECT_FALSE(Shown("PauseOverlay"));
        EXPECT_FALSE(PauseMenu::IsPaused);
        EXPECT_EQ(engine::Time::Scale(), 1);
        EXPECT_FALSE(SceneRestartParams::GameOverRestart);
        EXPECT_FALSE(SceneRestartParams::SceneRestart);
        // A new run: the timer starts over, with the car's engine running.
        EXPECT_EQ(Find<ProgressTimer>()->TimeLeft(), Find<World>()->LevelTime);
        EXPECT_TRUE(Named("Player")->GetComponent<engine::AudioPlayer>()->IsPlaying());
    }
}

TEST_F(PauseMenuTest, BackToMenuClearsTheReplayFlags) {
    StartLevel("Level1");
    // The crash sets GameOverRestart, which gives the checks below something to clear; left set,
    // it could make a level opened later from the menu look like a replay.
    Crash();
    Click("BackToMenuButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(SceneRestartParams::GameOverRestart);
    EXPECT_FALSE(SceneRestartParams::SceneRestart);
    EXPECT_FALSE(PauseMenu::IsPaused);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(PauseMenuTest, NextLevelLoadsTheFollowingLevelWithAnAdAfterEveryFifth) {
    struct Case {
        const char* level;
        bool interstitial;
        const char* next;
    };
    // Levels 10 and 30 are multiples of five and bring an ad, level 7 is not. Level 30 has to come
    // last, because finishing it here switches the settings to the next mode.
    for (const Case c : {Case{"Level10", true, "Level11"}, Case{"Level7", false, "Level8"},
                         Case{"Level30", true, "MainMenu"}}) {
        SCOPED_TRACE(c.level);
        Profile().LevelOf(GameModeId::Normal)->Level = 30;
        PlayToCompletion(c.level);
        Frames(1);  // the ad service reports its placements ready
        // Finishing level 30 for the first time shows the congratulations in place of the continue
        // button, so that case has to call the menu itself.
        if (Shown("Continue")) {
            Click("NextLevelButton");
        } else {
            Menu().NextLevel();
            Frames(1);
        }
        EXPECT_EQ(engine::Ads::IsShowing(), c.interstitial);
        // The next scene is already active while the ad is still showing, so the load does not
        // wait for the ad to be closed.
        EXPECT_EQ(Engine().ActiveSceneName(), c.next);
        if (engine::Ads::IsShowing()) engine::Ads::Complete(engine::ShowResult::Skipped);
        Frames(1);
    }
}

TEST_F(PauseMenuTest, LevelRewardIsPaidForTheHighestOpenLevelOnly) {
    struct Case {
        const char* name;
        GameModeId mode;
        int32_t entry;
        int32_t worldReward;
        int32_t collected;
        int32_t paid;
        int32_t entryAfter;
    };
    // The paid column leaves out the star bonus, which is added in the loop. The mode multiplies
    // the level's reward and the fraction is dropped: 33 * 1.5 = 49.5 pays 49, and 33 * 2.5 = 82.5
    // pays 82.
    const Case cases[] = {
        {"highest open level", GameModeId::Normal, 5, 100, 37, 137, 6},
        {"replay of a finished level", GameModeId::Normal, 6, 100, 0, 0, 6},
        {"replay pays what was picked up", GameModeId::Normal, 9, 100, 12, 12, 9},
        {"New Game + truncates 49.5", GameModeId::NewGamePlus, 5, 33, 0, 49, 6},
        {"True Gamer truncates 82.5", GameModeId::TrueGamer, 5, 33, 0, 82, 6},
        {"a huge pickup sum stops at the largest amount", GameModeId::Hardcore, 5, 100,
         std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Profile and settings both start afresh, or the money and unlocked modes of one case
        // would carry over into the next.
        ForgetProfile();
        SettingsSystem::ResetForTests();
        SetMode(c.mode, c.entry);
        const int32_t before = Profile().Money;
        PlayToCompletion("Level5", [&](World& w) {
            w.MoneyReward = c.worldReward;
            w.MoneyCollected = c.collected;
        });
        // Each case is a first play of the level in its mode: its first stars pay their bonus.
        const int32_t paid = AddMoney(c.paid, StarBonusPaid());
        EXPECT_EQ(Menu().MoneyReward, paid);
        EXPECT_EQ(LabelOf("LevelText"), "LEVEL 5");
        EXPECT_EQ(LabelOf("MoneyRewardText"),
                  paid > 0 ? "+" + std::to_string(paid) + "$" : "(hidden)");
        ProfileData saved = SavedProfile();
        EXPECT_EQ(saved.Money, AddMoney(before, paid));
        EXPECT_EQ(saved.LevelOf(c.mode)->Level, c.entryAfter);
        // The level runs on behind the screen.
        EXPECT_EQ(engine::Time::Scale(), GameModes::Get(c.mode).TimeMultiplier);
    }
}

TEST_F(PauseMenuTest, LastLevelOpensTheNextModeOnce) {
    SetMode(GameModeId::Normal, 30);
    PlayToCompletion("Level30", [](World& w) {
        w.MoneyReward = 100;
        w.MoneyCollected = 5;
    });
    // Normal pays the reward unscaled: 100 + 5 picked up, plus the bonus for the first stars.
    EXPECT_EQ(Menu().MoneyReward, 105 + StarBonusPaid());
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_EQ(LabelOf("Congratulations"),
              "You have finished Normal! New\u00A0Game\u00A0+ is open now: faster traffic, more "
              "money.");
    ProfileData saved = SavedProfile();
    // The entry stays at 30 rather than moving to 31; what records the finish is the newly
    // unlocked mode, which starts at level 1.
    EXPECT_EQ(saved.LevelOf(GameModeId::Normal)->Level, 30);
    EXPECT_EQ(saved.UnlockedGameModes,
              (std::vector<GameModeId>{GameModeId::Normal, GameModeId::NewGamePlus}));
    EXPECT_EQ(saved.LevelOf(GameModeId::NewGamePlus)->Level, 1);
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::NewGamePlus);
    // Saved with the unlock: a game closed now comes back in the new mode.
    EXPECT_EQ(SettingsSystem::LoadSettings()->GameMode, GameModeId::NewGamePlus);

    // RETRY replays level 30 of the mode just finished, not of the new one (not open there).
    Click("RestartButton");
    Frames(1);
    EXPECT_EQ(Engine().ActiveSceneName(), "Level30");
    // Finishing the level had switched the mode to New Game +, so the retry has to switch it back,
    // in memory and on disk.
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::Normal);
    EXPECT_EQ(SettingsSystem::LoadSettings()->GameMode, GameModeId::Normal);
    Frames(2);
    EXPECT_EQ(engine::Time::Scale(), GameModes::Get(GameModeId::Normal).TimeMultiplier);

    // Finished again in the first mode: only what was picked up, and the way on leads to the menu.
    PlayToCompletion("Level30");
    // The entry still reads 30, as it did at the first finish, yet neither the reward nor the
    // unlock may come a second time.
    EXPECT_EQ(Menu().MoneyReward, 0);
    EXPECT_TRUE(Shown("Continue"));
    EXPECT_FALSE(Shown("Congratulations"));
    EXPECT_EQ(SavedProfile().UnlockedGameModes.size(), 2u);
}

TEST_F(PauseMenuTest, FinishingTheLastModeShowsTheFinalMessageAndPaysItOnce) {
    SetMode(GameModeId::TrueGamer, 30);
    PlayToCompletion("Level30", [](World& w) { w.MoneyReward = 100; });
    // The last mode multiplies by 2.5, so 100 becomes 250.
    EXPECT_EQ(Menu().MoneyReward, 250 + StarBonusPaid());
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_EQ(LabelOf("Congratulations"), PauseMenu::kFinalMessage);
    EXPECT_EQ(SettingsSystem::Instance().GameMode, GameModeId::TrueGamer);
    const int32_t money = SavedProfile().Money;

    // A replay shows the message again but pays only what was picked up.
    PlayToCompletion("Level30", [](World& w) {
        w.MoneyReward = 100;
        w.MoneyCollected = 3;
    });
    // Exactly the pickups: the final reward is marked as paid, and the same result earns no
    // further star bonus.
    EXPECT_EQ(Menu().MoneyReward, 3);
    EXPECT_EQ(LabelOf("Congratulations"), PauseMenu::kFinalMessage);
    EXPECT_EQ(SavedProfile().Money, money + 3);
    // Also in a later process.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(PauseMenu::kFinalRewardKey), 1);
}

// Without a file to record it in, the final reward is not paid at all rather than at every finish.
TEST_F(PauseMenuTest, UnreadablePreferencesNeverPayTheFinalRewardTwice) {
    std::filesystem::remove(engine::Files::Join(dataDir, "prefs.json"));
    // A directory under the file's name can be neither read nor written as a file, so the mark of
    // the paid reward cannot be stored.
    std::filesystem::create_directory(engine::Files::Join(dataDir, "prefs.json"));
    engine::Prefs::Reload();
    SetMode(GameModeId::TrueGamer, 30);
    int32_t bonuses = 0;
    for (int finish = 0; finish < 3; ++finish) {
        PlayToCompletion("Level30", [](World& w) { w.MoneyReward = 100; });
        // The best runs are kept in their own file: only the first finish's stars pay.
        if (finish > 0) {
            EXPECT_EQ(StarBonusPaid(), 0);
        }
        bonuses += StarBonusPaid();
        // The 250 of the final reward is missing from every finish, the first included, while the
        // message is still shown.
        EXPECT_EQ(Menu().MoneyReward, StarBonusPaid()) << "finish " << finish;
        EXPECT_EQ(LabelOf("Congratulations"), PauseMenu::kFinalMessage);
        engine::Prefs::Reload();  // as a later process would
    }
    // The profile itself can still be saved, so the star bonus does reach the disk and is all that
    // it holds.
    EXPECT_EQ(SavedProfile().Money, bonuses);
}

// The finish killed before each file operation it makes, then the game started again: the final
// reward is in the profile exactly when its mark is, and the next finish pays what is missing.
TEST_F(PauseMenuTest, FinalRewardKilledAtAnyPointIsPaidExactlyOnce) {
    constexpr int32_t kFinal = 250;  // 100 in the last mode
    int points = 0;
    // Each round starts from the same files and kills the finish one file operation later than the
    // round before. The first round in which the finish gets through unkilled is checked as well
    // and ends the loop.
    for (int n = 1;; ++n) {
        // Stops the test if the number of operations keeps growing, which would otherwise loop for
        // ever.
        ASSERT_LT(n, 300) << "the finish never ended";
        for (const char* file : {"prefs.json", "PlayerData.save", "Vornix.settings"})
            std::filesystem::remove(engine::Files::Join(dataDir, file));
        SaveSystem::ResetForTests();
        SettingsSystem::ResetForTests();
        engine::Prefs::Reload();
        SetMode(GameModeId::TrueGamer, 30);
        // Both files are written before the kill is armed, so even a kill at the very first
        // operation leaves a complete starting state to come back to.
        ASSERT_TRUE(SaveSystem::Save());
        ASSERT_TRUE(SettingsSystem::Save());
        // Level 30's stars were earned before: only the final reward is at stake here.
        BestRuns::ResetForTests();
        BestRuns::Instance().Record(GameModeId::TrueGamer, 30, 1 << 30, 7);
        ASSERT_TRUE(BestRuns::Instance().Save());
        const bool killed = engine::testing::KilledBeforeOperation(
            n, [&] { PlayToCompletion("Level30", [](World& w) { w.MoneyReward = 100; }); });

        // Whatever memory holds is dropped, so the checks see only what the killed finish left on
        // disk, as a restarted game would.
        SaveSystem::ResetForTests();
        SettingsSystem::ResetForTests();
        engine::Prefs::Reload();
        const bool marked = [&] {
            Profile();  // the start settles what the kill left
            return engine::Prefs::GetInt(PauseMenu::kFinalRewardKey) == 1;
        }();
        // Mark and money must agree: a mark without money would lose the reward, and money without
        // a mark would pay it twice.
        EXPECT_EQ(SavedProfile().Money, marked ? kFinal : 0) << "killed at " << n;
        PlayToCompletion("Level30", [](World& w) { w.MoneyReward = 100; });
        // Finishing again makes up the 250 only if the mark is missing, so both paths end at the
        // same total below.
        EXPECT_EQ(Menu().MoneyReward, marked ? 0 : kFinal) << "killed at " << n;
        EXPECT_EQ(SavedProfile().Money, kFinal) << "killed at " << n;
        if (!killed) break;
        ++points;
    }
    // Guards the test itself: if the kills hardly ever struck, the loop would end early and pass
    // with next to nothing tried.
    EXPECT_GE(points, 12) << points;
}

// A full disk at a save point: the player hears of it at once and the reward is not lost.
TEST_F(PauseMenuTest, FailedSaveIsToldAtOnceAndMadeAgainAtTheNextSavePoint) {
    Profile();  // the first run's profile is on disk before the disk fills
    // Only writes to the profile fail, so the other files are still saved as usual.
    engine::testing::InjectFault(engine::Files::FileOp::Write, ENOSPC, "PlayerData.save");
    PlayToCompletion("Level1", [](World& w) { w.MoneyReward = 100; });
    const int32_t paid = 100 + StarBonusPaid();
    EXPECT_EQ(LabelOf("MoneyRewardText"), "+" + std::to_string(paid) + "$");
    ASSERT_TRUE(engine::Notice::IsShowing(Engine()));
    const std::string message = LabelOf("Message");
    // The notice has to name both the folder and the system's own reason, ENOSPC in words, so that
    // the player knows where to make room.
    EXPECT_NE(message.find(dataDir), std::string::npos) << message;
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    EXPECT_EQ(Profile().Money, paid);
    // Memory has the reward and the disk does not; that gap is what the next save has to close.
    EXPECT_EQ(SavedProfile().Money, 0);

    Click("NoticeOkButton");
    // An error code of zero takes the fault away again.
    engine::testing::InjectFault(engine::Files::FileOp::Write, 0);
    PlayToCompletion("Level1", [](World& w) { w.MoneyReward = 100; });
    EXPECT_FALSE(engine::Notice::IsShowing(Engine()));
    // Comparing the two views shows that the later save carried the first reward too, not only
    // what the second finish paid.
    EXPECT_EQ(SavedProfile().Money, Profile().Money);
    EXPECT_GE(SavedProfile().Money, 100);
}

TEST_F(PauseMenuTest, NextModeCycles) {
    struct Case {
        GameModeId from, to;
    };
    // The last mode wraps round to the first, and a value outside the known modes, such as 7,
    // falls back to Normal as well.
    for (const Case c : {Case{GameModeId::Normal, GameModeId::NewGamePlus},
                         Case{GameModeId::NewGamePlus, GameModeId::Hardcore},
                         Case{GameModeId::Hardcore, GameModeId::TrueGamer},
                         Case{GameModeId::TrueGamer, GameModeId::Normal},
                         Case{static_cast<GameModeId>(7), GameModeId::Normal}})
        EXPECT_EQ(PauseMenu::GetNextGameMode(c.from), c.to) << static_cast<int>(c.from);
}

TEST_F(PauseMenuTest, WebPlayerOffersNoDoubleReward) {
    engine::Platform::SetCurrent(engine::RuntimePlatform::WebPlayer);
    PlayToCompletion("Level1");
    // There is a reward on show, so the missing button comes from the platform and not from having
    // nothing to double.
    EXPECT_TRUE(Shown("MoneyRewardText"));
    EXPECT_FALSE(Shown("MakeItDoubleButton"));
}

}  // namespace
}  // namespace vornix::testing
