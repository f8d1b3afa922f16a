#pragma once
// Calendar dates and times: DateTime, DateTimeKind, DayOfWeek.
//
// A DateTime is a count of 100 ns ticks since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar (years 1 to 9999) plus a kind saying whether
// the wall time is UTC, local, or unspecified. Unspecified counts as local
// wherever a time zone matters. Local time is the process time zone (TZ; a
// test that changes TZ calls tzset()). Arithmetic that would leave the
// calendar range clamps to its ends and logs a warning.
//
// Comparisons look at the ticks only, as wall times, whatever the kinds.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;        // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;        // 1970-01-01

    // ---- Making ----------------------------------------------------------------
    constexpr DateTime() = default;                    // 0001-01-01 00:00:00, Unspecified
    // Ticks outside [0, MaxTicks] are clamped.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    // Empty when any part is out of range (month 1-12, day within the month,
    // hour 0-23, minute and second 0-59, millisecond 0-999, year 1-9999).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // The wall clock (Time::UnixNow) as local or as UTC time.
    static DateTime Now();
    static DateTime UtcNow();
    // Seconds since 1970-01-01 00:00:00 UTC as a UTC time, or (Local,
    // Unspecified) as the local wall time of that instant.
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);        // 0 for a month outside 1-12

    // ---- Reading ---------------------------------------------------------------
    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;                             // 1-366
    Engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;                             // midnight of the same day, same kind

    // Whole seconds since the Unix epoch, truncated toward zero; local and
    // unspecified times go through the time zone.
    std::int64_t ToUnixSeconds() const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // ---- Arithmetic ------------------------------------------------------------
    // Wall-clock arithmetic: the kind stays; daylight saving is not applied.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    // ---- Text ------------------------------------------------------------------
    // Fixed Japanese-style forms, never the machine's locale:
    // "yyyy/MM/dd" (2023/04/05) and "yyyy/MM/dd H:mm:ss" (2023/04/05 9:07:03).
    std::string ToDateString() const;
    std::string ToDateTimeString() const;
    // Reads exactly "yyyy/MM/dd", "yyyy/MM/dd H:mm:ss" (hour of one or two
    // digits), "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss" with an optional
    // fraction of 1-7 digits and an optional "Z" or "+hh:mm"/"-hh:mm";
    // surrounding spaces are ignored. Times without a zone are Unspecified;
    // times with one are converted to Local. Empty for any other text or an
    // out-of-range part.
    static std::optional<DateTime> TryParse(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    static constexpr int kNoOffset = INT32_MIN;
    DateTime(std::int64_t ticks, DateTimeKind kind, int utcOffsetSeconds);
    std::int64_t UtcTicks() const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // For a local time made from an instant: the offset it was made with, so
    // a wall time that occurs twice (the hour repeated when daylight saving
    // ends) converts back to the instant it came from.
    int utcOffset_ = kNoOffset;
};

}  // namespace Engine
