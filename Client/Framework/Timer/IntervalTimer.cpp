/*
 * Keeps named finish times, writing each to PlayerPrefsEx and holding it in timers. Both questions
 * about a key, finished or time left, go through GetFinishTime, which reads the store only when
 * timers lacks the key; SetIntreval updates both places, so a restarted timer is seen at once.
 */
#include "Client/Framework/Timer/IntervalTimer.h"

#include <algorithm>
#include <climits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Utility.h"

namespace Client::Framework::Timer {

using Core::PlayerPrefsEx;
using Core::Utility;

IntervalTimer& IntervalTimer::Instance() {
    if (!instance) instance.reset(new IntervalTimer());
    return *instance;
}

void IntervalTimer::SetIntreval(const std::string& key, int secTime) {
    const std::int64_t finish = Utility::GetUnixTime() + secTime;
    PlayerPrefsEx::SetInt(key, static_cast<int>(finish), true);  // the low 32 bits
    // The cache takes the value before narrowing, so this process keeps the full time even when
    // the stored 32 bits cannot hold it.
    timers[key] = finish;
}

std::int64_t IntervalTimer::GetFinishTime(const std::string& key) {
    auto it = timers.find(key);
    // The default 0 is cached as well, so a key never set is looked up in the store just once.
    if (it == timers.end()) it = timers.emplace(key, PlayerPrefsEx::GetInt(key, 0)).first;
    return it->second;
}

bool IntervalTimer::IsFinished(const std::string& key) { return Utility::GetUnixTime() >= GetFinishTime(key); }

int IntervalTimer::GetRestTime(const std::string& key) {
    // Clamped: a finish time far in the past must not wrap into a positive rest.
    const std::int64_t rest = GetFinishTime(key) - Utility::GetUnixTime();
    // A rest of -3,000,000,000 becomes INT_MIN; narrowed directly it would turn into
    // 1,294,967,296.
    return static_cast<int>(std::clamp<std::int64_t>(rest, INT_MIN, INT_MAX));
}

}  // namespace Client::Framework::Timer
