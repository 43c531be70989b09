// The daily reward keeper against a clock the test sets: which day is due, what a claim pays and
// stores, and the calendar file's checks.
#include "profile/DailyRewards.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "../engine/FaultInjection.h"
#include "../engine/KillAt.h"
#include "../records/TempContentDir.h"
#include "../records/TempDataDir.h"
#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/SaveSystem.h"
#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Notice.h"

namespace vornix {
namespace {

using engine::DateTime;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Runs the daily reward keeper in a small scene of its own, with a local clock the tests set and a
// store in a temporary directory. A test usually writes the last claim into the preferences, opens
// the game at a chosen moment and reads which day the keeper calls due; claiming then has to
// change the money and the record together. Later tests interrupt or fail the file writes and
// start again from what is on disk. The last ones check the calendar file's loader, which needs no
// engine.
DateTime At(const char* text) {
    const auto parsed = DateTime::ParseIso8601(text, 60);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(DateTime{});
}

// The stored claims and the clock settings in these tests are given as offsets from this one
// moment.
const DateTime kClaimTime = At("2026-12-24T10:00:00");

class DailyRewardsTest : public testing::TempDataDir {
protected:
    void SetUp() override {
        TempDataDir::SetUp();
        // The preferences are held in memory, so they are read again once the fresh directory is
        // in place; values of an earlier test would otherwise remain.
        engine::Prefs::Reload();
        engine::ContentCheck check;
        calendar = LoadDailyRewards(check);
        ASSERT_TRUE(check.Ok()) << check.Errors().front().Text();
        ASSERT_GE(calendar.size(), 3u);
        // The builder runs at each load of the scene, so a second load creates a second keeper,
        // which OneKeeperSurvivesLoadsAndLaterCopiesGo relies on.
        engine.RegisterScene("Menu", [this](engine::Engine& e) {
            auto* audio = e.CreateObject("Audio")->AddComponent<AudioManager>();
            Sound cash;
            cash.Name = ClipNames::CASH_SOUND;
            // 4410 samples at 44100 a second last a tenth of a second, so CashPlaying has to be
            // asked before frames of real length go by.
            cash.Clip = std::make_shared<engine::SampleClip>("cash", 44100, 1,
                                                             std::vector<float>(4410, 0.25f));
            audio->Sounds = {cash};
            // The calendar is set before the first frame, in which the keeper has its start step.
            e.CreateObject("DailyRewards")->AddComponent<DailyRewards>()->rewards = calendar;
        });
    }
    void TearDown() override {
        engine::Prefs::Reload();
        TempDataDir::TearDown();
    }

    // The game started, or brought back, at `moment`; its keeper past its start step.
    DailyRewards& Open(DateTime moment) {
        // The clock is set before the load or the resume, since the keeper takes its time from it
        // there.
        engine::Time::SetLocalClock(moment);
        // The first call in a test loads the scene; later ones pause and resume the same keeper,
        // so a reference from an earlier call stays good. The frame of length 0 runs the start
        // step without moving the keeper's clock.
        if (engine.FindAll<DailyRewards>().empty()) {
            engine.LoadSceneNow("Menu");
            engine.Frame(0);
        } else {
            engine.AppPause(true);
            engine.AppPause(false);
        }
        return *DailyRewards::instance();
    }
    // The store as a claim of `day` at `moment` leaves it.
    static void Claimed(int day, DateTime moment, int debugHours = 0) {
        // This changes the store alone. A keeper that is already running learns of it at the next
        // Open.
        engine::Prefs::SetInt(DailyRewards::LAST_REWARD, day);
        engine::Prefs::SetString(DailyRewards::LAST_REWARD_TIME, moment.ToRoundTrip());
        engine::Prefs::SetInt(DailyRewards::DEBUG_TIME, debugHours);
    }
    static bool CashPlaying() {
        return AudioManager::Instance()->SoundPlayer(ClipNames::CASH_SOUND)->IsPlaying();
    }

