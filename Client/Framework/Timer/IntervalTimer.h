#pragma once
// Named finish times kept in the guarded store, for cool-downs.
//
// A finish time is whole Unix seconds. It is stored as a 32-bit int entry
// (the low 32 bits), so finish times after 2038-01-19 03:14:07 UTC do not
// survive a restart. Each time is cached on first read and kept for the
// process: a change made to the entry by other code is not seen once cached.
// A key never set has finish time 0 and is finished. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Client::Framework::Timer {

class IntervalTimer {
public:
    static IntervalTimer& Instance();

    // finish = now + secTime; stored and flushed at once.
    void SetIntreval(const std::string& key, int secTime);
    std::int64_t GetFinishTime(const std::string& key);
    bool IsFinished(const std::string& key);                 // now >= finish
    int GetRestTime(const std::string& key);                 // finish - now; negative once passed

private:
    std::map<std::string, std::int64_t> timers;
    static inline std::unique_ptr<IntervalTimer> instance;
};

}  // namespace Client::Framework::Timer
