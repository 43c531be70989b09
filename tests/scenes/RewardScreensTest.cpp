// The menu's achievements window and daily reward window, pressed as a player presses them, with
// a clock the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "LevelHarness.h"
#include "audio/AudioManager.h"
#include "core/BestRuns.h"
#include "core/ClipNames.h"
#include "core/SaveSystem.h"
#include "core/SettingsSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "profile/AchievementRow.h"
#include "profile/Achievements.h"
#include "profile/DailyRewardUI.h"
#include "profile/DailyRewards.h"
#include "profile/DailyRewardsInterface.h"
#include "profile/GainFloater.h"
#include "profile/RewardBadges.h"
#include "profile/RunAchievements.h"

namespace vornix::testing {
namespace {

using engine::DateTime;

// A text that can't be parsed is reported as a test failure and gives a default DateTime, so the
// caller never reads an empty result.
DateTime At(const char* text) {
    const auto parsed = DateTime::ParseIso8601(text, 60);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(DateTime{});
}

// The common starting point: tests place earlier claims relative to it, in hours before or after.
const DateTime kMorning = At("2026-12-24T10:00:00");

class RewardScreensTest : public LevelHarness {
protected:
    // The clock is set before the scene loads, since the menu decides in its first frame what is
    // due. From then on the engine's frames move the time forward. Anything the menu should find,
    // such as an earlier claim or a saved profile, has to be in place before this call.
    void OpenMenu(DateTime moment) {
        engine::Time::SetLocalClock(moment);
        Load("MainMenu");
        Frames(1);
    }
    // A missing or hidden object reads as "(hidden)", which no label is expected to say, so a
    // comparison fails with a readable message instead of a crash.
    std::string Text(const std::string& name) {
        engine::Object* o = Named(name);
        return o ? o->GetComponent<engine::Label>()->text : "(hidden)";
    }
    // For child names that occur more than once, such as the "Count" inside each badge: the search
    // starts at the outer object.
    std::string Text(const std::string& outer, const std::string& name) {
        engine::Object* o = Named(outer);
        engine::Object* child = o ? o->FindChild(name) : nullptr;
        return child ? child->GetComponent<engine::Label>()->text : "(hidden)";
    }
    bool CashPlaying() {
        return AudioManager::Instance()->SoundPlayer(ClipNames::CASH_SOUND)->IsPlaying();
    }
    // Writes the two preferences that a real claim leaves behind, the day and its time, so a test
    // can begin in the middle of a streak without playing the days before.
    static void Claimed(int day, DateTime moment) {
        engine::Prefs::SetInt(DailyRewards::LAST_REWARD, day);
        engine::Prefs::SetString(DailyRewards::LAST_REWARD_TIME, moment.ToRoundTrip());
    }
    // The cells come in calendar order, so index 0 is day 1. The pointers belong to the loaded
    // menu and must not be used after another Load.
    std::vector<DailyRewardUI*> Cells() {
        std::vector<DailyRewardUI*> cells;
        for (const auto& h : Find<DailyRewardsInterface>()->dailyRewardsUI)
            cells.push_back(h.Get());
        return cells;
    }
    std::vector<AchievementRow*> Rows() { return Engine().FindAll<AchievementRow>(); }
};

TEST_F(RewardScreensTest, NewPlayerClaimsDayOneAndTheWindowCountsDownToDayTwo) {
    OpenMenu(kMorning);
    EXPECT_EQ(Text("DailyTimeText"), "DAILY!");
    Click("DailyRewardsButton");
    const DailyRewards& keeper = *DailyRewards::instance();
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), keeper.rewards.size());
    for (DailyRewardUI* cell : cells) {
        const bool first = cell->day == 1;
        // With no claim on record only day 1 can be taken; each later cell has to wait, however
        // many days the content lists.
        EXPECT_EQ(cell->state, first ? DailyRewardState::UNCLAIMED_AVAILABLE
                                     : DailyRewardState::UNCLAIMED_UNAVAILABLE);
        EXPECT_EQ(cell->imageRewardBackground->color,
                  first ? cell->colorClaim : cell->colorUnclaimed);
        EXPECT_EQ(cell->textDay->text, "Day " + std::to_string(cell->day));
        EXPECT_EQ(cell->textReward->text, std::to_string(cell->reward.reward) + "$");
    }
    EXPECT_EQ(Text("TextTimeDue"), "You can claim your reward!");
    // While a reward waits, the claim button takes the place of this close button; the two swap
    // after the claim.
    EXPECT_FALSE(Shown("buttonClose"));

