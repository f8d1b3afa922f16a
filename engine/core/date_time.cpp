/*
 * Represents a moment as ticks since 0001-01-01 plus a kind and, where known, the UTC offset it
 * was made with. Calendar fields are computed from the ticks on demand through day-number helpers,
 * and FromParts goes the other way. Conversion to UTC uses the stored offset or, without one, asks
 * the C library about the process time zone. Construction clamps ticks that are out of range,
 * while FromParts and TryParse return nothing for a bad date.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// C++ division rounds toward zero; this rounds down, which dates before an epoch need:
// FloorDiv(-1, 400) is -1, not 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year from 0. The 153 is the length of five months from March: 1 April
    // gives (153 * 1 + 2) / 5 = 31, the days of March.
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The first constant rebases to 1970-01-01 and the second to 0001-01-01. That date has era 0
    // and doe 306, and 306 - 719468 + 719162 is 0.
    return era * 146097 + doe - 719468 + 719162;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil. Day 0 gives z = 306, yoe 0, doy 306 and mp 10, hence day 1, month
// 1 and, with the January correction, year 1.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The terms take out the leap days passed so far, so that dividing by 365 gives a year from 0
    // to 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// The process time zone's offset from UTC, in seconds, at a Unix time.
int OffsetAt(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // An instant the C library can't convert is treated as UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

int OffsetAtUtcTicks(std::int64_t utcTicks) {
    // Rounds down so that an instant before 1970 with a fraction maps to the second it lies in.
    return OffsetAt(FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
}

// Offset for a local wall time: look it up at the wall time read as UTC,
// then again at the instant that first guess gives, which settles on the
// right side of a nearby change of offset.
int OffsetForLocalTicks(std::int64_t localTicks) {
    const int guess = OffsetAtUtcTicks(localTicks);
    return OffsetAtUtcTicks(localTicks - guess * DateTime::TicksPerSecond);
}

// A small reader over the fixed date forms.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    // Reads at most maxCount digits and succeeds with at least minCount: Digits(1, 2) on "9:05"
    // takes the 9 and stops at the colon. Digits read before a failure stay consumed, so callers
    // give up on false.
    bool Digits(int minCount, int maxCount, int& value) {
        value = 0;
        int n = 0;
        while (n < maxCount && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            value = value * 10 + (s_[i_++] - '0');
            ++n;
        }
        return n >= minCount;
    }
    // Consumes the character only on a match, so a failed call can be followed by a test for
    // another one.
    bool Char(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool End() const { return i_ == s_.size(); }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind, int utcOffsetSeconds)
    : ticks_(Clamp(ticks)), kind_(kind), utcOffset_(utcOffsetSeconds) {}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; 0 days means no day of such a month is valid.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // Fields are refused, not carried over: 29 February 2023 and second 60 both give nothing.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                               minute * TicksPerMinute + second * TicksPerSecond + millisecond * TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    const double now = Time::UnixNow();
    // The bound keeps the cast to an integer and the tick arithmetic below in range; isfinite
    // catches NaN, which would pass the comparison.
    if (!std::isfinite(now) || std::fabs(now) > 3e11) {
        Log::Warning("DateTime::UtcNow: the wall clock is out of range");
        return DateTime(UnixEpochTicks, DateTimeKind::Utc);
    }
    // Whole seconds and fraction are scaled apart, because a double can't hold today's time in
    // ticks exactly. Rounding down keeps the fraction at 0 or above.
    const double whole = std::floor(now);
    const auto ticks = static_cast<std::int64_t>(whole) * TicksPerSecond +
                       static_cast<std::int64_t>((now - whole) * static_cast<double>(TicksPerSecond));
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    // Keep the multiplication in range: the calendar spans about 3.2e11 s.
    constexpr std::int64_t kLimit = MaxTicks / TicksPerSecond;
    const std::int64_t clamped = seconds < -kLimit ? -kLimit : (seconds > kLimit ? kLimit : seconds);
    const DateTime utc(UnixEpochTicks + clamped * TicksPerSecond, DateTimeKind::Utc);
    if (kind == DateTimeKind::Utc) return utc;
    DateTime local = utc.ToLocalTime();
    // The kind is changed in place to keep the offset that ToLocalTime stored, so UtcTicks can
    // undo the conversion without a new lookup.
    local.kind_ = kind;
    return local;
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
// Ticks are never negative, so plain division and remainder work here and in the accessors below.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TicksPerDay;
    // The difference from 1 January starts at 0, hence the final 1.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// Day 0 gives 1 for Monday, so the cast relies on an enum that counts from Sunday as 0.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

// The stored offset isn't passed on, as midnight may have a different one.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

std::int64_t DateTime::UtcTicks() const {
    if (kind_ == DateTimeKind::Utc) return ticks_;
    // Unspecified times are read as local. The stored offset matters when clocks go back and the
    // same wall time occurs twice: a lookup could pick the other one.
    const int offset = utcOffset_ != kNoOffset ? utcOffset_ : OffsetForLocalTicks(ticks_);
    return Clamp(ticks_ - offset * TicksPerSecond);
}

std::int64_t DateTime::ToUnixSeconds() const { return (UtcTicks() - UnixEpochTicks) / TicksPerSecond; }

DateTime DateTime::ToUniversalTime() const { return DateTime(UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::ToLocalTime() const {
    // Anything but UTC already holds wall time, so the ticks stay and just the kind changes.
    if (kind_ != DateTimeKind::Utc) return DateTime(ticks_, DateTimeKind::Local, utcOffset_);
    const int offset = OffsetAtUtcTicks(ticks_);
    return DateTime(ticks_ + offset * TicksPerSecond, DateTimeKind::Local, offset);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares by subtraction, which can't overflow because ticks_ lies between 0 and MaxTicks;
    // adding first could.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        Log::Warning("DateTime: result out of range, clamped");
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    const double ticks = std::round(milliseconds * static_cast<double>(TicksPerMillisecond));
    // NaN has to leave here: it fails both range tests below and would reach the integer cast.
    if (std::isnan(ticks)) {
        Log::Warning("DateTime: adding NaN, unchanged");
        return *this;
    }
    // Beyond the calendar's span the double cannot be cast safely: clamp first.
    constexpr double kSpan = static_cast<double>(MaxTicks);
    return AddTicks(ticks > kSpan ? MaxTicks : (ticks < -kSpan ? -MaxTicks : static_cast<std::int64_t>(ticks)));
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
DateTime DateTime::AddMinutes(double minutes) const { return AddMilliseconds(minutes * 60'000.0); }
DateTime DateTime::AddHours(double hours) const { return AddMilliseconds(hours * 3'600'000.0); }
// A day is exactly 24 hours on the value's own clock; for a local time, no change of offset is
// taken into account.
DateTime DateTime::AddDays(double days) const { return AddMilliseconds(days * 86'400'000.0); }

std::string DateTime::ToDateString() const {
    const Civil c = CivilFromDays(ticks_ / TicksPerDay);
    return fmt::format("{:04}/{:02}/{:02}", c.year, c.month, c.day);
}

// The hour isn't padded, as in 2024/01/05 9:03:07; TryParse reads it back because its slash form
// takes one or two hour digits.
std::string DateTime::ToDateTimeString() const {
    return fmt::format("{} {}:{:02}:{:02}", ToDateString(), Hour(), Minute(), Second());
}

// The character after the year selects the slash or the dash form. Outer white space is ignored,
// but other leftover text makes the parse fail.
std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Reader r(Trim(text));
    int year = 0, month = 0, day = 0;
    if (!r.Digits(4, 4, year)) return std::nullopt;
    if (r.Char('/')) {
        // yyyy/MM/dd [H:mm:ss]
        if (!r.Digits(2, 2, month) || !r.Char('/') || !r.Digits(2, 2, day)) return std::nullopt;
        if (r.End()) return FromParts(year, month, day);
        int hour = 0, minute = 0, second = 0;
        if (!r.Char(' ') || !r.Digits(1, 2, hour) || !r.Char(':') || !r.Digits(2, 2, minute) || !r.Char(':') ||
            !r.Digits(2, 2, second) || !r.End())
            return std::nullopt;
        return FromParts(year, month, day, hour, minute, second);
    }
    // yyyy-MM-dd [THH:mm:ss[.fffffff][Z|+hh:mm|-hh:mm]]
    if (!r.Char('-') || !r.Digits(2, 2, month) || !r.Char('-') || !r.Digits(2, 2, day)) return std::nullopt;
    if (r.End()) return FromParts(year, month, day);
    int hour = 0, minute = 0, second = 0;
    if (!r.Char('T') || !r.Digits(2, 2, hour) || !r.Char(':') || !r.Digits(2, 2, minute) || !r.Char(':') ||
        !r.Digits(2, 2, second))
        return std::nullopt;
    const auto base = FromParts(year, month, day, hour, minute, second);
    if (!base) return std::nullopt;
    std::int64_t fraction = 0;
    if (r.Char('.')) {
        // Read digit by digit so the fraction's length sets its scale.
        std::int64_t scale = TicksPerSecond;
        int digit = 0, count = 0;
        while (count < 7 && r.Digits(1, 1, digit)) {
            scale /= 10;
            // For .25 this adds two tenths and then five hundredths of a second. An eighth digit
            // stays unread and fails the checks that follow.
            fraction += digit * scale;
            ++count;
        }
        if (count == 0) return std::nullopt;
    }
    const std::int64_t wall = base->ticks_ + fraction;
    // Without a zone the time is kept as written and not converted.
    if (r.End()) return DateTime(wall, DateTimeKind::Unspecified);
    int offsetSeconds = 0;
    if (!r.Char('Z')) {
        const bool plus = r.Char('+');
        if (!plus && !r.Char('-')) return std::nullopt;
        int oh = 0, om = 0;
        if (!r.Digits(2, 2, oh) || !r.Char(':') || !r.Digits(2, 2, om) || oh > 14 || om > 59) return std::nullopt;
        offsetSeconds = (plus ? 1 : -1) * (oh * 3600 + om * 60);
    }
    if (!r.End()) return std::nullopt;
    // A zone ahead of UTC is subtracted: 09:00:00+09:00 is 00:00:00 UTC.
    const std::int64_t utc = wall - offsetSeconds * TicksPerSecond;
    // Checked here because the constructor would clamp silently: 0001-01-01T00:00:00+01:00 lies
    // before the calendar starts.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    // The result is in the process time zone; the offset written in the text serves just to find
    // the instant.
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace Engine
