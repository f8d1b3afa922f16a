/*
 * Walks a record with its VisitFields and turns each value into text through the ValueText
 * overload that fits the field's type.
 */
#pragma once
// Dumps a record's public fields as "name=value" lines, in declaration order;
// each line is logged and all are returned.

#include <sstream>
#include <string>
#include <vector>

#include "Client/Framework/Core/Reflect.h"
#include "engine/core/log.h"

namespace Client::Framework::Core {

class VarDump {
public:
    template <Reflected T>
    static std::vector<std::string> Dump(const T& obj) {
        std::vector<std::string> lines;
        obj.VisitFields([&](const char* name, const auto& value) {
            std::string line = std::string(name) + "=" + ValueText(value);
            Engine::Log::Info(line);
            lines.push_back(std::move(line));
        });
        return lines;
    }

    // The non-template overloads win on an exact match, so strings appear without JSON quotes and
    // a bool as a word, not 1 or 0.
    static std::string ValueText(const std::string& v) { return v; }
    static std::string ValueText(const char* v) { return v ? v : ""; }
    static std::string ValueText(bool v) { return v ? "True" : "False"; }
    template <class V>
    static std::string ValueText(const V& v) {
        if constexpr (std::is_arithmetic_v<V>) {
            // Default stream format: a floating-point value keeps six significant digits, so
            // 3.14159265 becomes "3.14159".
            std::ostringstream out;
            out << v;
            return out.str();
        } else {
            // Compact JSON on one line; the replace handler substitutes invalid UTF-8, where the
            // default one would throw.
            return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
};

}  // namespace Client::Framework::Core
