/*
 * Answers timer questions from a table that is filled from the save store as keys are asked for.
 * The setters write table and store together through Put; the queries find the record with
 * _GetProgressWork and compare it with the current time. Queries leave the start time alone, so a
 * caller that takes a count must then call UpdateRepeat, or the same intervals are counted again.
 */
#include "Client/Framework/Servers/ProgressData.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Utility.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;
using Core::Utility;

namespace {
constexpr std::string_view kWho = "ProgressData";
}

void ProgressData::Put(const std::string& key, const ProgressWork& work) {
    _progressDict[key] = work;
    Detail::SaveProgress(key, work);
}

void ProgressData::SetOnce(const std::string& key, std::int64_t interval) {
    if (auto work = Detail::MakeOnce(kWho, key, interval)) Put(key, *work);
}

void ProgressData::SetRepeat(const std::string& key, std::int64_t totalTime, float interval) {
    if (auto work = Detail::MakeRepeat(kWho, key, totalTime, interval)) Put(key, *work);
}

void ProgressData::UpdateRepeat(const std::string& key) {
    ProgressWork* work = _GetProgressWork(key);
    if (!work) return;
    work->startTime = Utility::GetUnixTime();
    Detail::SaveProgressStart(key, work->startTime);
}

bool ProgressData::HasKey(const std::string& key) { return _GetProgressWork(key) != nullptr; }

bool ProgressData::IsFinished(const std::string& key) {
    const ProgressWork* work = _GetProgressWork(key);
    return work && work->finishTime > 0 && Utility::GetUnixTime() >= work->finishTime;
}

int ProgressData::GetAddNum(const std::string& key) {
    const ProgressWork* work = _GetProgressWork(key);
    if (!work || work->type == ProgressType::Once) return 0;
    const std::int64_t now = Utility::GetUnixTime();
    // Time past the end does not count: start 100, interval 10, end 125 and now 300 give t = 125
    // and 2 intervals. After a collection past the end, the start lies beyond t and the count is
    // 0.
    const std::int64_t t = work->finishTime > 0 && now >= work->finishTime ? work->finishTime : now;
    return Detail::CountIntervals(work->startTime, work->interval, t);
}

void ProgressData::ClearKey(const std::string& key) {
    if (!_GetProgressWork(key)) return;
    // The empty type is what marks the timer as cleared: LoadProgress stops there and ignores the
    // other values.
    PlayerPrefsEx::SetString("ProgressType" + key, "", true);
    PlayerPrefsEx::SetInt("ProgressFinishTime" + key, 0, true);
    PlayerPrefsEx::SetInt("ProgressStartTime" + key, 0, true);
    PlayerPrefsEx::SetFloat("ProgressInterval" + key, 0.0f, true);
    _progressDict.erase(key);
}

ProgressData::ProgressWork* ProgressData::_GetProgressWork(const std::string& key) {
    if (auto it = _progressDict.find(key); it != _progressDict.end()) return &it->second;
    if (key.empty() || key.find(',') != std::string::npos) return nullptr;
    auto loaded = Detail::LoadProgress(key);
    if (!loaded) return nullptr;
    // std::map keeps its nodes in place, so the pointer stays valid until ClearKey erases this
    // key.
    return &_progressDict.emplace(key, *loaded).first->second;
}

}  // namespace Client::Framework::Servers
