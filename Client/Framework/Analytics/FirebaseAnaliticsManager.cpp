/*
 * Starts the analytics service and sends it events. Initialize installs a readiness block and asks
 * for the check; Update polls that block each frame and, once it is answered, logs the app-open
 * event and runs the completion callback. The named game events build their parameters and all end
 * in a LogEvent overload, where the result of the check decides whether they are sent.
 */
#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"

#include <fmt/format.h>

namespace Client::Framework::Analitics {

namespace Names = Engine::AnalyticsNames;

void FirebaseAnaliticsManager::Initialize(std::function<void()> onCompleted) {
    // Stops only calls made after an answer: one made while a check is running replaces
    // onCompleted and starts another check.
    if (initialized()) return;
    Engine::Log::Info("[Analitics] Initalize");
    this->onCompleted = std::move(onCompleted);
    step = Step::Initalizeing;
    // A fresh block per check: an earlier check's late answer lands in its own.
    readiness = std::make_shared<Readiness>();
    InitializeAnalitics([block = readiness](bool usable) {
        block->result.store(usable, std::memory_order_relaxed);
        // The release store publishes result along with it. In the reverse order Update could see
        // an answer while result still reads false, and the app-open event would be dropped.
        block->initialized.store(true, std::memory_order_release);
    });
}

void FirebaseAnaliticsManager::InitializeAnalitics(std::function<void(bool)> onCompleted) {
    Engine::Analytics::Get().CheckReadiness([onCompleted = std::move(onCompleted)](Engine::AnalyticsReadiness answer) {
        const bool usable = answer == Engine::AnalyticsReadiness::Available;
        if (usable)
            Engine::Log::Info("[Analitics] Result:" + std::string(Engine::ToString(answer)));
        else
            Engine::Log::Error("[Analitics] Could not resolve all dependencies: " + std::string(Engine::ToString(answer)));
        if (onCompleted) onCompleted(usable);
    });
}

void FirebaseAnaliticsManager::Update() {
    if (step != Step::Initalizeing || !initialized()) return;
    // Moved on before the callback, so later frames do not repeat this block.
    step = Step::Initialized;
    LogEvent(std::string(Names::kAppOpen));
    // Runs for an unusable service too; only the event above is dropped then.
    if (auto done = onCompleted) done();
}

void FirebaseAnaliticsManager::LogEvent(const std::string& key) {
    if (!result()) return;
    Engine::Log::Info("[Analitics] LogEvent key:" + key);
    Engine::Analytics::Get().LogEvent(key, {});
}

void FirebaseAnaliticsManager::LogEvent(const std::string& key, const std::vector<Parameter>& parameters) {
    if (!result()) {
        Engine::Log::Info("[Analitics] result failed");
        return;
    }
    // One log line per parameter: an empty list logs nothing, yet the event is still sent.
    for (const auto& parameter : parameters) Engine::Log::Info("[Analitics] LogEvent key:" + key + " / type:" + ParamText(parameter));
    Engine::Analytics::Get().LogEvent(key, parameters);
}

std::string FirebaseAnaliticsManager::ParamText(const Parameter& parameter) { return parameter.ToString(); }

void FirebaseAnaliticsManager::SpendVirtualCurrency(const std::string& name) {
    // The name serves as item and as currency, with a value of 1: StageClear(5) sends "Clear_5"
    // twice.
    LogEvent(std::string(Names::kSpendVirtualCurrency), {Parameter{std::string(Names::kItemName), name},
                                                         Parameter{std::string(Names::kVirtualCurrencyName), name},
                                                         Parameter{std::string(Names::kValue), std::int64_t{1}}});
}

void FirebaseAnaliticsManager::StageClear(int stageId) { SpendVirtualCurrency(fmt::format("Clear_{}", stageId)); }

void FirebaseAnaliticsManager::ClearMission(int stageId, int index) {
    SpendVirtualCurrency(fmt::format("MissionClear_{}_{}", stageId, index));
}

void FirebaseAnaliticsManager::GetPresent(int stageIndex, int index) {
    // The stage index is padded to at least three digits: 5 gives "005", while 1234 stays "1234".
    SpendVirtualCurrency(fmt::format("Present_{:03}_{}", stageIndex, index));
}

void FirebaseAnaliticsManager::SetCustomEvent(const std::string& key, const std::string& itemId) {
    LogEvent(std::string(Names::kSelectContent), {Parameter{std::string(Names::kContentType), key},
                                                  Parameter{std::string(Names::kItemId), itemId},
                                                  Parameter{std::string(Names::kValue), std::int64_t{1}}});
}

}  // namespace Client::Framework::Analitics
