#pragma once
// The timer record shared by ProgressData and ProgressTimer, and how it is
// kept in the save store under key K:
//   "ProgressType" + K        text  "Once" or "Repeat" ("" once cleared)
//   "ProgressFinishTime" + K  int   end time, Unix seconds (0: none)
//   "ProgressStartTime" + K   int   start of the current interval
//   "ProgressInterval" + K    float seconds per count (0 for a one-shot)
// Times are stored as 32-bit ints: a time past 2038-01-19 03:14:07 UTC is
// stored as 2147483647, one before 1901 as -2147483648 (never wrapped); the
// table of the process that set it keeps the whole value. Every write is
// flushed.
//
// Keys are not empty and hold no "," (ProgressTimer joins them with ",").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Framework::Servers::Detail {

enum class ProgressType { Once = 0, Repeat = 1 };

struct ProgressWork {
    ProgressWork() = default;
    ProgressWork(ProgressType type_, std::int64_t startTime_, std::int64_t finishTime_, float interval_)
        : type(type_), finishTime(finishTime_), startTime(startTime_), interval(interval_) {}

    ProgressType type = ProgressType::Once;
    std::int64_t finishTime = 0;   // 0: a repeating timer without end
    std::int64_t startTime = 0;
    float interval = 0;            // seconds per count; 0 for a one-shot
};

// False (logged, naming who refused) for an empty key or one holding ",".
bool CheckProgressKey(std::string_view who, const std::string& key);

// A new one-shot ending interval seconds from now, or a repeating timer
// counting from now and ending totalTime seconds from now (never for 0);
// nothing (logged, naming who refused) for a bad key, an interval that is not
// above 0 or not finite, or a negative total time.
std::optional<ProgressWork> MakeOnce(std::string_view who, const std::string& key, std::int64_t interval);
std::optional<ProgressWork> MakeRepeat(std::string_view who, const std::string& key, std::int64_t totalTime, float interval);

// The stored record, or nothing: no type or an empty one (never set, or
// cleared); a type that names no member or a repeating timer without a
// usable interval are also nothing, logged.
std::optional<ProgressWork> LoadProgress(const std::string& key);
void SaveProgress(const std::string& key, const ProgressWork& work);
void SaveProgressStart(const std::string& key, std::int64_t startTime);

// Whole intervals from startTime to t: 0 when t is before startTime or the
// interval is unusable; at most INT_MAX.
int CountIntervals(std::int64_t startTime, float interval, std::int64_t t);

// now + seconds without overflow (stops at the int64 range).
std::int64_t AddSeconds(std::int64_t now, std::int64_t seconds);

}  // namespace Client::Framework::Servers::Detail
