/*
 * Builds, checks, stores and reads back timer records, and does the time arithmetic for them.
 * MakeOnce and MakeRepeat refuse bad input before a record exists, so the save functions write
 * what they are given without checks. LoadProgress checks type and repeat interval again, because
 * the stored text and numbers need not be valid. Times are 64-bit in memory, and StoredTime clamps
 * them on the way to the store.
 */
#include "Client/Framework/Servers/ProgressRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Utility.h"
#include "engine/core/log.h"

namespace Client::Framework::Servers::Detail {

using Core::PlayerPrefsEx;

namespace {

int StoredTime(std::int64_t t) { return static_cast<int>(std::clamp<std::int64_t>(t, INT_MIN, INT_MAX)); }

std::string_view TypeName(ProgressType type) { return type == ProgressType::Repeat ? "Repeat" : "Once"; }

bool CheckProgressInterval(std::string_view who, const std::string& key, double interval) {
    // The finite test is needed for infinity, which would pass the test against 0; NaN fails both.
    if (std::isfinite(interval) && interval > 0) return true;
    Engine::Log::Warning(std::string(who) + ": timer " + key + " needs an interval above 0");
    return false;
}

}  // namespace

bool CheckProgressKey(std::string_view who, const std::string& key) {
    if (!key.empty() && key.find(',') == std::string::npos) return true;
    Engine::Log::Warning(std::string(who) + ": a timer key must not be empty or hold \",\"");
    return false;
}

std::optional<ProgressWork> MakeOnce(std::string_view who, const std::string& key, std::int64_t interval) {
    if (!CheckProgressKey(who, key) || !CheckProgressInterval(who, key, static_cast<double>(interval))) return std::nullopt;
    const std::int64_t now = Core::Utility::GetUnixTime();
    // The length is kept only as the end time: now 1000 and interval 60 give 1060, while the
    // record's own interval is 0.
    return ProgressWork(ProgressType::Once, now, AddSeconds(now, interval), 0);
}

std::optional<ProgressWork> MakeRepeat(std::string_view who, const std::string& key, std::int64_t totalTime, float interval) {
    if (!CheckProgressKey(who, key) || !CheckProgressInterval(who, key, interval)) return std::nullopt;
    if (totalTime < 0) {
        Engine::Log::Warning(std::string(who) + ": timer " + key + " needs a total time of 0 or more");
        return std::nullopt;
    }
    const std::int64_t now = Core::Utility::GetUnixTime();
    // A total of 0 becomes end time 0, which fails the finishTime > 0 test made by the readers, so
    // the timer has no end.
    return ProgressWork(ProgressType::Repeat, now, totalTime == 0 ? 0 : AddSeconds(now, totalTime), interval);
}

std::optional<ProgressWork> LoadProgress(const std::string& key) {
    const std::string type = PlayerPrefsEx::GetString("ProgressType" + key);
    if (type.empty()) return std::nullopt;
    ProgressWork work;
    if (type == "Once") {
        work.type = ProgressType::Once;
    } else if (type == "Repeat") {
        work.type = ProgressType::Repeat;
    } else {
        Engine::Log::Warning("Progress timer " + key + " has no valid type; skipped");
        return std::nullopt;
    }
    work.finishTime = PlayerPrefsEx::GetInt("ProgressFinishTime" + key, 0);
    work.startTime = PlayerPrefsEx::GetInt("ProgressStartTime" + key, 0);
    work.interval = PlayerPrefsEx::GetFloat("ProgressInterval" + key);
    // A one-shot is stored with interval 0, so it must not go through this check.
    if (work.type == ProgressType::Repeat && !CheckProgressInterval("Progress timer", key, work.interval)) return std::nullopt;
    return work;
}

void SaveProgress(const std::string& key, const ProgressWork& work) {
    PlayerPrefsEx::SetString("ProgressType" + key, std::string(TypeName(work.type)), true);
    PlayerPrefsEx::SetInt("ProgressFinishTime" + key, StoredTime(work.finishTime), true);
    PlayerPrefsEx::SetInt("ProgressStartTime" + key, StoredTime(work.startTime), true);
    PlayerPrefsEx::SetFloat("ProgressInterval" + key, work.interval, true);
}

void SaveProgressStart(const std::string& key, std::int64_t startTime) {
    PlayerPrefsEx::SetInt("ProgressStartTime" + key, StoredTime(startTime), true);
}

int CountIntervals(std::int64_t startTime, float interval, std::int64_t t) {
    // Covers a clock set back before the start, and keeps a zero or negative divisor out of the
    // division below.
    if (t <= startTime || !std::isfinite(interval) || interval <= 0) return 0;
    // Start 100, interval 2.5 and t 109 give 9 / 2.5 = 3.6, so 3 whole intervals.
    const double count = std::floor(static_cast<double>(t - startTime) / static_cast<double>(interval));
    // Compared as double before the cast, because converting a double outside the range of int is
    // undefined.
    return count >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

std::int64_t AddSeconds(std::int64_t now, std::int64_t seconds) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // The limit is moved by seconds instead of adding first, since the signed addition itself
    // would overflow.
    if (seconds > 0 && now > kMax - seconds) return kMax;
    if (seconds < 0 && now < kMin - seconds) return kMin;
    return now + seconds;
}

}  // namespace Client::Framework::Servers::Detail
