#pragma once
// Converts objects to and from JSON text through nlohmann-json. Floats are
// written as double-precision numbers; reals read into float fields, and
// integers into 64-bit fields. Members keep their declaration order. Text that does not parse, or parses to the
// wrong kind, gives a default-constructed object and a log line.

#include <nlohmann/json.hpp>
#include <string>

#include "Client/Framework/Core/Reflect.h"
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
        const auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded()) {
            Engine::Log::Warning("JsonOverrideMapper: text is not JSON");
            return result;
        }
        try {
            parsed.get_to(result);
        } catch (const nlohmann::json::exception& e) {
            Engine::Log::Warning(std::string("JsonOverrideMapper: ") + e.what());
            return T{};
        }
        return result;
    }
};

}  // namespace Client::Framework::Core
