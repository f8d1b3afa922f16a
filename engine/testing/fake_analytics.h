#pragma once
// A scriptable analytics form for tests: records every event, and answers
// the readiness check when the test says, from the test's thread or from a
// worker thread.
//
//   auto* analytics = Engine::Testing::FakeAnalytics::Install();
//   ... the code under test starts its check ...
//   analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available, true);

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace Engine::Testing {

class FakeAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    struct Custom {
        std::string name;
        CustomEventData data;
    };

    // Installs a new fake (owned by Engine::Analytics) and returns it.
    static FakeAnalytics* Install();

    void CheckReadiness(std::function<void(AnalyticsReadiness)> onAnswer) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    bool CustomEvent(std::string_view name, const CustomEventData& data) override;

    int ChecksStarted() const { return checks_; }
    bool CheckPending() const { return static_cast<bool>(pending_); }
    // Answers the pending check (false when none): on this thread, or on a
    // new thread joined before the call returns.
    bool AnswerReadiness(AnalyticsReadiness answer, bool fromWorkerThread = false);

    std::vector<Event> events;
    std::vector<Custom> customEvents;

private:
    std::function<void(AnalyticsReadiness)> pending_;
    int checks_ = 0;
};

}  // namespace Engine::Testing
