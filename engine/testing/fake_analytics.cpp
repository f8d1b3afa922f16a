/*
 * Test double for analytics that writes events straight into public lists and keeps one readiness
 * callback until AnswerReadiness fires it. A newer CheckReadiness replaces the callback that was
 * waiting.
 */
#include "engine/testing/fake_analytics.h"

#include <memory>
#include <thread>

namespace Engine::Testing {

FakeAnalytics* FakeAnalytics::Install() {
    auto fake = std::make_unique<FakeAnalytics>();
    FakeAnalytics* raw = fake.get();
    Analytics::Use(std::move(fake));
    return raw;
}

void FakeAnalytics::CheckReadiness(std::function<void(AnalyticsReadiness)> onAnswer) {
    ++checks_;
    pending_ = std::move(onAnswer);
}

void FakeAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    events.push_back({std::string(name), parameters});
}

bool FakeAnalytics::CustomEvent(std::string_view name, const CustomEventData& data) {
    customEvents.push_back({std::string(name), data});
    return true;
}

bool FakeAnalytics::AnswerReadiness(AnalyticsReadiness answer, bool fromWorkerThread) {
    if (!pending_) return false;
    // Emptied before the call, so a callback that starts another check inside its answer stores a
    // new pending_ that nothing here wipes afterwards.
    auto onAnswer = std::move(pending_);
    pending_ = nullptr;
    if (fromWorkerThread) {
        std::thread worker([&onAnswer, answer] { onAnswer(answer); });
        worker.join();
    } else {
        onAnswer(answer);
    }
    return true;
}

}  // namespace Engine::Testing
