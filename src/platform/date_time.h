#pragma once
// Calendar moments and spans counted in 100-nanosecond ticks since 0001-01-01 00:00:00
// (proleptic Gregorian calendar), the resolution of the stored unlock moments.
//
// The packed form of a moment (used for chapter unlock moments, stored as signed decimal
// text) is a signed 64-bit value: bit 63 set when the moment came from the local clock,
// bit 62 clear, bits 61..0 the moment in UTC ticks. 2024-03-01 10:00:00 UTC taken from the
// local clock packs to -8584923196854775808.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan fromSeconds(double s) { return {static_cast<std::int64_t>(s * kTicksPerSecond)}; }
    static constexpr TimeSpan fromHms(int h, int m, int s) {
        return {(static_cast<std::int64_t>(h) * 3600 + m * 60 + s) * kTicksPerSecond};
    }
    double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    // Parts as a clock shows them (hours without the days), each with the span's sign.
    int hours() const { return static_cast<int>((ticks / (kTicksPerSecond * 3600)) % 24); }
    int minutes() const { return static_cast<int>((ticks / (kTicksPerSecond * 60)) % 60); }
    int seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    int days() const { return static_cast<int>(ticks / (kTicksPerSecond * 86400)); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateKind { Utc, Local };

class DateTime {
  public:
    DateTime() = default;
    DateTime(std::int64_t ticks, DateKind kind) : ticks_(ticks), kind_(kind) {}
    static DateTime fromCivil(int year, int month, int day, int hour, int minute, int second, DateKind kind);

    std::int64_t ticks() const { return ticks_; }
    DateKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const;  // 0 = Sunday
    // English weekday name, "Sunday" .. "Saturday" (never the locale's).
    std::string weekdayName() const;

    // Conversions with the time-zone rules of this machine (TZ).
    DateTime toUtc() const;
    DateTime toLocal() const;

    std::int64_t toPacked() const;                   // the packed form (see above)
    static DateTime fromPacked(std::int64_t value);  // a local moment
    std::string toPackedText() const { return std::to_string(toPacked()); }
    // Strict: optional minus, decimal digits only, within 64 bits, with a moment in range.
    static std::optional<DateTime> parsePackedText(std::string_view text);

    DateTime operator+(TimeSpan s) const { return {ticks_ + s.ticks, kind_}; }
    TimeSpan operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
    // Moments compare by their ticks (as local times when both are local).
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }

    // "2024-03-01 10:00:00"
    std::string toString() const;

  private:
    std::int64_t ticks_ = 0;
    DateKind kind_ = DateKind::Utc;
};

// Ticks of 1970-01-01 00:00:00.
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
// The largest tick count of a valid moment (9999-12-31 23:59:59.9999999).
inline constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

// Offset of local time from UTC, in seconds, at a UTC moment (this machine's rules).
std::int64_t localUtcOffsetSeconds(std::int64_t utcTicks);

}  // namespace platform