    Click("buttonClaim");
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, keeper.rewards[0].reward);
    EXPECT_TRUE(CashPlaying());
    EXPECT_FALSE(Shown("buttonClaim"));
    EXPECT_TRUE(Shown("buttonClose"));
    // The claimed day keeps its place, with a tick; what it paid rises from the claim.
    EXPECT_TRUE(cells[0]->Owner().ActiveSelf());
    EXPECT_EQ(cells[0]->state, DailyRewardState::CLAIMED);
    EXPECT_TRUE(cells[0]->imageClaimed->ActiveSelf());
    EXPECT_FALSE(cells[1]->imageClaimed->ActiveSelf());
    EXPECT_EQ(Text("GainText"), "+" + std::to_string(keeper.rewards[0].reward) + "$");
    EXPECT_EQ(Text("NextDayText"), "Day 2 of " + std::to_string(cells.size()) + " comes next");
    Frames(1);
    // The wait starts at 24 hours and a few frames have passed since the claim. The rest is cut to
    // whole seconds, so it reads 23:59:59 and not 24:00:00.
    EXPECT_EQ(Text("TextTimeDue"), "Come back in 23:59:59 for your next reward");
    // The button on the menu rounds the hours up instead: just under 24 hours left reads "<24h",
    // and about one minute left reads "<01h" in the next test.
    EXPECT_EQ(Text("DailyTimeText"), "<24h");

    Click("buttonClose");
    EXPECT_FALSE(Shown("DailyRewardsPanel"));
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, keeper.rewards[0].reward) << "paid once";
}

TEST_F(RewardScreensTest, NextDayFallsDueAtTwentyFourHoursWithTheWindowClosed) {
    Claimed(1, kMorning);
    // A minute and a few frames before day 2.
    OpenMenu(kMorning.AddSeconds(23 * 3600 + 58 * 60 + 59.9));
    EXPECT_EQ(Text("DailyTimeText"), "<01h");
    Click("DailyRewardsButton");
    EXPECT_EQ(Text("TextTimeDue"), "Come back in 00:01:00 for your next reward");
    EXPECT_TRUE(Shown("buttonClose"));
    Click("buttonClose");

    // 3660 frames are 61 seconds, just past the 60.1 that were left. The window stays closed
    // meanwhile, so the countdown has to run without it.
    for (int i = 0; i < 61 * 60; ++i) Frames(1);  // a minute on the menu
    EXPECT_EQ(Text("DailyTimeText"), "DAILY!");
    Click("DailyRewardsButton");
    EXPECT_EQ(Text("TextTimeDue"), "You can claim your reward!");
    const auto cells = Cells();
    EXPECT_TRUE(cells[0]->imageClaimed->ActiveSelf());
    EXPECT_EQ(cells[1]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(Text("NextDayText"), "Day 2 of " + std::to_string(cells.size()) + " is ready");
    Click("buttonClaim");
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::LAST_REWARD), 2);
    // The claim on day 1 was only written to the preferences and paid nothing, so the money is the
    // second day's reward alone.
    EXPECT_EQ(SaveSystem::Instance().Money, DailyRewards::instance()->rewards[1].reward);
}

