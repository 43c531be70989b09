// The local clock: its text forms, how it advances, and --clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Time.h"

using namespace engine;

namespace {

constexpr int32_t kPlusOne = 60;

DateTime At(const char* text, int32_t offset = kPlusOne) {
    const auto parsed = DateTime::ParseIso8601(text, offset);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(DateTime{});
}

TEST(DateTimeTest, RoundTripFormKeepsEveryTickAndTheOffset) {
    const struct {
        const char* typed;
        int32_t offset;
        const char* roundTrip;
    } cases[] = {
        {"2026-12-24T10:00", kPlusOne, "2026-12-24T10:00:00.0000000+01:00"},
        {"2026-12-24T10:00:05.1234567-05:30", 0, "2026-12-24T10:00:05.1234567-05:30"},
        {"2024-02-29 23:59:59.5Z", kPlusOne, "2024-02-29T23:59:59.5000000+00:00"},
        {"1969-12-31T23:00:00+00:00", 0, "1969-12-31T23:00:00.0000000+00:00"},
    };
    for (const auto& c : cases) {
        const DateTime moment = At(c.typed, c.offset);
        EXPECT_EQ(moment.ToRoundTrip(), c.roundTrip) << c.typed;
        EXPECT_EQ(DateTime::ParseRoundTrip(moment.ToRoundTrip()), moment) << c.typed;
    }
    // Both spell the same instant: the zone does not change the moment.
    EXPECT_EQ(At("2026-12-24T10:00+01:00").TicksSince(At("2026-12-24T09:00Z")), 0);

    // A fraction of a tick rounds to the nearest one.
    const DateTime start = At("2026-12-24T10:00");
    EXPECT_EQ(start.AddSeconds(1.0 / 60).TicksSince(start), 166667);
}

TEST(DateTimeTest, RefusesAnythingButItsOwnShapes) {
    for (const char* text :
         {"", "2026-12-24", "2026-12-24T10:00:00+01:00",  // no fraction
          "2026-12-24T10:00:00.000000+01:00",             // six digits
          "2026-12-24T10:00:00.0000000",                  // no offset
          "2026-02-29T10:00:00.0000000+01:00",            // not a leap year
          "2026-12-24T24:00:00.0000000+01:00", "2026-12-24T10:00:00.0000000+15:00",
          "2026-12-24T10:00:00.0000000+01:00 ", "24.12.2026 10:00"})
        EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << text;
    for (const char* text : {"", "tomorrow", "2026-13-01", "2026-12-24T10", "2026-12-24T10:00:00.",
                             "2026-12-24T10:00:00.12345678", "2026-12-24T10:00+1", "2026-12-24x"})
        EXPECT_FALSE(DateTime::ParseIso8601(text, 0)) << text;
}

TEST(LocalClockTest, AdvancesByUnscaledFrameTimeFromWhereItWasSet) {
    Engine engine;
    engine.RegisterScene("S", [](Engine&) {});
    engine.LoadSceneNow("S");
    const DateTime start = At("2026-12-24T23:59:59");
    Time::SetLocalClock(start);
    Time::SetScale(0);  // a paused game: the clock goes on
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    engine.Frame(5.0);  // a long frame counts in full, unlike scaled time
    const DateTime later = Time::LocalClock();
    EXPECT_NEAR(static_cast<double>(later.TicksSince(start)) / DateTime::kTicksPerSecond, 7.0,
                1e-5);
    EXPECT_EQ(later.offsetMinutes, kPlusOne);
    EXPECT_EQ(later.Local().day, 25);

    // A set clock is not read from the device again on resume.
    engine.AppPause(true);
    engine.AppPause(false);
    EXPECT_EQ(Time::LocalClock(), later);
}

TEST(LocalClockTest, CommandLineClockTakesAnIsoTimeOrExplainsTheMistake) {
    std::string error;
    const auto o = ParseCommandLine({"--headless", "--clock", "2026-12-24T10:00:00+01:00"}, &error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->clock);
    EXPECT_EQ(o->clock->ToRoundTrip(), "2026-12-24T10:00:00.0000000+01:00");
    EXPECT_FALSE(ParseCommandLine({"--headless"}, &error)->clock);

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--clock"}, {"--clock", "10:00"}, {"--clock", "2026-12-32"}}) {
        error.clear();
        EXPECT_FALSE(ParseCommandLine(bad, &error)) << bad.back();
        EXPECT_NE(error.find("--clock"), std::string::npos) << error;
    }
}

// Without an offset the time is taken in this machine's zone as it is on that date, not as it is
// today: a winter date typed in summer keeps the winter offset.
TEST(LocalClockTest, CommandLineClockWithoutAnOffsetUsesThatDatesOffsetInTheMachinesZone) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    // A zone written out, so that no zone database is needed: UTC+1, summer time UTC+2.
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"2026-12-24T10:00:00", "2026-12-24T10:00:00.0000000+01:00"},
        {"2026-07-01T10:00", "2026-07-01T10:00:00.0000000+02:00"},
        {"2026-07-01", "2026-07-01T00:00:00.0000000+02:00"},
        {"2026-07-01T10:00Z", "2026-07-01T10:00:00.0000000+00:00"},  // an offset given wins
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = ParseCommandLine({"--clock", c.typed}, &error);
        ASSERT_TRUE(o && o->clock) << c.typed << ": " << error;
        EXPECT_EQ(o->clock->ToRoundTrip(), c.expected) << c.typed;
    }
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
