#pragma once
// The process-wide timer keeper: the same timers as ProgressData (entries
// and limits in ProgressRecord.h), plus the list of its keys in "KeyList"
// (joined with ","), so that Initialize can reload them all. Once a frame,
// and on ForceUpdate, it collects every timer and raises onFinished(key,
// count) for each that counted:
//   - a repeating timer counts its whole intervals since it was set or last
//     collected (up to its end time); the next interval then counts from now
//     (the remainder is dropped);
//   - a one-shot counts 1 once its end time has passed;
//   - a timer whose end time has passed is cleared after it counted.
// The walk runs over a snapshot of the keys, so handlers may set and clear
// timers. Times are whole Unix seconds. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Servers/ProgressRecord.h"

namespace Client::Framework::Servers {

class ProgressTimer : public Core::GameSingleton<ProgressTimer> {
    ENGINE_COMPONENT(ProgressTimer, "Client.Framework.Servers.ProgressTimer")

public:
    using ProgressType = Detail::ProgressType;
    using ProgressWork = Detail::ProgressWork;
    // ProgressMax and ProgressCurrent are unused.
    enum class SaveKey {
        KeyList = 0, ProgressType = 1, ProgressFinishTime = 2, ProgressStartTime = 3, ProgressInterval = 4,
        ProgressMax = 5, ProgressCurrent = 6,
    };

    // The finished event: any number of handlers, each called with the key
    // and the count. Add gives a token for Remove; a handler removed during a
    // raise is not called after its removal.
    class FinishedEvent {
    public:
        using Handler = std::function<void(const std::string& key, int count)>;
        int Add(Handler handler);
        void Remove(int token);
        void Raise(const std::string& key, int count);

    private:
        std::vector<std::pair<int, Handler>> handlers_;
        int next_ = 0;
    };
    FinishedEvent onFinished;

    // Loads every timer listed in "KeyList"; a listed key without a stored
    // type (or with a broken record) is skipped with a log line.
    void Initialize() override;
    // As ProgressData's; a new key is added to "KeyList" after its entries
    // are saved.
    void SetOnce(const std::string& keyType, std::int64_t interval);
    void SetRepeat(const std::string& key, std::int64_t totalTime, float interval);
    // For a key in the table: deletes its four entries, forgets it and takes
    // it out of "KeyList".
    void ClearKey(const std::string& keyType);
    void AddKeyList(const std::string& keyType);
    void DeleteKeyList(const std::string& keyType);

    int GetProgressCount() const { return static_cast<int>(_progressDict.size()); }
    // The key at that place in the table (in the order timers were added),
    // or "".
    std::string GetProgressKeyByIndex(int index) const;
    // Collects one timer (see above) and returns its count; 0 for a key not
    // in the table.
    int GetProgress(const std::string& key);
    // Whole intervals of a repeating timer up to currentTime; 0 for none or
    // for a one-shot.
    static int GetDiffCount(const ProgressWork* work, std::int64_t currentTime);
    // The next interval counts from now (saved).
    void UpdateWork(ProgressWork& work, const std::string& key);
    void UpdateSaveUserData(const std::string& key, std::int64_t startTime);
    void SaveUserData(const std::string& key, const ProgressWork& work);
    // Runs the frame step now.
    void ForceUpdate();

    void Update() override;

private:
    ProgressWork* Find(const std::string& key);
    void Put(const std::string& key, const ProgressWork& work);
    void Set(const std::string& key, const ProgressWork& work);
    std::vector<std::string> KeyList() const;

    std::vector<std::pair<std::string, ProgressWork>> _progressDict;   // in the order added
};

}  // namespace Client::Framework::Servers