TEST_F(RewardScreensTest, AfterTheLastDayTheCalendarComesBackWithDayOne) {
    // The length of the calendar is read from the content, so the test holds when days are added
    // or removed.
    const int last = static_cast<int>([] {
        engine::ContentCheck check;
        return LoadDailyRewards(check);
    }()
                                          .size());
    // 25 hours is past the 24-hour wait but not long enough to lose the streak, so the last day is
    // the one due.
    Claimed(last - 1, kMorning.AddHours(-25));
    OpenMenu(kMorning);
    Click("DailyRewardsButton");
    const auto cells = Cells();
    EXPECT_EQ(cells.back()->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    Click("buttonClaim");
    // The run is done: the next one shows, day 1 coming, rather than an empty panel.
    for (DailyRewardUI* cell : cells) {
        // The cells fetched before the claim are checked again, so the window has to reuse them
        // for the new run instead of building others.
        EXPECT_TRUE(cell->Owner().ActiveSelf()) << cell->day;
        EXPECT_EQ(cell->state, DailyRewardState::UNCLAIMED_UNAVAILABLE) << cell->day;
    }
    Frames(1);
    // rfind with position 0 looks only at the start of the text, so the words after the time are
    // free to differ.
    EXPECT_EQ(Text("TextTimeDue").rfind("Come back in 23:59:59", 0), 0u) << Text("TextTimeDue");

    // The menu left open for a day.
    for (int hour = 0; hour < 25; ++hour) Engine().Frame(3600);
    EXPECT_EQ(Text("TextTimeDue"), "You can claim your reward!");
    for (DailyRewardUI* cell : cells) {
        EXPECT_TRUE(cell->Owner().ActiveSelf()) << cell->day;
        EXPECT_EQ(cell->state, cell->day == 1 ? DailyRewardState::UNCLAIMED_AVAILABLE
                                              : DailyRewardState::UNCLAIMED_UNAVAILABLE);
    }
    Click("buttonClaim");
    // The stored day goes back from the last one to 1, so the calendar goes round instead of
    // counting on.
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::LAST_REWARD), 1);
}

