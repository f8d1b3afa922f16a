/*
 * Checks the calendar value type from its parts, its parser and its Unix time conversions up to
 * its arithmetic limits. Values are compared through their written text, their ticks or their Unix
 * seconds, so a wrong step in one conversion shows up in another. Tests that depend on local time
 * create a Harness first and set its time zone, and where needed its clock, before they ask for
 * any DateTime. Input that names no real date gives an empty result, while arithmetic past the
 * calendar's ends is clamped and logged.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/core/log.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

// The rows cover both ends of the calendar and the leap rule: 2000 has a 29 February, day 31 + 29
// = 60, while 1900 has none because it divides by 100 but not by 400.
TEST(DateTime, PartsCalendarAndWeekdayAcrossLeapYears) {
    const struct {
        int y, m, d;
        Engine::DayOfWeek dow;
        int dayOfYear;
    } cases[] = {
        {1, 1, 1, Engine::DayOfWeek::Monday, 1},
        {1970, 1, 1, Engine::DayOfWeek::Thursday, 1},
        {2000, 2, 29, Engine::DayOfWeek::Tuesday, 60},
        {2023, 4, 5, Engine::DayOfWeek::Wednesday, 95},
        {2024, 12, 31, Engine::DayOfWeek::Tuesday, 366},
        {9999, 12, 31, Engine::DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::FromParts(c.y, c.m, c.d, 23, 59, 58, 7);
        ASSERT_TRUE(t) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t->Year(), c.y);
        EXPECT_EQ(t->Month(), c.m);
        EXPECT_EQ(t->Day(), c.d);
        EXPECT_EQ(t->Hour(), 23);
        EXPECT_EQ(t->Second(), 58);
        EXPECT_EQ(t->Millisecond(), 7);
        EXPECT_EQ(t->DayOfWeek(), c.dow);
        EXPECT_EQ(t->DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::UnixEpochTicks);
    // A millisecond is 10,000 ticks, so the last millisecond of the calendar still has 9,999 ticks
    // above its start.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999)->Ticks() + 9'999, DateTime::MaxTicks);
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2023, 4, 31));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 24));
}

// Slashes go with a space before the time, dashes with a T, and the two cannot be mixed. Only the
// slash form shows a one-digit hour; month and day need two digits. Spaces around the text are
// accepted, but a time without seconds or with anything left over is refused.
TEST(DateTime, ParsesOnlyTheFixedFormsWithRangeChecks) {
    const struct {
        const char* text;
        const char* expect;   // ToDateTimeString(), or null when rejected
    } cases[] = {
        {"2023/04/05", "2023/04/05 0:00:00"},
        {"2023/04/05 9:07:03", "2023/04/05 9:07:03"},
        {"2023/04/05 19:07:03", "2023/04/05 19:07:03"},
        {" 2024/02/29 23:59:59 ", "2024/02/29 23:59:59"},
        {"2023-04-05", "2023/04/05 0:00:00"},
        {"2023-04-05T09:07:03", "2023/04/05 9:07:03"},
        {"2023-04-05T09:07:03.5", "2023/04/05 9:07:03"},
        {"", nullptr},
        {"garbage", nullptr},
        {"2023/02/30", nullptr},
        {"2023/13/01", nullptr},
        {"2023/00/10", nullptr},
        {"2023/04/05 24:00:00", nullptr},
        {"2023/04/05 9:60:00", nullptr},
        {"2023/04/05 9:07", nullptr},
        {"2023/4/5", nullptr},
        {"2023/04/05T09:07:03", nullptr},
        {"2023-04-05 09:07:03", nullptr},
        {"2023-04-05T09:07:03+25:00", nullptr},
        {"2023-04-05T09:07:03.", nullptr},
        {"2023-04-05T09:07:03Zjunk", nullptr},
        {"0000/01/01", nullptr},
        {"04/05/2023", nullptr},
        {"2023/04/05 9:07:03 PM", nullptr},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::TryParse(c.text);
        if (!c.expect) {
            EXPECT_FALSE(t) << '"' << c.text << '"';
            continue;
        }
        ASSERT_TRUE(t) << '"' << c.text << '"';
        // The written form drops the fraction, which is why the round trip below compares whole
        // seconds.
        EXPECT_EQ(t->ToDateTimeString(), c.expect);
        EXPECT_EQ(t->Kind(), DateTimeKind::Unspecified);
        // Round trip through the written form.
        EXPECT_EQ(DateTime::TryParse(t->ToDateTimeString())->Ticks() / DateTime::TicksPerSecond,
                  t->Ticks() / DateTime::TicksPerSecond);
    }
    // Seven fraction digits reach down to single ticks, at 10,000,000 ticks a second; .25 is
    // 2,500,000 ticks, or 250 ms.
    EXPECT_EQ(DateTime::TryParse("2023-04-05T09:07:03.1234567")->Ticks() % DateTime::TicksPerSecond, 1'234'567);
    EXPECT_EQ(DateTime::TryParse("2023-04-05T09:07:03.25")->Millisecond(), 250);
}

TEST(DateTime, ZonedIsoTextBecomesLocalTime) {
    Engine::Testing::Harness h;
    // The sign in this zone text is reversed from ISO offsets: JST-9 lies nine hours ahead of UTC.
    h.SetTimeZone("JST-9");
    const auto z = DateTime::TryParse("2023-04-05T00:07:03Z");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Kind(), DateTimeKind::Local);
    EXPECT_EQ(z->ToDateTimeString(), "2023/04/05 9:07:03");
    EXPECT_EQ(z->ToUnixSeconds(), 1680653223);
    // The offset is subtracted to reach UTC: 02:07:03 less 2:00 is 00:07:03, and 19:37:03 plus
    // 4:30 is 00:07:03 on the next day.
    EXPECT_EQ(DateTime::TryParse("2023-04-05T02:07:03+02:00")->ToUnixSeconds(), 1680653223);
    EXPECT_EQ(DateTime::TryParse("2023-04-04T19:37:03-04:30")->ToUnixSeconds(), 1680653223);
}

TEST(DateTime, UnixSecondsThroughTheTimeZone) {
    const std::int64_t unix = 1680653223;   // 2023-04-05 00:07:03 UTC
    {
        Engine::Testing::Harness h;
        h.SetTimeZone("JST-9");
        // The quarter second has to survive as 250 ms in Now() and be dropped again by
        // ToUnixSeconds.
        h.SetUnixTime(unix + 0.25);
        const DateTime now = DateTime::Now();
        EXPECT_EQ(now.Kind(), DateTimeKind::Local);
        EXPECT_EQ(now.ToDateTimeString(), "2023/04/05 9:07:03");
        EXPECT_EQ(now.Millisecond(), 250);
        EXPECT_EQ(now.ToUnixSeconds(), unix);
        EXPECT_EQ(DateTime::UtcNow().ToDateTimeString(), "2023/04/05 0:07:03");
        EXPECT_EQ(now.ToUniversalTime().ToDateTimeString(), "2023/04/05 0:07:03");
        // A wall time without zone counts as local.
        EXPECT_EQ(DateTime::TryParse("2023/04/05 9:07:03")->ToUnixSeconds(), unix);
        EXPECT_EQ(DateTime::FromUnixSeconds(unix, DateTimeKind::Local).Hour(), 9);
        // Without a kind the result is UTC, hence hour 0 where the local reading gives 9.
        EXPECT_EQ(DateTime::FromUnixSeconds(unix).Hour(), 0);
        EXPECT_EQ(DateTime::FromUnixSeconds(unix).ToLocalTime().Hour(), 9);
        // Before the epoch, truncated toward zero.
        EXPECT_EQ(DateTime::TryParse("1970-01-01T08:59:59.5")->ToUnixSeconds(), 0);
    }
    {
        Engine::Testing::Harness h;
        h.SetTimeZone("UTC0");
        h.SetUnixTime(static_cast<double>(unix));
        EXPECT_EQ(DateTime::Now().ToDateTimeString(), "2023/04/05 0:07:03");
        EXPECT_EQ(DateTime::TryParse("2023/04/05 0:07:03")->ToUnixSeconds(), unix);
    }
}

TEST(DateTime, RepeatedHourAtEndOfDaylightSavingConvertsBackToItsInstant) {
    Engine::Testing::Harness h;
    h.SetTimeZone("EST5EDT,M3.2.0,M11.1.0");
    // 2023-11-05 01:30 local happens at 05:30 UTC (EDT) and again at 06:30 UTC (EST).
    for (const std::int64_t unix : {1699162200LL, 1699165800LL}) {
        const DateTime local = DateTime::FromUnixSeconds(unix, DateTimeKind::Local);
        EXPECT_EQ(local.ToDateTimeString(), "2023/11/05 1:30:00");
        // Both instants print as 1:30:00, so the text cannot tell them apart; the value itself has
        // to keep which of the two it came from.
        EXPECT_EQ(local.ToUnixSeconds(), unix);
    }
    // Summer and winter offsets.
    EXPECT_EQ(DateTime::TryParse("2023/07/01 12:00:00")->ToUniversalTime().Hour(), 16);
    // Noon is 16:00 UTC in summer, four hours behind, and 17:00 in winter, five hours behind.
    EXPECT_EQ(DateTime::TryParse("2023/01/01 12:00:00")->ToUniversalTime().Hour(), 17);
}

TEST(DateTime, ArithmeticClampsAtTheCalendarEnds) {
    Engine::LogCapture cap;
    const DateTime t = *DateTime::FromParts(2023, 2, 28, 23, 0, 0);
    EXPECT_EQ(t.AddDays(1).ToDateString(), "2023/03/01");
    EXPECT_EQ(t.AddSeconds(3600).ToDateTimeString(), "2023/03/01 0:00:00");
    // A day and a half is 36 hours: from 23:00 on the 28th back to 11:00 on the 27th.
    EXPECT_EQ(t.AddDays(-1.5).ToDateTimeString(), "2023/02/27 11:00:00");
    // Checked before the overflowing calls, so that crossing a month end is shown to log no range
    // message.
    EXPECT_FALSE(cap.Contains("out of range"));
    EXPECT_EQ(t.AddDays(1e9), DateTime::MaxValue());
    // This is far beyond what a 64-bit tick count can hold, so the range has to be tested before
    // any conversion to an integer.
    EXPECT_EQ(t.AddDays(-1e300), DateTime::MinValue());
    EXPECT_TRUE(cap.Contains("out of range"));
    EXPECT_LT(t, t.AddSeconds(1));
}

}  // namespace
