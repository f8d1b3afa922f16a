/*
 * Counts clears and failures per stage, in memory maps and in the saved preferences side by side.
 * Initialize must run first: it fills the maps from the saved counts and opens the gate that
 * AddResult checks. AddResult logs an event and hands over to _AddSuccess or _AddFailed, which
 * raise both copies. _Send is a separate path that changes no count and only builds and posts a
 * report from the bundle id, the user id and a saved progress number.
 */
#include "Client/Framework/Servers/StageProgressManager.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

#include "Client/Framework/Analytics/AnaliticsConfig.h"
#include "Client/Framework/Analytics/GoogleAnaliticsManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Restful.h"
#include "Client/Framework/Core/SharedSaveKeys.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "engine/core/application.h"

namespace Client::Framework::Servers {

using Analitics::AnaliticsConfig;
using Core::PlayerPrefsEx;
using Core::SharedSaveKey;

namespace {

constexpr int kPreloadedStages = 1000;

std::string SuccessKey(int stageIndex) { return "StageProgressSuccess" + std::to_string(stageIndex); }
std::string FailedKey(int stageIndex) { return "StageProgressFailed" + std::to_string(stageIndex); }

// Holding at INT_MAX avoids signed overflow, which is undefined behaviour in C++.
int Increment(int count) { return count == INT_MAX ? count : count + 1; }

// The category/action tracker sends nothing in this game; the log line shows the event.
void Tracker(const std::string& category, AnaliticsConfig::EventAction action, const std::string& label, int value) {
    const std::string actionName(AnaliticsConfig::Name(action));
    Engine::Log::Info(fmt::format("Tracker: {} / {} / {} / {}", category, actionName, label, value));
    Analitics::GoogleAnaliticsManager::Instance()->LogEvent(category, actionName, label, value);
}

}  // namespace

void StageProgressManager::Initialize(const std::string& bundleId_) {
    // A second call changes nothing, even when it brings another bundle id.
    if (initialized) return;
    bundleId = bundleId_;
    // A saved value of 1500 is cut to 1000, so indices 0 to 999 are loaded; with 0 the loop does
    // not run and the maps stay empty.
    const int opened = std::min(PlayerPrefsEx::GetInt(std::string(SharedSaveKey::ForwordStage), 0), kPreloadedStages);
    for (int i = 0; i < opened; ++i) {
        successDict_[i] = GetSuccessCount(i);
        failedDict_[i] = GetFailedCount(i);
    }
    initialized = true;
}

int StageProgressManager::GetSuccessCount(int stageIndex) const { return PlayerPrefsEx::GetInt(SuccessKey(stageIndex), 0); }

int StageProgressManager::GetFailedCount(int stageIndex) const { return PlayerPrefsEx::GetInt(FailedKey(stageIndex), 0); }

void StageProgressManager::AddResult(int stageIndex, bool result, int time) {
    if (!initialized || Engine::Application::IsDebugBuild()) return;
    Tracker(std::string(AnaliticsConfig::Name(AnaliticsConfig::EventCategory::Progress)) + Engine::Application::Version(),
            result ? AnaliticsConfig::EventAction::Success : AnaliticsConfig::EventAction::Failed, "stage" + std::to_string(stageIndex),
            stageIndex);
    if (result) _AddSuccess(stageIndex, time);
    else _AddFailed(stageIndex);
}

void StageProgressManager::_AddSuccess(int stageIndex, int time) {
    // A stage that was not preloaded gets its saved count on its first result here. Without that,
    // stage 1200 with four saved clears would start from 0 and be reported as a first success
    // again.
    auto [it, added] = successDict_.try_emplace(stageIndex, 0);
    if (added) it->second = GetSuccessCount(stageIndex);
    // This test has to come before the increment below. The event goes under the version first
    // installed, not the running one, carries the time as its value, and pads the label: stage 7
    // becomes "stage007", while AddResult writes "stage7".
    if (it->second == 0) {
        Tracker(std::string(AnaliticsConfig::Name(AnaliticsConfig::EventCategory::Progress)) +
                    PlayerPrefsEx::GetString(std::string(SharedSaveKey::FirstInstallVersion)),
                AnaliticsConfig::EventAction::FirstSuccess, fmt::format("stage{:03}", stageIndex), time);
    }
    it->second = Increment(it->second);
    // The saved count is read again and raised on its own, not copied from the map; true has it
    // saved at once.
    PlayerPrefsEx::SetInt(SuccessKey(stageIndex), Increment(GetSuccessCount(stageIndex)), true);
}

void StageProgressManager::_AddFailed(int stageIndex) {
    auto [it, added] = failedDict_.try_emplace(stageIndex, 0);
    if (added) it->second = GetFailedCount(stageIndex);
    it->second = Increment(it->second);
    PlayerPrefsEx::SetInt(FailedKey(stageIndex), Increment(GetFailedCount(stageIndex)), true);
}

void StageProgressManager::_Send(int stageIndex, bool success) {
    if (bundleId.empty()) return;
    const int stored = PlayerPrefsEx::GetInt(std::string(SharedSaveKey::NewStageProgress), 0);
    // Widened before adding 1, so a stored INT_MAX does not overflow. A stored 0 gives version 1,
    // the plain address and no version field; a stored 1 gives version 2, the versioned address
    // and the extra field "2".
    const long long version = static_cast<long long>(stored) + 1;
    const std::string_view path = version < 2 ? ServerConfig::StageProgressAPI : ServerConfig::StageProgressVerAPI;
    const auto address = ServerConfig::Address("StageProgress", path);
    if (!address) return;
    // The id is empty until UserIdManager has finished, and the report then carries "none" in its
    // place.
    const std::string& userId = UserIdManager::Instance()->userId();
    Engine::HttpForm fields{{"bundleid", bundleId},
                            {"userid", userId.empty() ? "none" : userId},
                            {"device", std::string(ServerConfig::Name(ServerConfig::Device))},
                            {"stage", std::to_string(stageIndex)},
                            {"result", success ? "1" : "0"}};
    if (version >= 2) fields.emplace_back("version", std::to_string(version));
    Core::Restful::Instance()->POST(*address, fields, nullptr, ServerConfig::MaxReplyBytes);
}

}  // namespace Client::Framework::Servers