    std::vector<Reward> calendar;
    // Declared after the calendar and so destroyed before it, because the registered scene builder
    // reads the calendar through the fixture.
    engine::Engine engine;
};

TEST_F(DailyRewardsTest, EmptyStoreHasDayOneDueAndItsClaimPaysOnce) {
    DailyRewards& keeper = Open(kClaimTime);
    EXPECT_TRUE(keeper.isInitialized);
    EXPECT_EQ(keeper.availableReward, 1);
    EXPECT_EQ(keeper.lastReward, 0);
    // A difference of zero or less means that there is nothing to wait for.
    EXPECT_LE(keeper.GetTimeDifference().count(), 0);
    EXPECT_FALSE(CashPlaying());

    keeper.ClaimPrize();
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::LAST_REWARD), 1);
    EXPECT_EQ(engine::Prefs::GetString(DailyRewards::LAST_REWARD_TIME), kClaimTime.ToRoundTrip());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::DEBUG_TIME, -1), 0);
    // Days count from 1 and the calendar from 0, so day 1 pays calendar[0].
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, calendar[0].reward);
    EXPECT_TRUE(CashPlaying());
    EXPECT_EQ(keeper.availableReward, 0);
    // No frame has passed since the claim, so the full 24 hours are left.
    EXPECT_EQ(keeper.GetTimeDifference(), hours(24));

    keeper.ClaimPrize();  // nothing is due: nothing more is paid
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, calendar[0].reward);
}

TEST_F(DailyRewardsTest, DueDayFollowsTheHoursSinceTheLastClaim) {
    const int last = static_cast<int>(calendar.size());
    // With day 3 claimed, day 4 is due from 24 hours up to just under 48. At 47:59 it can still be
    // claimed; at 48:00 the run is lost and day 1 is due. The negative rows stand for a clock that
    // is behind the stored claim.
    const struct {
        int storedDay;
        minutes sinceClaim;
        int due;      // availableReward
        int lastDay;  // lastReward in memory
        bool lost;    // streakLost
    } cases[] = {
        {3, hours(23) + minutes(59), 0, 3, false},
        {3, hours(24), 4, 3, false},
        {3, hours(47) + minutes(59), 4, 3, false},
        {3, hours(48), 1, 0, true},  // a day missed: the run starts again
        {3, hours(49), 1, 0, true},
        {3, -hours(23), 0, 3, false},        // clock set back, less than a day
        {3, -hours(30), 0, 3, false},        // set back further: still waits for the clock
        {3, -hours(49), 0, 3, false},        // a claim stamped two days ahead waits, too
        {last, hours(25), 1, 0, false},      // after the last day, day 1
        {last, hours(50), 1, 0, false},      // a finished run is no lost streak
        {last + 2, hours(25), 1, 0, false},  // a store from a longer calendar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "day " << c.storedDay << ", " << c.sinceClaim.count() << " min");
        // From the second row on the same keeper is reused, so the rows after a lost streak also
        // show that streakLost is cleared again.
        Claimed(c.storedDay, kClaimTime);
        // AddTicks wants the count in TimeSpan's own unit, so the minutes are converted before
        // count is taken.
        DailyRewards& keeper = Open(kClaimTime.AddTicks(TimeSpan(c.sinceClaim).count()));
        EXPECT_EQ(keeper.availableReward, c.due);
        EXPECT_EQ(keeper.lastReward, c.lastDay);
        EXPECT_EQ(keeper.streakLost, c.lost);
        EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::LAST_REWARD), c.storedDay)
            << "only a claim writes the store";
        // The difference is not clamped: 49 hours after the claim it is -25 hours, and with the
        // clock 23 hours behind it is 47.
        EXPECT_EQ(keeper.GetTimeDifference(), hours(24) - c.sinceClaim);
    }
}

