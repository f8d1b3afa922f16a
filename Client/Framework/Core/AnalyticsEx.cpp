/*
 * Forwards events to the engine's analytics object, which is fetched anew through Get() on each
 * send. The overloads that take a value without a sub-key delegate to the matching sub-key
 * overload, and the rest build the parameter set and call CustomEvent directly. No state is kept
 * here, so calls need no order.
 */
#include "Client/Framework/Core/AnalyticsEx.h"

#include <cstdint>

namespace Client::Framework::Core {

void AnalyticsEx::Event(const std::string& eventKey) { Engine::Analytics::Get().CustomEvent(eventKey, {}); }

void AnalyticsEx::Event(const std::string& eventKey, int value) { Event(eventKey, defaultKey, value); }

void AnalyticsEx::Event(const std::string& eventKey, const std::string& value) { Event(eventKey, defaultKey, value); }

void AnalyticsEx::Event(const std::string& eventKey, const std::string& subKey, bool value) {
    Engine::Analytics::Get().CustomEvent(eventKey, {{subKey, value}});
}

void AnalyticsEx::Event(const std::string& eventKey, const std::string& subKey, int value) {
    Engine::Analytics::Get().CustomEvent(eventKey, {{subKey, std::int64_t{value}}});
}

void AnalyticsEx::Event(const std::string& eventKey, const std::string& subKey, const std::string& value) {
    Engine::Analytics::Get().CustomEvent(eventKey, {{subKey, value}});
}

void AnalyticsEx::Event(const std::string& eventKey, const std::string& subKey1, int value1, const std::string& subKey2, int value2) {
    // Both pairs travel in one event, so their values stay together.
    Engine::Analytics::Get().CustomEvent(eventKey, {{subKey1, std::int64_t{value1}}, {subKey2, std::int64_t{value2}}});
}

// The map is passed on as it is; an empty one sends an event without parameters, like the overload
// that takes only a key.
void AnalyticsEx::Event(const std::string& eventKey, const std::map<std::string, Value>& dict) {
    Engine::Analytics::Get().CustomEvent(eventKey, dict);
}

}  // namespace Client::Framework::Core
