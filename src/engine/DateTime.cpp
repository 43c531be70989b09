/*
 * Converts moments in time to calendar text and back. Both parsers walk the text with one shared
 * position, which each small reader advances on success, and then hand the numbers to Compose,
 * which refuses impossible dates and turns wall-clock time into UTC ticks. Local goes the other
 * way by adding the offset and splitting whole days from the time of day, and ToRoundTrip prints
 * its result. Day and era divisions round down, so moments before 1970 split the same way as later
 * ones.
 */
#include "engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
constexpr int32_t kMaxOffsetMinutes = 14 * 60;

// Rounds down where C++ division rounds towards zero. FloorDiv(-1, 400) is -1 rather than 0, so
// for a positive b the remainder a - q * b stays within 0 .. b - 1.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts a leap day at the very end and leaves the month
    // lengths before it fixed. 1970-01-01 becomes month index 10 of 1969: era 4, yoe 369, doy 306,
    // doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters only on day 146096,
    // the leap day that closes an era; without it the result there would be 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from March (0) to February (11). For doy 306, mp is 1532 / 153 = 10, which gives
    // day 1 of January, and the year below moves on by one.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table.
int DaysInMonth(int64_t y, int64_t m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` decimal digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int64_t& out) {
    // On failure pos stays where it was, but out may already hold some of the digits.
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "Z", "+hh:mm" or "-hh:mm" at `pos`, ending the text.
bool Offset(std::string_view text, size_t& pos, int32_t& minutes) {
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
        minutes = 0;
        return pos == text.size();
    }
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int64_t h = 0, m = 0;
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m))
        return false;
    // The limit holds in both directions: +14:00 gives 840 minutes and passes, +14:01 is refused.
    if (m > 59 || h * 60 + m > kMaxOffsetMinutes) return false;
    minutes = static_cast<int32_t>(sign * (h * 60 + m));
    return pos == text.size();
}

std::optional<DateTime> Compose(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s,
                                int64_t fraction, int32_t offset) {
    // The month is tested before DaysInMonth uses it as an index. 24:00 and a leap second written
    // as :60 are both refused.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
        mi > 59 || s > 59)
        return std::nullopt;
    const int64_t local = DaysFromCivil(y, mo, d) * kTicksPerDay +
                          ((h * 60 + mi) * 60 + s) * DateTime::kTicksPerSecond + fraction;
    // The offset is subtracted because local time is UTC plus offset: 10:00 at +01:00 is stored as
    // 09:00 UTC with offset 60.
    return DateTime{local - int64_t{offset} * 60 * DateTime::kTicksPerSecond, offset};
}

}  // namespace

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

DateTime::Fields DateTime::Local() const {
    const int64_t local = utcTicks + int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    // With utcTicks -1 and offset 0, days is -1 and inDay is kTicksPerDay - 1, which reads as
    // 1969-12-31 23:59:59.9999999. Truncating division would leave inDay negative.
    const int64_t days = FloorDiv(local, kTicksPerDay);
    const int64_t inDay = local - days * kTicksPerDay;
    Fields f{};
    CivilFromDays(days, f.year, f.month, f.day);
    const int64_t secs = inDay / kTicksPerSecond;
    f.hour = static_cast<int32_t>(secs / 3600);
    f.minute = static_cast<int32_t>(secs / 60 % 60);
    f.second = static_cast<int32_t>(secs % 60);
    f.fractionTicks = inDay % kTicksPerSecond;
    return f;
}

std::string DateTime::ToRoundTrip() const {
    const Fields f = Local();
    // The sign is printed on its own, because the hour part alone can lose it: -30 / 60 is 0, yet
    // the text must say -00:30.
    const int32_t off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", f.year,
                  f.month, f.day, f.hour, f.minute, f.second,
                  static_cast<long long>(f.fractionTicks), offsetMinutes < 0 ? '-' : '+', off / 60,
                  off % 60);
    return buffer;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    size_t pos = 0;
    int64_t y, mo, d, h, mi, s, fraction;
    int32_t offset = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, s) || !Expect(text, pos, '.') ||
        !Digits(text, pos, 7, fraction) || !Offset(text, pos, offset))
        return std::nullopt;
    return Compose(y, mo, d, h, mi, s, fraction, offset);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text,
                                               int32_t defaultOffsetMinutes) {
    // Goes through the overload below, so both accept exactly the same texts.
    return ParseIso8601(text,
                        [defaultOffsetMinutes](const Fields&) { return defaultOffsetMinutes; });
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text,
                                               const std::function<int32_t(const Fields&)>& zone) {
    size_t pos = 0;
    int64_t y, mo, d, h = 0, mi = 0, s = 0, fraction = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d))
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, s)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // Each digit is worth a tenth of the one before, so ".5" adds 5 * 1,000,000 ticks
                // and ".25" adds 2,500,000. After seven digits the scale is 0.
                int64_t scale = kTicksPerSecond / 10;
                const size_t first = pos;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
                    fraction += (text[pos] - '0') * scale;
                    scale /= 10;
                }
                // More than seven digits would be finer than a tick.
                if (pos == first || pos - first > 7) return std::nullopt;
            }
        }
    }
    int32_t offset = 0;
    // An offset may also follow a bare date: "2026-12-24Z" is midnight UTC. Other trailing text is
    // refused here.
    if (pos < text.size()) {
        if (!Offset(text, pos, offset)) return std::nullopt;
        return Compose(y, mo, d, h, mi, s, fraction, offset);
    }
    // Checked as written first, so that the zone is only asked about a real wall-clock time.
    if (!Compose(y, mo, d, h, mi, s, fraction, 0)) return std::nullopt;
    const Fields wall{static_cast<int32_t>(y),
                      static_cast<int32_t>(mo),
                      static_cast<int32_t>(d),
                      static_cast<int32_t>(h),
                      static_cast<int32_t>(mi),
                      static_cast<int32_t>(s),
                      fraction};
    return Compose(y, mo, d, h, mi, s, fraction, zone(wall));
}

int32_t DeviceUtcOffsetMinutesAt(const DateTime::Fields& wall) {
    std::tm local{};
    local.tm_year = wall.year - 1900;
    local.tm_mon = wall.month - 1;
    local.tm_mday = wall.day;
    local.tm_hour = wall.hour;
    local.tm_min = wall.minute;
    local.tm_sec = wall.second;
    local.tm_isdst = -1;  // the zone's rules decide whether summer time is on that day
    // mktime also fills in tm_gmtoff for the moment it settled on. When it reports failure, the
    // offset in force now is used instead.
    if (std::mktime(&local) == static_cast<std::time_t>(-1)) return DeviceUtcOffsetMinutes();
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

int32_t DeviceUtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

DateTime DeviceClockNow() {
    using namespace std::chrono;
    // One tick is 100 ns, and the system clock counts from 1970 in UTC, so the division gives
    // utcTicks directly.
    const int64_t ticks =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return {ticks, DeviceUtcOffsetMinutes()};
}

}  // namespace engine
