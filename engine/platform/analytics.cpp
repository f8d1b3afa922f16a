#include "engine/platform/analytics.h"

#include <fmt/format.h>

#include "engine/core/main_thread.h"

namespace Engine {

namespace {

class NullAnalytics final : public AnalyticsService {
public:
    void CheckReadiness(std::function<void(AnalyticsReadiness)> onAnswer) override {
        if (onAnswer) MainThread::Post([onAnswer] { onAnswer(AnalyticsReadiness::UnavailableOther); });
    }
    void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override {}
    bool CustomEvent(std::string_view, const CustomEventData&) override { return false; }
};

// A function-local static is built on first use, so installing does not depend on the
// initialization order of other globals.
std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}

}  // namespace

std::string_view ToString(AnalyticsReadiness readiness) {
    switch (readiness) {
        case AnalyticsReadiness::Available: return "Available";
        case AnalyticsReadiness::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsReadiness::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string AnalyticsParameter::ToString() const {
    return std::visit([&](const auto& v) { return fmt::format("{}={}", name, v); }, value);
}

AnalyticsService& Analytics::Get() {
    static NullAnalytics null;
    auto& service = Installed();
    return service ? *service : null;
}

// The move assignment destroys the previous service, so a reference obtained earlier from Get()
// must not be kept across this call.
void Analytics::Use(std::unique_ptr<AnalyticsService> service) { Installed() = std::move(service); }

}  // namespace Engine