TEST_F(DailyRewardsTest, FormattedTimeDropsWholeDaysAndTheCountdownKeepsThem) {
    // 25:02:03 shows as 01:02:03 because the hours are those left after whole days. In a negative
    // span each part that is not zero carries its own sign, hence -01:-02:00.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {hours(25) + minutes(2) + seconds(3), "01:02:03"},
        {hours(23) + minutes(59) + seconds(59), "23:59:59"},
        {minutes(1), "00:01:00"},
        {TimeSpan(0), "00:00:00"},
        {-(hours(1) + minutes(2)), "-01:-02:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFormattedTime(c.span), c.text);

    // What the player reads keeps the days.
    const struct {
        TimeSpan span;
        const char* text;
    } countdowns[] = {
        {hours(23) + minutes(59) + seconds(59), "23:59:59"},
        {hours(25) + minutes(2) + seconds(3), "1 day 01:02:03"},
        {hours(54), "2 days 06:00:00"},
    };
    // 54 hours are 2 days and 6 hours. Below 24 hours the day part is left out, and a single day
    // is written without the plural.
    for (const auto& c : countdowns) EXPECT_EQ(GetCountdownText(c.span), c.text);
}

TEST_F(DailyRewardsTest, ClaimsOnConsecutiveDaysWalkTheRunAndWrapAfterTheLastDay) {
    DailyRewards& keeper = Open(kClaimTime);
    int64_t paid = 0;
    // One claim more than the calendar has days, so that the last round sees the wrap.
    for (size_t day = 1; day <= calendar.size() + 1; ++day) {
        // Maps the claim number to a day from 1 to the calendar's size: with 7 days, claim 7 gives
        // 6 % 7 + 1 = 7 and claim 8 gives 7 % 7 + 1 = 1.
        const size_t expected = (day - 1) % calendar.size() + 1;
        ASSERT_EQ(keeper.availableReward, static_cast<int>(expected)) << "claim " << day;
        keeper.ClaimPrize();
        paid += calendar[expected - 1].reward;
        // A day of play at one hour a frame; the keeper's clock runs on frame time.
        for (int hour = 0; hour < 25; ++hour) engine.Frame(3600);
        // The 25 hours just played lie past the 24 that make the next day due and short of the 48
        // that would end the run.
        keeper.CheckRewards();
    }
    // The running total is compared with the profile in memory and with the one loaded from the
    // file, so a claim that updated only one of them shows.
    EXPECT_EQ(SaveSystem::Instance().Money, paid);
    EXPECT_EQ(SaveSystem::LoadProfile()->Money, paid);
}

TEST_F(DailyRewardsTest, DebugHoursShiftTheClockAndTheStoredClaim) {
    Claimed(2, kClaimTime, 5);
    // 19 hours on the clock and 5 debug hours make exactly 24, so day 3 is due and the difference
    // is zero.
    DailyRewards& keeper = Open(kClaimTime.AddHours(19));
    EXPECT_EQ(keeper.debugTime, hours(5));
    EXPECT_EQ(keeper.availableReward, 3);
    EXPECT_EQ(keeper.GetTimeDifference(), TimeSpan(0));
    keeper.ClaimPrize();
    // The claim is stamped with the shifted time, 19 + 5 hours after the first one. Were the plain
    // clock stored, the debug hours would count again towards the next day.
    EXPECT_EQ(engine::Prefs::GetString(DailyRewards::LAST_REWARD_TIME),
              kClaimTime.AddHours(24).ToRoundTrip());
    EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::DEBUG_TIME), 5);

    DailyRewards::Reset();
    for (const char* key :
         {DailyRewards::LAST_REWARD, DailyRewards::LAST_REWARD_TIME, DailyRewards::DEBUG_TIME})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
}

TEST_F(DailyRewardsTest, ResumeRereadsTheClockAndPauseRechecks) {
    Claimed(1, kClaimTime);
    DailyRewards& keeper = Open(kClaimTime.AddHours(2));
    EXPECT_EQ(keeper.availableReward, 0);
    engine::Time::SetLocalClock(kClaimTime.AddHours(30));  // away for a day
    engine.AppPause(true);
    // Pausing checks again but does not take up the new clock, so the keeper still sees 2 hours
    // and nothing due.
    EXPECT_EQ(keeper.availableReward, 0);
    engine.AppPause(false);
    EXPECT_EQ(keeper.now, kClaimTime.AddHours(30));
    // After the resume 30 hours have passed, between 24 and 48, so the run goes on with day 2.
    EXPECT_EQ(keeper.availableReward, 2);
}

TEST_F(DailyRewardsTest, UnreadableClaimTimeRestartsTheRunAndTheNextClaimMendsIt) {
    // The warnings are counted below, so those from earlier tests have to go first.
    engine::Log::ClearCapture();
    engine::Prefs::SetInt(DailyRewards::LAST_REWARD, 4);
    // Not in the ISO form that the keeper reads. The stored day 4 does not help without a time,
    // and day 1 becomes due.
    engine::Prefs::SetString(DailyRewards::LAST_REWARD_TIME, "24/12/2026 10:00");
    DailyRewards& keeper = Open(kClaimTime);
    EXPECT_EQ(keeper.availableReward, 1);
    keeper.CheckRewards();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "LastRewardTime"), 1)
        << "reported once, not on every check";
    keeper.ClaimPrize();
    EXPECT_EQ(engine::Prefs::GetString(DailyRewards::LAST_REWARD_TIME), kClaimTime.ToRoundTrip());
    EXPECT_EQ(keeper.availableReward, 0);
}

