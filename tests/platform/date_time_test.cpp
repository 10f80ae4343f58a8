/*
 * Checks calendar dates, their packed text form and local offsets under named time zones. Instants
 * are built in UTC, and a zone enters only when one is converted, parsed or asked for its offset.
 * TZ belongs to the whole process, so a test that depends on a zone keeps a TimeZone object alive
 * around those calls, and its destructor restores the earlier setting for whatever runs next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/date_time.h"

using namespace platform;

namespace {

// Runs a block under a time zone, then restores the previous one.
struct TimeZone {
    std::string old;
    explicit TimeZone(const char* tz) {
        // Copied into a string, because setenv() may invalidate the pointer that getenv()
        // returned.
        if (const char* o = std::getenv("TZ")) old = o;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~TimeZone() {
        if (old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old.c_str(), 1);
        tzset();
    }
};

}  // namespace

TEST(PackedDateTime, TheDocumentedExample) {
    DateTime utc = DateTime::fromCivil(2024, 3, 1, 10, 0, 0, DateKind::Utc);
    EXPECT_EQ(utc.ticks(), 638448840000000000LL);
    TimeZone tz("Europe/Berlin");
    DateTime local = utc.toLocal();
    EXPECT_EQ(local.hour(), 11);
    // The text is the UTC tick count with the top bit set, read as a signed number:
    // 638448840000000000 - 2^63 = -8584923196854775808. It therefore holds the instant, not
    // Berlin's 11 o'clock.
    EXPECT_EQ(local.toPackedText(), "-8584923196854775808");
}

TEST(PackedDateTime, RoundTripsAcrossTimeZonesAsTheSameInstant) {
    const char* zones[] = {"UTC", "Europe/Berlin", "Asia/Kolkata", "America/New_York", "Pacific/Chatham"};
    DateTime utc = DateTime::fromCivil(2024, 3, 31, 0, 30, 0, DateKind::Utc);  // near a clock change
    std::string text;
    {
        // The text is written once under this zone, which is undone before the loop reads it under
        // the others.
        TimeZone tz("Asia/Kolkata");
        text = utc.toLocal().toPackedText();
    }
    for (const char* z : zones) {
        SCOPED_TRACE(z);
        TimeZone tz(z);
        auto back = DateTime::parsePackedText(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->toUtc().ticks(), utc.ticks());
        EXPECT_EQ(back->kind(), DateKind::Local);
    }
}

TEST(PackedDateTime, ParsingIsStrict) {
    // Spaces, fractions, doubled or lone signs and numbers beyond 64 bits are refused. The
    // accepted text below differs from two of these only by a space.
    const char* bad[] = {
        "", " -8584923196854775808", "-8584923196854775808 ", "abc", "12.5", "99999999999999999999", "+-1",
        "-"};
    for (const char* b : bad) EXPECT_FALSE(DateTime::parsePackedText(b).has_value()) << b;
    EXPECT_TRUE(DateTime::parsePackedText("-8584923196854775808").has_value());
}

TEST(DateTime, WeekdaysAndOffsets) {
    EXPECT_EQ(DateTime::fromCivil(2024, 3, 1, 0, 0, 0, DateKind::Utc).weekdayName(), "Friday");
    EXPECT_EQ(DateTime::fromCivil(1, 1, 1, 0, 0, 0, DateKind::Utc).weekdayName(), "Monday");
    TimeZone tz("Europe/Berlin");
    // Berlin's clocks change at 01:00 UTC that day, so one minute moves the offset from one hour
    // to two.
    EXPECT_EQ(localUtcOffsetSeconds(DateTime::fromCivil(2024, 3, 31, 0, 59, 0, DateKind::Utc).ticks()), 3600);
    EXPECT_EQ(localUtcOffsetSeconds(DateTime::fromCivil(2024, 3, 31, 1, 0, 0, DateKind::Utc).ticks()), 7200);
    TimeSpan five = TimeSpan::fromHms(5, 0, 0);
    EXPECT_EQ(five.hours(), 5);
    TimeSpan left = TimeSpan::fromHms(4, 59, 59);
    // The parts are what remains after whole hours, so this is 59 and not the total of 299
    // minutes.
    EXPECT_EQ(left.minutes(), 59);
    EXPECT_EQ(left.seconds(), 59);
}