// What the window says to a player who set the clock back or missed a day.
TEST_F(RewardScreensTest, WindowTellsTheTrueWaitAndALostStreak) {
    // A claim 30 hours in the future falls due 24 hours after that, which is 54 hours away: 2 days
    // and 6 hours, less the frames already run, gives "2 days 05:59:59" and "<54h". Thirty hours
    // after a claim the next day is simply due, while after 50 the streak is lost, though a reward
    // can still be claimed.
    const struct {
        const char* name;
        int hoursSinceClaim;
        const char* text;
        const char* miniBar;
        bool claimable;
    } cases[] = {
        {"clock set back 30 h", -30, "Come back in 2 days 05:59:59 for your next reward", "<54h",
         false},
        {"a day missed", 50,
         "You missed a day, so your streak starts again at day 1. You can claim your reward!",
         "DAILY!", true},
        {"next day", 30, "You can claim your reward!", "DAILY!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign is turned round because the table counts hours since the claim: 50 becomes 50
        // hours before kMorning, and -30 becomes 30 hours after it.
        Claimed(3, kMorning.AddHours(-c.hoursSinceClaim));
        OpenMenu(kMorning);
        Click("DailyRewardsButton");
        Frames(1);
        EXPECT_EQ(Text("TextTimeDue"), c.text);
        EXPECT_EQ(Text("DailyTimeText"), c.miniBar);
        EXPECT_EQ(Shown("buttonClaim"), c.claimable);
        // This button is there in each case, whether or not a reward is waiting, unlike
        // buttonClose, which is hidden while one can be claimed.
        Click("buttonCloseWindow");
    }
}

TEST_F(RewardScreensTest, ClaimThenClaimAllPaysEveryReachedMilestoneOnceAndItStaysClaimed) {
    ProfileData& profile = SaveSystem::Instance();
    // Level is the level to be played next, so 30 stands for 29 finished ones.
    profile.LevelOf(GameModeId::Normal)->Level = 30;
    profile.LevelOf(GameModeId::NewGamePlus)->Level = 1;
    ASSERT_TRUE(SaveSystem::Save());
    OpenMenu(kMorning);
    Click("AchievementsButton");

    const auto rows = Rows();
    std::vector<const AchievementRow*> reached;
    int64_t total = 0;
    for (const AchievementRow* row : rows) {
        const Achievement& a = row->Shown();
        // Worked out here from target and progress, so that the status and the button shown by the
        // row are checked against something other than themselves.
        const bool due = a.Target <= Achievements::Progress(a.Goal);
        EXPECT_EQ(a.Status, due ? AchievementStatus::Available : AchievementStatus::Unavailable);
        EXPECT_EQ(row->ClaimButton->interactable, due) << a.AchievementId;
        EXPECT_EQ(row->RewardText->text, std::to_string(a.RewardValue) + "$");
        if (due) {
            reached.push_back(row);
            total += a.RewardValue;
        }
    }
    ASSERT_GE(reached.size(), 2u) << "the list needs two milestones within 30 levels";
    ASSERT_LT(reached.size(), rows.size()) << "and one beyond";
    EXPECT_TRUE(Shown("ClaimAllButton"));

    Click("ClaimButton");  // the first row's
    // Only the first reward so far. CLAIM ALL must then add the others without paying this one
    // again, which the comparison with `total` would show.
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, reached[0]->Shown().RewardValue);
    EXPECT_TRUE(CashPlaying());
    EXPECT_EQ(reached[0]->FrameImage->color, (engine::Color{0, 0.7924528f, 0.06770106f, 1}));
    Click("ClaimAllButton");
    EXPECT_FALSE(Shown("ClaimAllButton"));
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, total);
    std::vector<std::string> ids;
    for (const AchievementRow* row : reached) ids.push_back(row->Shown().AchievementId);
    // The profile stores optional strings, so the plain ids are converted before the vectors can
    // be compared. The comparison also fixes the order: first the row claimed alone, then the
    // others from top to bottom.
    std::vector<std::optional<std::string>> expected(ids.begin(), ids.end());
    EXPECT_EQ(SaveSystem::LoadProfile()->ClaimedAchievements, expected);

    // Next time, with the profile read from its file again.
    Click("CloseAchievementsButton");
    // Drops the profile in memory, so that the menu opened next has to rely on what was written to
    // the file.
    SaveSystem::ResetForTests();
    OpenMenu(kMorning);
    Click("AchievementsButton");
    size_t claimed = 0;
    // Rows are fetched again because the menu was loaded anew; the pointers in `reached` belong to
    // the old scene, and only their number is used from here on.
    for (const AchievementRow* row : Rows()) {
        if (row->Shown().Status != AchievementStatus::Claimed) continue;
        ++claimed;
        EXPECT_FALSE(row->ClaimButton->interactable);
    }
    EXPECT_EQ(claimed, reached.size());
    EXPECT_FALSE(Shown("ClaimAllButton")) << "nothing left to claim";
    EXPECT_EQ(SaveSystem::Instance().Money, total);
}