// The claim killed before each file operation it makes, then the game started again: the prize
// is paid and recorded, or neither, and what is then due pays the rest exactly once.
TEST_F(DailyRewardsTest, ClaimKilledAtAnyPointIsPaidExactlyOnce) {
    const int32_t prize = calendar[0].reward;
    ASSERT_GT(prize, 0);
    int points = 0;
    // n is the file operation before which the run is killed. It grows until a run finishes
    // without being killed, so the number of operations need not be known here.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 200) << "the claim never ended";
        // The files go before the copies in memory are dropped; otherwise a round could start from
        // what the one before it left.
        std::filesystem::remove(Path("prefs.json"));
        std::filesystem::remove(Path("PlayerData.save"));
        SaveSystem::ResetForTests();
        engine::Prefs::Reload();
        SaveSystem::Instance();  // a profile from earlier play
        SaveSystem::ResetForTests();
        // Open is inside the counted action, so the operations of starting the game are kill
        // points as well as those of the claim.
        const bool killed =
            engine::testing::KilledBeforeOperation(n, [&] { Open(kClaimTime).ClaimPrize(); });

        // Dropping the copies in memory makes the checks below see what a new start would read
        // from disk.
        SaveSystem::ResetForTests();
        engine::Prefs::Reload();
        // One hour later is well within the 24 hours, so a recorded claim leaves nothing due, and
        // a claim that was not recorded leaves day 1 due.
        DailyRewards& keeper = Open(kClaimTime.AddHours(1));
        const bool recorded = engine::Prefs::GetInt(DailyRewards::LAST_REWARD) == 1;
        EXPECT_EQ(SaveSystem::LoadProfile()->Money, recorded ? prize : 0) << "killed at " << n;
        EXPECT_EQ(keeper.availableReward, recorded ? 0 : 1) << "killed at " << n;
        // Claims again in either case. If the first claim was recorded this does nothing,
        // otherwise it pays now, and the money must equal one prize both ways.
        keeper.ClaimPrize();
        EXPECT_EQ(SaveSystem::LoadProfile()->Money, prize) << "killed at " << n;
        // An entry still pending could be applied at a later start, so none may be left.
        EXPECT_TRUE(engine::Prefs::KeysStartingWith(SaveSystem::kPendingPrefix).empty());
        // The test stands after the checks, so that the run which was not killed is checked too.
        if (!killed) break;
        ++points;
    }
    // Two files written, each as a temporary, its flush and its rename, with reads between.
    EXPECT_GE(points, 12) << points;
}

