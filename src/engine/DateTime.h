#pragma once
// A moment on a clock together with the local zone's offset from UTC at that moment, kept in
// ticks of 100 ns so that the round-trip text form (seven fractional digits) reads back exactly.
//
// Text forms:
// - ToRoundTrip(): "2026-12-24T10:00:00.0000000+01:00" (always the offset, never "Z").
// - ParseRoundTrip(): exactly that shape; "Z" is read as offset +00:00. Anything else, including
//   an impossible date or time, is refused.
// - ParseIso8601(): the looser form people type on a command line: a date, optionally "T" or a
//   space and hh:mm[:ss[.fraction]], optionally "Z" or +hh:mm / -hh:mm. Without an offset the
//   moment is taken in `defaultOffsetMinutes`, or in the offset the given zone has then.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;

    int64_t utcTicks = 0;       // since 1970-01-01T00:00:00Z
    int32_t offsetMinutes = 0;  // local time = UTC + offset

    // The same moment moved by whole ticks or by seconds (rounded to the nearest tick).
    DateTime AddTicks(int64_t ticks) const { return {utcTicks + ticks, offsetMinutes}; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(int64_t hours) const { return AddTicks(hours * kTicksPerHour); }
    // Ticks from `other` to this moment (zones do not matter: both are instants).
    int64_t TicksSince(const DateTime& other) const { return utcTicks - other.utcTicks; }

    std::string ToRoundTrip() const;
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // Local calendar fields of this moment.
    struct Fields {
        int32_t year, month, day, hour, minute, second;
        int64_t fractionTicks;  // 0 .. kTicksPerSecond - 1
    };

    static std::optional<DateTime> ParseIso8601(std::string_view text,
                                                int32_t defaultOffsetMinutes);
    // Without an offset in the text, the moment is taken in the offset `zone` gives for its
    // wall-clock time (a zone's offset changes over the year).
    static std::optional<DateTime> ParseIso8601(std::string_view text,
                                                const std::function<int32_t(const Fields&)>& zone);
    Fields Local() const;

    bool operator==(const DateTime&) const = default;
};

// The device's clock now, with the zone offset the device uses at this moment.
DateTime DeviceClockNow();
// The device zone's current offset from UTC, in minutes.
int32_t DeviceUtcOffsetMinutes();
// The device zone's offset from UTC, in minutes, at a local wall-clock time.
int32_t DeviceUtcOffsetMinutesAt(const DateTime::Fields& wall);

}  // namespace engine
