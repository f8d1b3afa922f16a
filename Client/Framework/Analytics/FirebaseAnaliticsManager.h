#pragma once
// The analytics event logger: starts the analytics service once, logs the
// app-open event once it has answered, and offers the game's events.
//
// The readiness answer may come on any thread. It only writes the shared
// block `readiness` (result, then initialized, with release/acquire), never
// the component, so an answer that comes after the manager is gone touches
// nothing. The frame step (main thread) acts on it: app open, then
// onCompleted. Every event is dropped while result is false, also before
// the service has answered.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "engine/platform/analytics.h"

namespace Client::Framework::Analitics {

class FirebaseAnaliticsManager : public Core::GameSingleton<FirebaseAnaliticsManager> {
    ENGINE_COMPONENT(FirebaseAnaliticsManager, "Client.Framework.Analitics.FirebaseAnaliticsManager")

public:
    enum class Step { Idle = 0, Initalizeing = 1, Initialized = 2 };
    using Parameter = Engine::AnalyticsParameter;

    struct Readiness {
        std::atomic<bool> initialized{false};   // the service has answered
        std::atomic<bool> result{false};        // the answer: the service is usable
    };

    std::shared_ptr<Readiness> readiness = std::make_shared<Readiness>();
    std::function<void()> onCompleted;
    Step step = Step::Idle;

    bool initialized() const { return readiness->initialized.load(std::memory_order_acquire); }
    bool result() const { return initialized() && readiness->result.load(std::memory_order_relaxed); }

    using Core::GameSingleton<FirebaseAnaliticsManager>::Initialize;
    // Ignored once the service has answered (onCompleted is then not run).
    void Initialize(std::function<void()> onCompleted);
    // The readiness check itself; onCompleted(usable) runs on the answering thread.
    void InitializeAnalitics(std::function<void(bool)> onCompleted);

    // ---- Events (dropped while result is false) -------------------------------
    void LogEvent(const std::string& key);
    void LogEvent(const std::string& key, const std::vector<Parameter>& parameters);
    // One parameter named value; param is text, a 32- or 64-bit int or a double.
    template <class T>
        requires(std::is_same_v<T, std::string> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                 std::is_same_v<T, double>)
    void LogEvent(const std::string& key, const std::string& value, T param) {
        if (!result()) return;
        Parameter parameter{value, {}};
        if constexpr (std::is_same_v<T, std::int32_t>)
            parameter.value = static_cast<std::int64_t>(param);
        else
            parameter.value = param;
        Engine::Log::Info("[Analitics] LogEvent key:" + key + " / value:" + value + " / param:" + ParamText(parameter));
        Engine::Analytics::Get().LogEvent(key, {parameter});
    }

    // Spend virtual currency, item name = currency name = "Clear_" + stageId.
    void StageClear(int stageId);
    // "MissionClear_5_2".
    void ClearMission(int stageId, int index);
    // "Present_005_2".
    void GetPresent(int stageIndex, int index);
    // Select content: content type key, item id itemId.
    void SetCustomEvent(const std::string& key, const std::string& itemId);

protected:
    void Update() override;

private:
    static std::string ParamText(const Parameter& parameter);
    void SpendVirtualCurrency(const std::string& name);
};

}  // namespace Client::Framework::Analitics
