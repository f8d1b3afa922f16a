#pragma once
// Analytics: a readiness check, events with standard names and parameters,
// and custom events.
//
//   Engine::Analytics::Use(Engine::MakeDesktopAnalytics());   // the game, once
//   Engine::Analytics::Get().LogEvent(Engine::AnalyticsNames::kAppOpen, {});
//
// The readiness check answers once per call; its answer may come on any
// thread (the desktop form answers from a worker thread), so the callback
// must only store the answer. Events are fire-and-forget: a service that is
// not usable drops them. Until a form is installed, Get() answers a null
// form that drops every event and answers "unavailable" on a later frame.
//
// The desktop form:
//   - the setting "Analytics" = "0" turns it off: the readiness check answers
//     UnavailableDisabled and nothing is written;
//   - otherwise the worker thread opens (creating when missing) the file
//     "analytics.jsonl" in the player's data folder, owner-only (0600):
//     Available when it could, UnavailableOther when not;
//   - every event is one JSON line {"time", "name", "params"} (UTC time to
//     the millisecond); a custom event carries "custom": true and its data
//     as "params". Texts go through the JSON writer: escaped, bad UTF-8
//     replaced by U+FFFD. Before a line would take the file past 1 MiB, the
//     file is renamed to "analytics.jsonl.1" (replacing the older one) and a
//     new one begun.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The service's standard event and parameter names.
namespace AnalyticsNames {
inline constexpr std::string_view kAppOpen = "app_open";
inline constexpr std::string_view kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr std::string_view kSelectContent = "select_content";

inline constexpr std::string_view kItemName = "item_name";
inline constexpr std::string_view kVirtualCurrencyName = "virtual_currency_name";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kContentType = "content_type";
inline constexpr std::string_view kItemId = "item_id";
}  // namespace AnalyticsNames

enum class AnalyticsReadiness { Available, UnavailableDisabled, UnavailableOther };
std::string_view ToString(AnalyticsReadiness readiness);   // "Available", ...

// An event parameter: text, a whole number or a real.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    // "name=value" (texts as they are, reals in their shortest form).
    std::string ToString() const;
};

using CustomEventValue = std::variant<bool, std::int64_t, double, std::string>;
using CustomEventData = std::map<std::string, CustomEventValue>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Starts the check; onAnswer runs once, on whatever thread answers.
    virtual void CheckReadiness(std::function<void(AnalyticsReadiness)> onAnswer) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // True when the event was taken.
    virtual bool CustomEvent(std::string_view name, const CustomEventData& data) = 0;
};

class Analytics {
public:
    // Main thread only.
    static AnalyticsService& Get();
    // Installs a form (null: the null form again).
    static void Use(std::unique_ptr<AnalyticsService> service);
};

std::unique_ptr<AnalyticsService> MakeDesktopAnalytics();

}  // namespace Engine
