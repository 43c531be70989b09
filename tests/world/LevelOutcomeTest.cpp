// A completed level's rules without a scene: what opens, what is paid, what is saved.
#include "world/LevelOutcome.h"

#include <gtest/gtest.h>

#include <string>

#include "../records/TempDataDir.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

namespace vornix::testing {
namespace {

// Feeds finished runs straight to LevelOutcome::Complete and compares the returned outcome with
// the profile and settings read back from disk. Open prepares the state in memory: the mode being
// played and the level reached in it. Complete then has to pay, move the level on and save.
// Profile, settings, preferences and platform are all global, so the setup reloads the preferences
// once the temporary folder is in place, and the teardown reloads them once it is gone.
class LevelOutcomeTest : public TempDataDir {
protected:
    void SetUp() override {
        TempDataDir::SetUp();
        engine::Prefs::Reload();
        engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
    }
    void TearDown() override {
        TempDataDir::TearDown();
        engine::Prefs::Reload();
    }
    // Changes memory only and leaves the saving to the code under test. A mode other than Normal
    // is added to the unlocked list before its entry is looked up, because the result of LevelOf
    // is dereferenced unchecked. A second call for the same mode would list it twice.
    static void Open(GameModeId mode, int32_t level) {
        ProfileData& profile = SaveSystem::Instance();
        if (mode != GameModeId::Normal) profile.UnlockedGameModes.push_back(mode);
        profile.LevelOf(mode)->Level = level;
        SettingsSystem::Instance().GameMode = mode;
    }
};

TEST_F(LevelOutcomeTest, RulesOfACompletedLevel) {
    using Finish = LevelOutcome::Finish;
    // The run holds the level, its reward and the money picked up, in that order: {5, 100, 37}
    // with entry 5 pays 100 + 37 = 137 and moves the entry to 6.
    struct Case {
        const char* name;
        GameModeId mode;
        int32_t entry;
        LevelOutcome::Run run;
        int32_t reward;
        int32_t entryAfter;
        Finish finish;
        GameModeId modeAfter;
    };
    // The level's reward is due only when the run's level equals the entry; with entry 6, a run of
    // level 5 pays its pickups alone. Finishing the last level leaves Normal's entry at 30 and
    // opens the next mode, while the last mode's entry moves past the end.
    const Case cases[] = {
        {"highest open level",
         GameModeId::Normal,
         5,
         {5, 100, 37},
         137,
         6,
         Finish::None,
         GameModeId::Normal},
        {"replay pays the pickups",
         GameModeId::Normal,
         6,
         {5, 100, 4},
         4,
         6,
         Finish::None,
         GameModeId::Normal},
        {"Hardcore scales the reward",
         GameModeId::Hardcore,
         2,
         {2, 33, 0},
         static_cast<int32_t>(33 * GameModes::Get(GameModeId::Hardcore).MoneyMultiplier),
         3,
         Finish::None,
         GameModeId::Hardcore},
        {"last level opens the next mode",
         GameModeId::Normal,
         30,
         {30, 100, 5},
         105,
         30,
         Finish::Mode,
         GameModeId::NewGamePlus},
        {"last level of a mode just opened",
         GameModeId::NewGamePlus,
         1,
         {30, 100, 0},
         0,
         1,
         Finish::None,
         GameModeId::NewGamePlus},
        {"last mode's end pays once",
         GameModeId::TrueGamer,
         30,
         {30, 100, 0},
         static_cast<int32_t>(100 * GameModes::Get(GameModeId::TrueGamer).MoneyMultiplier),
         kLevelCount + 1,  // past the last level: every level of every mode is done
         Finish::Game,
         GameModeId::TrueGamer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSystem::ResetForTests();
        SettingsSystem::ResetForTests();
        // The mark of a paid final reward is kept in the preferences, apart from the profile, so
        // it has to be cleared separately or it could carry over between cases.
        engine::Prefs::DeleteKey(LevelOutcome::kFinalRewardKey);
        Open(c.mode, c.entry);
        const int32_t before = SaveSystem::Instance().Money;
        const LevelOutcome outcome = LevelOutcome::Complete(c.run);
        EXPECT_EQ(outcome.Reward(), c.reward);
        EXPECT_EQ(outcome.Finished(), c.finish);
        EXPECT_EQ(outcome.PlayedMode(), c.mode);
        EXPECT_EQ(SettingsSystem::Instance().GameMode, c.modeAfter);
        // Read from disk, not from the instance, so a reward that was paid but not saved fails
        // here; a missing profile throws.
        ProfileData saved = SaveSystem::LoadProfile().value();
        EXPECT_EQ(saved.Money, before + c.reward);
        EXPECT_EQ(saved.LevelOf(c.mode)->Level, c.entryAfter);
        if (c.finish == Finish::Mode) {
            EXPECT_EQ(saved.LevelOf(c.modeAfter)->Level, 1);
            // Saved with the unlock: a game closed on the completed screen keeps the new mode.
            EXPECT_EQ(SettingsSystem::LoadSettings()->GameMode, c.modeAfter);
        }
    }
}

TEST_F(LevelOutcomeTest, TheEndOfTheGameIsToldEveryTimeAndPaidOnce) {
    Open(GameModeId::TrueGamer, 30);
    EXPECT_GT(LevelOutcome::Complete({30, 100, 0}).Reward(), 0);
    engine::Prefs::Reload();  // as a later process would
    const LevelOutcome again = LevelOutcome::Complete({30, 100, 2});
    EXPECT_EQ(again.Finished(), LevelOutcome::Finish::Game);
    // Only the two picked up are paid, although the run carries the level reward of 100 again.
    EXPECT_EQ(again.Reward(), 2);
}

TEST_F(LevelOutcomeTest, TheVideoDoublesTheRewardOnceWhereItIsOffered) {
    Open(GameModeId::Normal, 1);
    LevelOutcome outcome = LevelOutcome::Complete({1, 150, 0});
    EXPECT_TRUE(outcome.OffersDoubleReward());
    EXPECT_EQ(outcome.PayDoubleReward(), 150);
    // The second call pays nothing, so the saved total is 150 + 150 = 300 and not 450.
    EXPECT_EQ(outcome.PayDoubleReward(), 0);
    EXPECT_TRUE(outcome.RewardDoubled());
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, 300);

    engine::Platform::SetCurrent(engine::RuntimePlatform::WebPlayer);
    // Level 2 is the highest open level after the run above, so this run does earn its reward; it
    // is the platform alone that withholds the offer.
    EXPECT_FALSE(LevelOutcome::Complete({2, 150, 0}).OffersDoubleReward());
    engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
    LevelOutcome nothing = LevelOutcome::Complete({1, 150, 0});  // a replay, nothing picked up
    EXPECT_FALSE(nothing.OffersDoubleReward());
    EXPECT_EQ(nothing.PayDoubleReward(), 0);
}

TEST_F(LevelOutcomeTest, NextSceneAfterALevel) {
    // The second to last level still leads to a level; only the last one leads to the menu.
    EXPECT_EQ(LevelOutcome::NextScene(1), "Level2");
    EXPECT_EQ(LevelOutcome::NextScene(kLevelCount - 1), "Level" + std::to_string(kLevelCount));
    EXPECT_EQ(LevelOutcome::NextScene(kLevelCount), "MainMenu");
}

}  // namespace
}  // namespace vornix::testing