// A claim whose money or record cannot be saved is not made: nothing paid, the day still due,
// the player told.
TEST_F(DailyRewardsTest, ClaimThatCannotBeSavedIsNotMade) {
    const struct {
        const char* file;
        int error;
        const char* what;  // in the notice
    } cases[] = {{"PlayerData.save", ENOSPC, "Your profile could not be saved"},
                 {"prefs.json", ENOSPC, "Your preferences could not be saved"},
                 {"prefs.json", EACCES, "Permission denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SaveSystem::ResetForTests();
        engine::Prefs::Reload();
        std::filesystem::remove(Path("prefs.json"));
        std::filesystem::remove(Path("PlayerData.save"));
        DailyRewards& keeper = Open(kClaimTime);
        ASSERT_EQ(keeper.availableReward, 1);
        // Counts the claim events; a claim that failed must not announce itself to listeners.
        int claims = 0;
        const auto listener = keeper.onClaimPrize.Add([&](int32_t) { ++claims; });
        // The fault hits writes to the named file alone, so each of the two files is tried as the
        // one that fails.
        engine::testing::InjectFault(engine::Files::FileOp::Write, c.error, c.file);
        keeper.ClaimPrize();
        // The listener refers to a local counter of this round, while the keeper lives on into the
        // next, so it has to be removed here.
        keeper.onClaimPrize.Remove(listener);
        ASSERT_TRUE(engine::Notice::IsShowing(engine));
        const std::string told = engine.FindByName("Message")->GetComponent<engine::Label>()->text;
        EXPECT_NE(told.find(c.what), std::string::npos) << told;
        EXPECT_EQ(SaveSystem::Instance().Money, 0);
        EXPECT_EQ(keeper.availableReward, 1);
        EXPECT_EQ(claims, 0);
        // Error 0 lifts the fault. This comes before the second claim below, which has to succeed.
        engine::testing::InjectFault(engine::Files::FileOp::Write, 0);
        engine.Destroy(engine.FindByName("Notice"));
        // A frame after the destruction, so that the next round finds its own notice and not this
        // one.
        engine.Frame(0);

        // As a later process finds it: nothing was recorded, and the claim pays once.
        SaveSystem::ResetForTests();
        engine::Prefs::Reload();
        Open(kClaimTime);
        EXPECT_EQ(keeper.availableReward, 1);
        keeper.ClaimPrize();
        EXPECT_EQ(SaveSystem::LoadProfile()->Money, calendar[0].reward);
        EXPECT_EQ(engine::Prefs::GetInt(DailyRewards::LAST_REWARD), 1);
    }
}

// A preference file that cannot be read is kept; nothing is due, so no start pays day 1 again.
TEST_F(DailyRewardsTest, UnreadableStoreMakesNothingDueAndIsKept) {
    Claimed(3, kClaimTime);
    std::filesystem::resize_file(Path("prefs.json"), 7);  // cut short
    const engine::Bytes damaged = testing::ReadBytes(Path("prefs.json"));
    engine::Prefs::Reload();
    // At 30 hours day 4 would be due if the store could be read, as the end of this test shows.
    // Nothing due is therefore the effect of the damage, not of the clock.
    DailyRewards& keeper = Open(kClaimTime.AddHours(30));
    EXPECT_TRUE(keeper.storeUnreadable);
    EXPECT_EQ(keeper.availableReward, 0);
    keeper.ClaimPrize();
    EXPECT_EQ(SaveSystem::Instance().Money, 0);
    // Byte for byte the same, so neither the start nor the refused claim wrote over the file.
    EXPECT_EQ(testing::ReadBytes(Path("prefs.json")), damaged);
    EXPECT_NE(engine::Prefs::LoadError().find("prefs.json"), std::string::npos);

    // Repaired: the calendar goes on where it was.
    std::filesystem::remove(Path("prefs.json"));
    Claimed(3, kClaimTime);
    Open(kClaimTime.AddHours(30));
    EXPECT_FALSE(keeper.storeUnreadable);
    EXPECT_EQ(keeper.availableReward, 4);
}

TEST_F(DailyRewardsTest, OneKeeperSurvivesLoadsAndLaterCopiesGo) {
    DailyRewards& first = Open(kClaimTime);
    engine.LoadSceneNow("Menu");  // the scene's own copy destroys itself
    engine.Frame(0);
    // Compares addresses: the keeper of the first load has to stay, not just some keeper.
    EXPECT_EQ(DailyRewards::instance(), &first);
    EXPECT_EQ(engine.FindAll<DailyRewards>().size(), 1u);
}

class DailyRewardsContentTest : public testing::TempContentDir {};

TEST_F(DailyRewardsContentTest, BadCalendarsNameTheFieldAndLoadNothing) {
    // A missing list is reported like an empty one. A reward of 0 is refused only when the unit is
    // empty too, and the bad second row must be named by its index, 1.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"days": []})", "days"},
        {R"({"weeks": []})", "days"},
        {R"({"days": [{"reward": -5, "unit": "", "sprite": "icon_coin"}]})", "days[0].reward"},
        {R"({"days": [{"reward": 0, "unit": "", "sprite": "icon_coin"}]})", "days[0].unit"},
        {R"({"days": [{"reward": 10, "unit": "", "sprite": "icon_coin"},
                      {"reward": 10, "unit": "", "sprite": "no_such_picture"}]})",
         "days[1].sprite"},
        {R"({"days": [{"unit": "", "sprite": "icon_coin"}]})", "days[0].reward"},
    };
    for (const auto& c : cases) {
        WriteFile(DailyRewards::kContentFile, c.json);
        engine::ContentCheck check;
        EXPECT_TRUE(LoadDailyRewards(check).empty()) << c.json;
        EXPECT_TRUE(check.Has(DailyRewards::kContentFile, c.field)) << c.json;
    }
    // The accepted counterpart of the 0 reward above: no money, but a unit that says what is
    // given.
    WriteFile(DailyRewards::kContentFile,
              R"({"days": [{"reward": 0, "unit": "A car wash", "sprite": "icon_coin"}]})");
    engine::ContentCheck check;
    const auto days = LoadDailyRewards(check);
    EXPECT_TRUE(check.Ok());
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].unit, "A car wash");
}

}  // namespace
}  // namespace vornix
