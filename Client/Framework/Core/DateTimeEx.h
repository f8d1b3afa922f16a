#pragma once
// The device clock and date texts.
//
// Now() is the local time of the process time zone from the engine's wall
// clock. Date texts are read and written in fixed Japanese-style forms
// ("yyyy/MM/dd", "yyyy/MM/dd H:mm:ss") or ISO 8601, never by the machine's
// locale (see Engine::DateTime::TryParse for the forms read).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Client::Framework::Core {

class DateTimeEx {
public:
    static constexpr std::string_view cultureInfo = "ja-JP";
    static constexpr Engine::DateTime UNIX_EPOCH{Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc};
    // A debug time in Unix seconds (kept by SetDebugDateTime and AddDay).
    // debugUnixTime, serverUnixTime and diffUnixTime are read by nothing
    // here: Now() is always the device clock.
    static inline std::int64_t debugUnixTime = 0;
    static inline std::int64_t serverUnixTime = 0;
    static inline std::int64_t diffUnixTime = 0;

    static Engine::DateTime Now();
    // Whole seconds since the epoch, truncated; a time without zone is local.
    static std::int64_t ToUnixTime(const Engine::DateTime& t);
    static Engine::DateTime FromUnixTime(std::int64_t unixTime);   // local
    // Text that does not read as a date logs a warning and gives
    // Engine::DateTime::MinValue() (0001/01/01 0:00:00); TryParse tells.
    static Engine::DateTime Parse(std::string_view createdAt);
    static std::optional<Engine::DateTime> TryParse(std::string_view createdAt);

    static std::string Today();                  // "yyyy/MM/dd" of Now()
    static Engine::DayOfWeek DayOfWeek();        // of Now()
    // dayString is an English weekday name, exact case ("Sunday".."Saturday");
    // any other text is false.
    static bool IsDayOfWeek(std::string_view dayString);
    static bool IsDayOfWeek(Engine::DayOfWeek day);
    // openAt <= Now() <= closeAt, both ends included. False, with a warning,
    // when either text does not read as a date.
    static bool IsOpen(std::string_view openAt, std::string_view closeAt);
    static std::string NowString();              // "yyyy/MM/dd H:mm:ss" of Now()

    static void SetDebugDateTime(const Engine::DateTime& targetTime);
    static void AddDay(int day);
};

}  // namespace Client::Framework::Core
