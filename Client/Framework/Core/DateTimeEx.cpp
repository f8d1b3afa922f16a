/*
 * Static date helpers over the engine's DateTime: conversions to and from Unix seconds, date
 * texts, weekday checks and an opening-period test. Methods that ask about the present go through
 * Now(), and text is read through TryParse, so the clock and the accepted forms each have one
 * entry point. TryParse reports bad text as an empty result, which Parse and IsOpen turn into a
 * warning and a fallback value.
 */
#include "Client/Framework/Core/DateTimeEx.h"

#include <array>

#include "engine/core/log.h"

namespace Client::Framework::Core {

Engine::DateTime DateTimeEx::Now() { return Engine::DateTime::Now(); }

std::int64_t DateTimeEx::ToUnixTime(const Engine::DateTime& t) { return t.ToUnixSeconds(); }

Engine::DateTime DateTimeEx::FromUnixTime(std::int64_t unixTime) {
    return Engine::DateTime::FromUnixSeconds(unixTime, Engine::DateTimeKind::Local);
}

std::optional<Engine::DateTime> DateTimeEx::TryParse(std::string_view createdAt) {
    return Engine::DateTime::TryParse(createdAt);
}

Engine::DateTime DateTimeEx::Parse(std::string_view createdAt) {
    if (auto t = TryParse(createdAt)) return *t;
    Engine::Log::Warning("DateTimeEx.Parse: not a date: \"" + std::string(createdAt) + "\"");
    return Engine::DateTime::MinValue();
}

std::string DateTimeEx::Today() { return Now().ToDateString(); }

Engine::DayOfWeek DateTimeEx::DayOfWeek() { return Now().DayOfWeek(); }

bool DateTimeEx::IsDayOfWeek(std::string_view dayString) {
    // The index of a name is cast to Engine::DayOfWeek below, so this order must match the values
    // of that enum.
    static constexpr std::array<std::string_view, 7> kNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                               "Thursday", "Friday", "Saturday"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == dayString) return IsDayOfWeek(static_cast<Engine::DayOfWeek>(i));
    return false;
}

bool DateTimeEx::IsDayOfWeek(Engine::DayOfWeek day) { return day == DayOfWeek(); }

bool DateTimeEx::IsOpen(std::string_view openAt, std::string_view closeAt) {
    const auto open = TryParse(openAt);
    const auto close = TryParse(closeAt);
    if (!open || !close) {
        // Names one text only: openAt if it failed, even when closeAt failed too.
        Engine::Log::Warning("DateTimeEx.IsOpen: not a date: \"" + std::string(open ? closeAt : openAt) + "\"");
        return false;
    }
    // Read once, so both bounds are compared with the same instant.
    const Engine::DateTime now = Now();
    return *open <= now && now <= *close;
}

std::string DateTimeEx::NowString() { return Now().ToDateTimeString(); }

void DateTimeEx::SetDebugDateTime(const Engine::DateTime& targetTime) { debugUnixTime = ToUnixTime(targetTime); }

// Counts from Now(), so each call replaces the stored time and does not add to it.
void DateTimeEx::AddDay(int day) { debugUnixTime = ToUnixTime(Now().AddDays(day)); }

}  // namespace Client::Framework::Core