TEST_F(RewardScreensTest, StarAndNearMissMilestonesCountTheBestRunsAndPayOnce) {
    // 30 stars in Normal, 3 in Hardcore, 40 near misses; read back as at the next start.
    BestRuns& runs = BestRuns::Instance();
    // Ten runs in Normal bring 30 stars and the Hardcore run below brings 3. Stars adds up all
    // modes and comes to 33, while StarsInOneMode takes the best single mode and stays at 30.
    for (int32_t level = 1; level <= 10; ++level) runs.Record(GameModeId::Normal, level, 100, 7);
    runs.Record(GameModeId::Hardcore, 1, 100, 7);
    runs.AddNearMisses(40);
    ASSERT_TRUE(runs.Save());
    // Forgets the runs in memory, so the 40 near misses checked next must come from the saved
    // file.
    BestRuns::ResetForTests();
    ASSERT_EQ(BestRuns::Instance().NearMisses(), 40);
    const struct {
        AchievementGoal goal;
        int32_t progress;
    } goals[] = {{AchievementGoal::Stars, 33},
                 {AchievementGoal::StarsInOneMode, 30},
                 {AchievementGoal::NearMisses, 40}};

    OpenMenu(kMorning);
    Click("AchievementsButton");
    int64_t due = 0;
    std::set<AchievementGoal> reachedGoals, openGoals;
    for (const AchievementRow* row : Rows()) {
        const Achievement& a = row->Shown();
        SCOPED_TRACE(a.AchievementId);
        for (const auto& g : goals) {
            // Rows with a goal outside the table, such as finished levels, are passed over; their
            // rewards would show up as a surplus in the sum paid below.
            if (g.goal != a.Goal) continue;
            const bool ready = a.Target <= g.progress;
            EXPECT_EQ(a.Status,
                      ready ? AchievementStatus::Available : AchievementStatus::Unavailable);
            if (ready) {
                due += a.RewardValue;
                // The sets collect goals, not rows, so several milestones of one goal count once.
                // A goal can be in both sets when one of its targets is met and a higher one is
                // not.
                reachedGoals.insert(a.Goal);
            } else {
                openGoals.insert(a.Goal);
                EXPECT_EQ(row->StateText->text,
                          std::to_string(g.progress) + "/" + std::to_string(a.Target));
            }
        }
    }
    ASSERT_EQ(reachedGoals.size(), 2u) << "a star and a near-miss milestone within reach";
    ASSERT_EQ(openGoals.size(), 3u) << "and one of each goal beyond it";

    // Nothing else is due for a new player: CLAIM ALL pays exactly these, once.
    Click("ClaimAllButton");
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, due);
    Click("CloseAchievementsButton");
    SaveSystem::ResetForTests();
    BestRuns::ResetForTests();
    OpenMenu(kMorning);
    Click("AchievementsButton");
    EXPECT_FALSE(Shown("ClaimAllButton"));
    // Calls the claim on each row directly, past the disabled or hidden buttons, so the refusal to
    // pay twice, or to pay for an open milestone, has to come from the claim itself.
    for (AchievementRow* row : Rows()) row->ClaimReward();
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, due);
}

TEST_F(RewardScreensTest, MoreRowsThanTheWindowHoldsScrollIntoView) {
    OpenMenu(kMorning);
    Click("AchievementsButton");
    engine::Object* area = Named("AchievementsScroll");
    ASSERT_NE(area, nullptr);
    auto* scroll = area->GetComponent<engine::ScrollArea>();
    const auto rect = [](const engine::Object& o) {
        return o.GetComponent<engine::UIRect>()->CanvasRect();
    };
    const auto inside = [&](const engine::Object& row) {
        const engine::Rect r = rect(row), a = rect(*area);
        // Compares top and bottom edges only, with half a unit to spare for rounding; a row that
        // sticks out further counts as outside.
        return r.y >= a.y - 0.5f && r.y + r.h <= a.y + a.h + 0.5f;
    };
    Frames(1);
    const auto rows = Rows();
    // A precondition as much as a check: if the whole list fitted in the window, the scrolling
    // below would prove nothing.
    ASSERT_FALSE(inside(rows.back()->Owner())) << "the list no longer needs to scroll";
    EXPECT_TRUE(inside(rows.front()->Owner()));
    // Position 1 is the end of the list: the last row comes into view and the first one leaves it.
    scroll->SetNormalizedPosition(1);
    Frames(1);
    EXPECT_TRUE(inside(rows.back()->Owner()));
    EXPECT_FALSE(inside(rows.front()->Owner()));
}

