/*
 * Converts between tick counts, calendar fields, local and UTC time, and the packed form. Calendar
 * work goes through a day number counted from 0001-01-01, with the time of day as the remainder of
 * the ticks. Time-zone work rests on localUtcOffsetSeconds(), which expects a UTC moment, so
 * toUtc() has to search for the right offset while toLocal() can ask directly. Packing stores UTC,
 * and unpacking returns a local moment.
 */
#include "platform/date_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// Days from 0001-01-01 to a civil date, and back (Howard Hinnant's algorithms, shifted to
// the year 1).
constexpr std::int64_t kDaysTo1970 = 719162;

std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 leaves 0, so the result is 719162.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kDaysTo1970;
}

void civilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - kDaysTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months run from March = 0, so 10 and 11 are January and February of the next calendar year.
    // For 2024-02-29, doy 365 gives mp 11, day 365 - 337 + 1 = 29, month 2, and the year goes from
    // 2023 to 2024.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;

const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

}  // namespace

std::int64_t localUtcOffsetSeconds(std::int64_t utcTicks) {
    // localtime_r is not required to read TZ itself, so tzset() runs once, on the first call.
    static bool once = (tzset(), true);
    (void)once;
    std::int64_t secs = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    // A moment the system cannot convert counts as having no offset.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, DateKind kind) {
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields are summed without a range check, so hour 24 becomes midnight of the next day.
    std::int64_t ticks = days * kTicksPerDay +
                         (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
    return {ticks, kind};
}

int DateTime::year() const {
    int y, m, d;
    civilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    civilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    civilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::hour() const {
    return static_cast<int>((ticks_ % kTicksPerDay) / (kTicksPerSecond * 3600));
}
int DateTime::minute() const {
    return static_cast<int>((ticks_ / (kTicksPerSecond * 60)) % 60);
}
int DateTime::second() const {
    return static_cast<int>((ticks_ / kTicksPerSecond) % 60);
}
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const {
    // Adding 1 puts Monday, day 0, at index 1 of kWeekdays. Day 719162 (1970-01-01) gives 719163 %
    // 7 = 4, Thursday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
std::string DateTime::weekdayName() const {
    return kWeekdays[dayOfWeek()];
}

DateTime DateTime::toUtc() const {
    if (kind_ == DateKind::Utc) return *this;
    // The offset at the UTC moment this local time stands for: guess, then correct once
    // (right except inside the hour a clock change skips or repeats).
    std::int64_t guess = ticks_ - localUtcOffsetSeconds(ticks_) * kTicksPerSecond;
    // The second lookup matters near a clock change. Say the offset goes from +1 to +2 hours at
    // 01:00 UTC: local 01:30 read as UTC gives +2 and the guess 23:30, where the offset is +1, so
    // the result is 00:30.
    std::int64_t utc = ticks_ - localUtcOffsetSeconds(guess) * kTicksPerSecond;
    return {utc, DateKind::Utc};
}

DateTime DateTime::toLocal() const {
    if (kind_ == DateKind::Local) return *this;
    return {ticks_ + localUtcOffsetSeconds(ticks_) * kTicksPerSecond, DateKind::Local};
}

std::int64_t DateTime::toPacked() const {
    std::int64_t utc = toUtc().ticks();
    std::uint64_t v = static_cast<std::uint64_t>(utc) & 0x3FFFFFFFFFFFFFFFULL;
    // The top bit is set for either kind, so the packed number is always negative.
    v |= 0x8000000000000000ULL;
    return static_cast<std::int64_t>(v);
}

DateTime DateTime::fromPacked(std::int64_t value) {
    std::int64_t utc = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & 0x3FFFFFFFFFFFFFFFULL);
    return DateTime(utc, DateKind::Utc).toLocal();
}

std::optional<DateTime> DateTime::parsePackedText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so the pointer check rejects text
    // such as "12x".
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    std::int64_t utc = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) & 0x3FFFFFFFFFFFFFFFULL);
    // 62 bits can hold more than kMaxTicks, so the masked value still needs this check.
    if (utc > kMaxTicks) return std::nullopt;
    return fromPacked(v);
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return buf;
}

}  // namespace platform
