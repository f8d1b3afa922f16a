#pragma once
// Custom analytics events: each call sends one event and ignores whether it
// was taken. Single values go under "default".
//
// A text literal as the value picks the text form (not the bool one).

#include <map>
#include <string>

#include "engine/platform/analytics.h"

namespace Client::Framework::Core {

class AnalyticsEx {
public:
    static constexpr const char* defaultKey = "default";
    using Value = Engine::CustomEventValue;

    static void Event(const std::string& eventKey);
    static void Event(const std::string& eventKey, int value);
    static void Event(const std::string& eventKey, const std::string& value);
    static void Event(const std::string& eventKey, const char* value) { Event(eventKey, std::string(value)); }
    static void Event(const std::string& eventKey, const std::string& subKey, bool value);
    static void Event(const std::string& eventKey, const std::string& subKey, int value);
    static void Event(const std::string& eventKey, const std::string& subKey, const std::string& value);
    static void Event(const std::string& eventKey, const std::string& subKey, const char* value) {
        Event(eventKey, subKey, std::string(value));
    }
    static void Event(const std::string& eventKey, const std::string& subKey1, int value1, const std::string& subKey2, int value2);
    static void Event(const std::string& eventKey, const std::map<std::string, Value>& dict);
};

}  // namespace Client::Framework::Core
