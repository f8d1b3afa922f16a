/*
 * Sets the clock and time zone through the harness and checks how date texts, local wall time and
 * Unix seconds turn into each other. Unix seconds name one instant everywhere, while the texts and
 * weekdays depend on the zone in force. Texts that cannot be read give a fixed minimum date or a
 * closed period, and a log line in each case. The expected values all derive from one base
 * instant.
 */
#include "Client/Framework/Core/DateTimeEx.h"

#include <gtest/gtest.h>

#include "Client/Framework/Core/Utility.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"

namespace {

using Client::Framework::Core::DateTimeEx;
using Client::Framework::Core::Utility;

constexpr std::int64_t kUnix = 1680653223;   // 2023-04-05 00:07:03 UTC, a Wednesday

TEST(DateTimeEx, JapaneseTextsRoundTripAndOthersAreRejectedWithALogLine) {
    Engine::Testing::Harness h;
    // In this notation the sign is reversed: -9 means nine hours ahead of UTC, so 00:07:03 UTC
    // reads 9:07:03. Month and day are padded with zeros in the texts, the hour is not.
    h.SetTimeZone("JST-9");
    h.SetUnixTime(static_cast<double>(kUnix));
    EXPECT_EQ(DateTimeEx::NowString(), "2023/04/05 9:07:03");
    EXPECT_EQ(DateTimeEx::Today(), "2023/04/05");
    EXPECT_EQ(DateTimeEx::Parse(DateTimeEx::NowString()), DateTimeEx::Now());
    EXPECT_EQ(DateTimeEx::ToUnixTime(DateTimeEx::Parse(DateTimeEx::NowString())), kUnix);
    EXPECT_EQ(DateTimeEx::Parse(DateTimeEx::Today()).ToDateTimeString(), "2023/04/05 0:00:00");

    // The February dates have the right shape but are not in the calendar, and hour 25 is out of
    // range. The capture is new for each text, so each must log its own line.
    for (const char* bad : {"garbage", "2023/02/30", "", "2023/02/30 10:00:00", "2023/04/05 25:00:00"}) {
        Engine::LogCapture cap;
        EXPECT_EQ(DateTimeEx::Parse(bad), Engine::DateTime::MinValue()) << '"' << bad << '"';
        EXPECT_TRUE(cap.Contains("DateTimeEx.Parse")) << '"' << bad << '"';
    }
}

TEST(DateTimeEx, IsOpenIncludesBothEndsAndRefusesUnreadableTexts) {
    Engine::Testing::Harness h;
    h.SetTimeZone("JST-9");
    h.SetUnixTime(static_cast<double>(kUnix));
    EXPECT_TRUE(DateTimeEx::IsOpen("2023/04/05 9:07:03", "2023/04/06 0:00:00"));
    EXPECT_TRUE(DateTimeEx::IsOpen("2023/04/01", "2023/04/05 9:07:03"));
    // Start and end are the same second, and the period is still open during it.
    EXPECT_TRUE(DateTimeEx::IsOpen("2023/04/05 9:07:03", "2023/04/05 9:07:03"));
    EXPECT_FALSE(DateTimeEx::IsOpen("2023/04/05 9:07:04", "2023/04/06"));
    EXPECT_FALSE(DateTimeEx::IsOpen("2023/04/01", "2023/04/05 9:07:02"));
    // The Z text is UTC and is converted to local time before comparing. Read as local time, this
    // one-second period would have closed nine hours ago.
    EXPECT_TRUE(DateTimeEx::IsOpen("2023-04-05T00:07:03Z", "2023-04-05T00:07:03Z"));
    Engine::LogCapture cap;
    // One unreadable end closes the period even when the other end alone would allow it.
    EXPECT_FALSE(DateTimeEx::IsOpen("not a date", "2099/01/01"));
    EXPECT_FALSE(DateTimeEx::IsOpen("2000/01/01", ""));
    EXPECT_FALSE(DateTimeEx::IsOpen("2000/01/01", "2099/02/30"));
    EXPECT_EQ(cap.Count("DateTimeEx.IsOpen"), 3);
}

TEST(DateTimeEx, WeekdaysByEnumAndExactEnglishName) {
    Engine::Testing::Harness h;
    h.SetTimeZone("JST-9");
    // 2023-04-05 23:30 UTC is already Thursday in Tokyo.
    h.SetUnixTime(static_cast<double>(kUnix + 23 * 3600));
    // The clock stands at 8:07:03 local time on 6 April, so the weekday follows the zone and not
    // UTC.
    EXPECT_EQ(DateTimeEx::DayOfWeek(), Engine::DayOfWeek::Thursday);
    EXPECT_TRUE(DateTimeEx::IsDayOfWeek("Thursday"));
    EXPECT_TRUE(DateTimeEx::IsDayOfWeek(Engine::DayOfWeek::Thursday));
    EXPECT_FALSE(DateTimeEx::IsDayOfWeek("Wednesday"));
    // The name must match in full, with no allowance for case, short forms or spaces.
    for (const char* name : {"thursday", "Thu", "", "Thursday ", "Funday"}) EXPECT_FALSE(DateTimeEx::IsDayOfWeek(name));
}

TEST(DateTimeEx, UnixTimeIsTheSameInstantInEveryTimeZone) {
    Engine::Testing::Harness h;
    // The fraction is dropped, not rounded: 0.9 s past the second still reads as kUnix.
    h.SetUnixTime(kUnix + 0.9);
    // The third zone has daylight saving time, in force on this April date, so the round trip also
    // has to apply the shifted offset.
    for (const char* zone : {"JST-9", "UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        h.SetTimeZone(zone);
        EXPECT_EQ(Utility::GetUnixTime(), kUnix) << zone;
        EXPECT_EQ(DateTimeEx::ToUnixTime(DateTimeEx::FromUnixTime(kUnix)), kUnix) << zone;
        EXPECT_EQ(DateTimeEx::ToUnixTime(DateTimeEx::UNIX_EPOCH), 0) << zone;
    }
    // Local wall times do depend on the zone.
    h.SetTimeZone("JST-9");
    EXPECT_EQ(DateTimeEx::FromUnixTime(kUnix).ToDateTimeString(), "2023/04/05 9:07:03");
    EXPECT_EQ(DateTimeEx::ToUnixTime(DateTimeEx::Parse("1970/01/01 9:00:00")), 0);
    h.SetTimeZone("UTC0");
    EXPECT_EQ(DateTimeEx::FromUnixTime(kUnix).ToDateTimeString(), "2023/04/05 0:07:03");
    // The repeated hour when daylight saving ends still reads the clock right.
    h.SetTimeZone("EST5EDT,M3.2.0,M11.1.0");
    h.SetUnixTime(1699165800.0);   // the second 01:30 of 2023-11-05
    // At 01:30 the wall clock fits two instants an hour apart. Going back from wall time could
    // answer 1699162200, so the seconds must come from the clock itself.
    EXPECT_EQ(Utility::GetUnixTime(), 1699165800);
}

TEST(DateTimeEx, DebugTimeIsStoredAsUnixSeconds) {
    Engine::Testing::Harness h;
    h.SetTimeZone("JST-9");
    h.SetUnixTime(static_cast<double>(kUnix));
    DateTimeEx::AddDay(2);
    EXPECT_EQ(DateTimeEx::debugUnixTime, kUnix + 2 * 86400);
    DateTimeEx::SetDebugDateTime(DateTimeEx::Parse("2023/04/05 9:00:00"));
    // 9:00:00 is 7 minutes and 3 seconds before the clock's 9:07:03. The two days added above are
    // replaced, not added to.
    EXPECT_EQ(DateTimeEx::debugUnixTime, kUnix - 7 * 60 - 3);
}

}  // namespace