TEST_F(RewardScreensTest, FinishingTheLastLevelOfTheLastModeCompletesEveryLevel) {
    ProfileData& profile = SaveSystem::Instance();
    // With each mode open and standing at its final level, only the very last level of the last
    // mode is still unfinished. That is why the count below is one short of modes times levels.
    profile.UnlockedGameModes = {GameModeId::Normal, GameModeId::NewGamePlus, GameModeId::Hardcore,
                                 GameModeId::TrueGamer};
    for (const GameModeId mode : profile.UnlockedGameModes)
        profile.LevelOf(mode)->Level = kLevelCount;
    // The finished run is credited to the selected mode, so this has to be set before the level is
    // played.
    SettingsSystem::Instance().GameMode = GameModeId::TrueGamer;
    EXPECT_EQ(Achievements::CompletedLevels(profile), kGameModeCount * kLevelCount - 1);
    PlayToCompletion("Level" + std::to_string(kLevelCount));
    EXPECT_EQ(Achievements::CompletedLevels(*SaveSystem::LoadProfile()),
              kGameModeCount * kLevelCount);

    // The milestone named for every level of every mode is due now, and so is every other one.
    Load("MainMenu");
    Frames(1);
    Click("AchievementsButton");
    const Achievements* screen = Find<Achievements>();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->AchievementsList.empty());
    int32_t highest = 0;
    for (const Achievement& a : screen->AchievementsList) {
        if (a.Goal != AchievementGoal::LevelsCompleted) continue;
        EXPECT_EQ(a.Status, AchievementStatus::Available) << a.AchievementId;
        // The highest target is kept to show that the list really ends at every level of every
        // mode; without it a shorter list would pass the status checks.
        highest = std::max(highest, a.Target);
    }
    EXPECT_EQ(highest, kGameModeCount * kLevelCount) << "the last milestone needs every level";

    // Replays keep it so and still open every level.
    PlayToCompletion("Level" + std::to_string(kLevelCount));
    // Finishing the same level again must leave the count at the full number, neither adding to it
    // nor taking the last level back.
    EXPECT_EQ(Achievements::CompletedLevels(*SaveSystem::LoadProfile()),
              kGameModeCount * kLevelCount);
}

TEST_F(RewardScreensTest, RowsSayTheirStateInWordsAndClaimAllShowsOnlyWhileItWouldPay) {
    ProfileData& profile = SaveSystem::Instance();
    profile.LevelOf(GameModeId::Normal)->Level = 13;  // 12 levels done
    ASSERT_TRUE(SaveSystem::Save());
    OpenMenu(kMorning);
    Click("AchievementsButton");
    // Run on each row as the menu opens and again right after a claim, so one set of rules covers
    // all three states. Button and state text exclude each other: the button shows only while the
    // reward can be claimed.
    const auto check = [&](const AchievementRow& row) {
        const Achievement& a = row.Shown();
        SCOPED_TRACE(a.AchievementId);
        const bool ready = a.Status == AchievementStatus::Available;
        EXPECT_EQ(row.ClaimButton->Owner().ActiveSelf(), ready);
        EXPECT_EQ(row.StateText->Owner().ActiveSelf(), !ready);
        EXPECT_EQ(row.StateIcon->Owner().ActiveSelf(), !ready);
        if (a.Status == AchievementStatus::Unavailable) {
            // Progress is capped at the target. With 12 levels done, a target of 20 would read
            // "12/20".
            EXPECT_EQ(row.StateText->text,
                      std::to_string(std::min(Achievements::Progress(a.Goal), a.Target)) + "/" +
                          std::to_string(a.Target));
            EXPECT_EQ(row.StateIcon->sprite, row.LockedIcon);
        } else if (a.Status == AchievementStatus::Claimed) {
            EXPECT_EQ(row.StateText->text, AchievementRow::kClaimed);
            EXPECT_EQ(row.StateIcon->sprite, row.ClaimedIcon);
        }
    };
    std::vector<AchievementRow*> ready;
    for (AchievementRow* row : Rows()) {
        check(*row);
        if (row->Shown().Status == AchievementStatus::Available) ready.push_back(row);
    }
    // With a single claimable row the loop below couldn't show that CLAIM ALL stays visible
    // between claims.
    ASSERT_GE(ready.size(), 2u) << "the list needs two milestones within 12 levels";
    ASSERT_LT(ready.size(), Rows().size()) << "and one beyond, to show progress";
    // Claimed one by one: CLAIM ALL goes with the last one it could have paid.
    for (AchievementRow* row : ready) {
        // Checked before each claim, the last one included, so the button must stay as long as a
        // single reward is left. The row is checked straight after its claim with no frame
        // between, so it has to update at once.
        EXPECT_TRUE(Shown("ClaimAllButton"));
        row->ClaimReward();
        check(*row);
    }
    EXPECT_FALSE(Shown("ClaimAllButton")) << "it would pay nothing";
}

