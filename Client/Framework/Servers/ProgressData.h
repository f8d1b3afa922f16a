#pragma once
// Named wall-clock timers in the save store that the caller asks and
// collects itself: a one-shot ("Once", finished once its end time has
// passed) or a repeating counter ("Repeat", how many whole intervals have
// passed since it was last collected, optionally up to an end time). They
// keep running while the game is closed. Entries and limits: ProgressRecord.h;
// ProgressTimer keeps its timers under the same entries, so a key belongs to
// one of the two.
//
// A timer is loaded from the store on first use and kept in the table for
// the process. Setting a key replaces its whole record, in the table and in
// the store. Invalid keys (empty, holding ","), intervals that are not above
// 0 or not finite, and negative total times are refused with a log line and
// change nothing. Times are whole Unix seconds (Utility::GetUnixTime). Main
// thread only.

#include <cstdint>
#include <map>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Servers/ProgressRecord.h"

namespace Client::Framework::Servers {

class ProgressData : public Core::Singleton<ProgressData> {
public:
    using ProgressType = Detail::ProgressType;
    using ProgressWork = Detail::ProgressWork;
    // ProgressMax and ProgressCurrent are unused.
    enum class SaveKey { ProgressType = 0, ProgressFinishTime = 1, ProgressStartTime = 2, ProgressInterval = 3, ProgressMax = 4, ProgressCurrent = 5 };

    // A one-shot ending interval seconds from now.
    void SetOnce(const std::string& key, std::int64_t interval);
    // A repeating timer counting from now; it ends totalTime seconds from
    // now, or never when totalTime is 0.
    void SetRepeat(const std::string& key, std::int64_t totalTime, float interval);
    // Collects a timer: the next interval counts from now.
    void UpdateRepeat(const std::string& key);

    // Whether a timer is set (in the table or in the store; a cleared one is not).
    bool HasKey(const std::string& key);
    // Whether the timer's end time has passed; false without a timer or
    // without an end time.
    bool IsFinished(const std::string& key);
    // Whole intervals since the timer was set or collected, counted up to its
    // end time once that has passed; 0 for a one-shot, a missing timer or a
    // clock before the timer's start.
    int GetAddNum(const std::string& key);
    // Clears the timer in the store (type "", times 0, interval 0) and forgets
    // it; a timer of an earlier process is loaded first so it is cleared too.
    void ClearKey(const std::string& key);

    // The timer from the table, else from the store (then kept); null when
    // there is none.
    ProgressWork* _GetProgressWork(const std::string& key);

private:
    void Put(const std::string& key, const ProgressWork& work);

    std::map<std::string, ProgressWork> _progressDict;
};

}  // namespace Client::Framework::Servers
