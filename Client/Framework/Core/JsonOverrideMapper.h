#pragma once
// Converts objects to and from JSON text through nlohmann-json. Floats are
// written as double-precision numbers; reals read into float fields, and
// integers into 64-bit fields. Members keep their declaration order. Reading
// goes through ReadJson (Reflect.h): numbers are checked against the field's
// range. Text that does not parse (nested deeper than Engine::Json::kMaxDepth
// included), or does not map to T, gives a default-constructed object and a
// log line.

#include <nlohmann/json.hpp>
#include <string>

#include "Client/Framework/Core/Reflect.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Framework::Core {

class JsonOverrideMapper {
public:
    template <class T>
    static std::string ToJson(const T& obj) {
        // Bad UTF-8 in a text is written as U+FFFD rather than thrown.
        return nlohmann::ordered_json(obj).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    template <class T>
    static T ToObject(const std::string& json) {
        T result{};
        std::string why;
        const auto parsed = Engine::Json::Parse(json, &why);
        if (parsed.is_discarded()) {
            Engine::Log::Warning("JsonOverrideMapper: text is not JSON (" + why + ")");
            return result;
        }
        if (!ReadJson(parsed, result)) {
            Engine::Log::Warning("JsonOverrideMapper: " + Engine::Json::Preview(parsed) + " does not map to the asked type");
            return T{};
        }
        return result;
    }
};

}  // namespace Client::Framework::Core