TEST_F(RewardScreensTest, ReopeningRebuildsTheRowsAndAnUnmetThresholdShowsUnavailable) {
    const auto list = [] {
        engine::ContentCheck check;
        return LoadAchievements(check);
    }();
    // The iterator points into `list`, which stays unchanged to the end of the test, so it can
    // still be read after the menu has been opened twice. The highest target is taken because a
    // new profile is furthest from it.
    const auto highest = std::max_element(list.begin(), list.end(),
                                          [](auto& a, auto& b) { return a.Target < b.Target; });
    ASSERT_GT(highest->Target, 0);
    // Claimed in the profile, but the profile's progress is below it (a hand-edited file).
    SaveSystem::Instance().ClaimedAchievements = {highest->AchievementId};
    OpenMenu(kMorning);
    Click("AchievementsButton");
    Click("CloseAchievementsButton");
    // Opened a second time on purpose: rows added to the old ones instead of replacing them would
    // make twice the number in the list.
    Click("AchievementsButton");
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), list.size());
    for (const AchievementRow* row : rows) {
        if (row->Shown().AchievementId == highest->AchievementId) {
            // The threshold counts before the stored claim: an id in ClaimedAchievements doesn't
            // show as claimed while the progress is below its target.
            EXPECT_EQ(row->Shown().Status, AchievementStatus::Unavailable);
        }
    }
}

// What is ready is shown on the buttons that lead to it, and the calendar comes to the player
// once a day while a prize waits.
TEST_F(RewardScreensTest, BadgesCountWhatIsReadyAndTheCalendarOpensOnceADay) {
    // SetUp stores a far-off day under this key to keep the calendar shut; without the key the
    // menu opens it again by itself.
    engine::Prefs::DeleteKey(RewardBadges::kShownOnKey);
    ProfileData& profile = SaveSystem::Instance();
    profile.LevelOf(GameModeId::Normal)->Level = 13;
    ASSERT_TRUE(SaveSystem::Save());
    engine::ContentCheck check;
    int32_t reached = 0;
    int64_t total = 0;
    for (const Achievement& a : LoadAchievements(check))
        if (Achievements::Progress(a.Goal) >= a.Target) {
            ++reached;
            total += a.RewardValue;
        }
    ASSERT_GE(reached, 2);
    // Day 1 was claimed 25 hours ago, so day 2 is due as the menu opens; that brings up the
    // calendar and its badge.
    Claimed(1, kMorning.AddHours(-25));
    OpenMenu(kMorning);

    EXPECT_TRUE(Shown("DailyRewardsPanel")) << "opened by itself";
    EXPECT_TRUE(Shown("DailyRewardsBadge"));
    EXPECT_EQ(Text("DailyRewardsBadge", "Count"), "1");
    EXPECT_TRUE(Shown("AchievementsBadge"));
    EXPECT_EQ(Text("AchievementsBadge", "Count"), std::to_string(reached));
    engine::Object* pill = Named("DailyPill");
    float largest = 1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The pulse moves up and down, so the largest scale within one second is kept; a single
        // look could hit a moment when the pill is near its normal size.
        largest = std::max(largest, pill->transform.localScale.x);
    }
    EXPECT_GT(largest, 1.04f) << "the pill pulses while a prize is due";

    // Claimed: the calendar's badge and the pulse go; the top bar counts up to the new sum.
    Click("buttonClaim");
    Frames(1);
    const int32_t paid = DailyRewards::instance()->rewards[1].reward;
    // stoi stops at the first character that isn't a digit, so the "$" at the end does no harm.
    // The profile had no money before, so an amount strictly between 0 and `paid` shows a count
    // that has started but not arrived.
    const int shown = std::stoi(Text("MoneyText"));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, paid);
    EXPECT_FALSE(Shown("DailyRewardsBadge"));
    EXPECT_EQ(pill->transform.localScale.x, 1.0f);
    const GainFloater* gain = Named("DailyRewards")->GetComponentsInChildren<GainFloater>(true)[0];
    EXPECT_TRUE(gain->Floating());
    // The whole duration in frames plus two, after which both the floating gain and the count in
    // the top bar must have come to rest.
    Frames(static_cast<int>(GainFloater::kDuration * 60) + 2);
    EXPECT_FALSE(gain->Floating()) << "the gain fades out";
    EXPECT_EQ(Text("MoneyText"), std::to_string(paid) + "$");
    Click("buttonClose");

    // CLAIM ALL pays them all at once, with one "+N$" for the sum; the badge goes.
    Click("AchievementsButton");
    Click("ClaimAllButton");
    // Only the milestones' sum; the daily reward claimed just before had its own line and isn't in
    // `total`.
    EXPECT_EQ(Text("GainText"), "+" + std::to_string(total) + "$");
    Frames(1);
    EXPECT_FALSE(Shown("AchievementsBadge"));

    // The same day it stays closed; the next day, with a prize due, it opens again.
    Load("MainMenu");
    Frames(1);
    EXPECT_FALSE(Shown("DailyRewardsPanel"));
    Load("Level1");
    // 25 hours go by inside a level, away from the menu. This passes both the change of day and
    // the 24-hour wait, and the calendar needs both to open by itself.
    for (int hour = 0; hour < 25; ++hour) Engine().Frame(3600);
    Load("MainMenu");
    Frames(1);
    EXPECT_TRUE(Shown("DailyRewardsPanel"));
}

