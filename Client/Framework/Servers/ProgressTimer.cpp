/*
 * Keeps a table of timers and turns elapsed time into finished events. Initialize fills the table
 * from the key list and the store; Set puts a timer in the table, in its store entries and then in
 * the list, and ClearKey takes it out of all three. ForceUpdate passes the keys to GetProgress,
 * which counts and saves the changed state before the handlers hear the count. A direct call of
 * GetProgress collects in the same way but raises no event, so handlers do not hear of those
 * intervals.
 */
#include "Client/Framework/Servers/ProgressTimer.h"

#include <algorithm>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Utility.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;
using Core::Utility;

namespace {

constexpr std::string_view kWho = "ProgressTimer";

std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

}  // namespace

// ---- The event -------------------------------------------------------------

int ProgressTimer::FinishedEvent::Add(Handler handler) {
    // Tokens start at 1 and are not handed out again after Remove, so an old token cannot remove a
    // newer handler.
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
}

void ProgressTimer::FinishedEvent::Remove(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void ProgressTimer::FinishedEvent::Raise(const std::string& key, int count) {
    // A copy, so handlers may add and remove; one removed meanwhile is skipped.
    const auto handlers = handlers_;
    for (const auto& [token, handler] : handlers) {
        // Looked up afresh before each call, since an earlier handler may have removed this one. A
        // handler added during the raise is not in the copy and is first called at the next raise.
        const bool live = std::any_of(handlers_.begin(), handlers_.end(), [token = token](const auto& h) { return h.first == token; });
        if (live && handler) handler(key, count);
    }
}

// ---- The table -----------------------------------------------------------------

ProgressTimer::ProgressWork* ProgressTimer::Find(const std::string& key) {
    // The pointer returned goes into the vector, so adding or erasing a timer can make it invalid.
    auto it = std::find_if(_progressDict.begin(), _progressDict.end(), [&](const auto& e) { return e.first == key; });
    return it == _progressDict.end() ? nullptr : &it->second;
}

void ProgressTimer::Put(const std::string& key, const ProgressWork& work) {
    // Overwriting in place keeps the timer's index; a new key goes to the end.
    if (ProgressWork* existing = Find(key)) *existing = work;
    else _progressDict.emplace_back(key, work);
}

std::vector<std::string> ProgressTimer::KeyList() const {
    std::vector<std::string> keys;
    const std::string list = PlayerPrefsEx::GetString("KeyList");
    std::size_t start = 0;
    // For "a,b" the first pass takes a and moves start to 2, the second takes b and moves it to 4,
    // past the size of 3. A comma at the end gives one last empty key.
    while (start <= list.size() && !list.empty()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        keys.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

void ProgressTimer::Initialize() {
    for (const std::string& key : KeyList()) {
        if (key.empty()) continue;
        if (auto work = Detail::LoadProgress(key)) Put(key, *work);
        else Engine::Log::Warning("ProgressTimer: listed timer " + key + " has no stored record; skipped");
    }
}

void ProgressTimer::SetOnce(const std::string& keyType, std::int64_t interval) {
    if (auto work = Detail::MakeOnce(kWho, keyType, interval)) Set(keyType, *work);
}

void ProgressTimer::SetRepeat(const std::string& key, std::int64_t totalTime, float interval) {
    if (auto work = Detail::MakeRepeat(kWho, key, totalTime, interval)) Set(key, *work);
}

void ProgressTimer::Set(const std::string& key, const ProgressWork& work) {
    Put(key, work);
    SaveUserData(key, work);
    AddKeyList(key);   // after the entries, so a listed key always has them
}

void ProgressTimer::ClearKey(const std::string& keyType) {
    auto it = std::find_if(_progressDict.begin(), _progressDict.end(), [&](const auto& e) { return e.first == keyType; });
    if (it == _progressDict.end()) return;
    for (const char* entry : {"ProgressType", "ProgressFinishTime", "ProgressStartTime", "ProgressInterval"})
        PlayerPrefsEx::DeleteKey(entry + keyType);
    PlayerPrefsEx::Save();
    _progressDict.erase(it);
    // The list is changed last: a stop before this point leaves a listed key without a record,
    // which Initialize skips.
    DeleteKeyList(keyType);
}

void ProgressTimer::AddKeyList(const std::string& keyType) {
    std::vector<std::string> keys = KeyList();
    if (std::find(keys.begin(), keys.end(), keyType) != keys.end()) return;
    if (keys.empty() || keys.front().empty()) keys = {keyType};
    else keys.push_back(keyType);
    PlayerPrefsEx::SetString("KeyList", Join(keys), true);
}

void ProgressTimer::DeleteKeyList(const std::string& keyType) {
    std::vector<std::string> keys = KeyList();
    const auto removed = std::erase(keys, keyType);
    if (removed > 0) PlayerPrefsEx::SetString("KeyList", Join(keys), true);
}

std::string ProgressTimer::GetProgressKeyByIndex(int index) const {
    if (index < 0 || index >= GetProgressCount()) return "";
    return _progressDict[static_cast<std::size_t>(index)].first;
}

// ---- Counting --------------------------------------------------------------------

int ProgressTimer::GetDiffCount(const ProgressWork* work, std::int64_t currentTime) {
    if (!work || work->type == ProgressType::Once) return 0;
    return Detail::CountIntervals(work->startTime, work->interval, currentTime);
}

int ProgressTimer::GetProgress(const std::string& key) {
    ProgressWork* work = Find(key);
    if (!work) return 0;
    const std::int64_t now = Utility::GetUnixTime();
    const bool ended = work->finishTime > 0 && now >= work->finishTime;
    const std::int64_t t = ended ? work->finishTime : now;
    int count = 0;
    if (work->type == ProgressType::Once) {
        count = ended ? 1 : 0;
    } else {
        count = GetDiffCount(work, t);
        // At count 0 the start must stay, or a call in each frame would keep resetting it and a
        // longer interval would never fill. With start 100, interval 10 and now 125 the count is 2
        // and the start becomes 125, so 5 seconds are dropped.
        if (count > 0) UpdateWork(*work, key);
    }
    // Comes last because it erases the record that work points to. It also runs at count 0, so a
    // repeating timer can end without an event.
    if (ended) ClearKey(key);
    return count;
}

void ProgressTimer::UpdateWork(ProgressWork& work, const std::string& key) {
    work.startTime = Utility::GetUnixTime();
    UpdateSaveUserData(key, work.startTime);
}

void ProgressTimer::UpdateSaveUserData(const std::string& key, std::int64_t startTime) { Detail::SaveProgressStart(key, startTime); }

void ProgressTimer::SaveUserData(const std::string& key, const ProgressWork& work) { Detail::SaveProgress(key, work); }

void ProgressTimer::ForceUpdate() {
    std::vector<std::string> keys;
    keys.reserve(_progressDict.size());
    // GetProgress can erase entries and handlers can add them, which would break a walk over the
    // table itself. A key cleared meanwhile counts 0, and a timer with a new key waits for the
    // next call.
    for (const auto& entry : _progressDict) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const int count = GetProgress(key);
        if (count > 0) onFinished.Raise(key, count);
    }
}

void ProgressTimer::Update() { ForceUpdate(); }

}  // namespace Client::Framework::Servers