// The completed panel tells of a milestone the run reached, and says nothing on a replay.
TEST_F(RewardScreensTest, CompletedPanelTellsOfTheAchievementTheRunEarned) {
    engine::ContentCheck check;
    const auto list = LoadAchievements(check);
    // The target of 1 makes this the milestone that a new player reaches by finishing the first
    // level.
    const auto first = std::find_if(list.begin(), list.end(), [](const Achievement& a) {
        return a.Goal == AchievementGoal::LevelsCompleted && a.Target == 1;
    });
    ASSERT_NE(first, list.end()) << "the list needs a milestone for the first level";
    // Starts from no finished level, so this run moves the progress from 0 to 1 and crosses that
    // target.
    SaveSystem::Instance().LevelOf(GameModeId::Normal)->Level = 1;
    PlayToCompletion("Level1");
    Frames(1);
    EXPECT_EQ(Text("AchievementsEarned"),
              "New achievement: " + first->DescriptionValue + ". Claim it in the menu.");

    PlayToCompletion("Level1");
    Frames(1);
    // The level was already finished, so progress is the same before and after the run and no
    // target is crossed.
    EXPECT_FALSE(Shown("AchievementsEarned")) << "a replay earns nothing new";

    // The wording for several milestones is tried on the object alone, without a scene, since one
    // run of the first level can't cross that many level targets.
    RunAchievements told;
    told.List = list;
    int32_t many = 0;
    for (const Achievement& a : list)
        many += a.Goal == AchievementGoal::LevelsCompleted && a.Target >= 1 && a.Target <= 12;
    ASSERT_GE(many, 2);
    // Progress per goal before and after a run. The braces set just the first entry to 12 and
    // leave the others at 0, so only the goal at index 0 moves.
    const std::array<int32_t, RunAchievements::kGoals> none{}, twelveLevels{12};
    EXPECT_EQ(told.Message(none, twelveLevels),
              std::to_string(many) + " new achievements! Claim them in the menu.");
}

}  // namespace
}  // namespace vornix::testing
