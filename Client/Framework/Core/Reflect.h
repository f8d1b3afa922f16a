#pragma once
// Field lists for plain records: a record class names its public fields once,
//
//   struct WordModel : ModelBase {
//       std::string reading;
//       std::string word;
//       KG_FIELDS(reading, word)
//   };
//
// which gives VisitFields(visitor), calling visitor("name", field) for each in
// declaration order. JSON conversion through nlohmann-json and VarDump use it.

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "Client/Framework/Core/JsonNumber.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

// ---- A for-each over macro arguments (up to 256) ---------------------------
#define KG_PARENS ()
#define KG_EXPAND(...) KG_EXPAND4(KG_EXPAND4(KG_EXPAND4(KG_EXPAND4(__VA_ARGS__))))
#define KG_EXPAND4(...) KG_EXPAND3(KG_EXPAND3(KG_EXPAND3(KG_EXPAND3(__VA_ARGS__))))
#define KG_EXPAND3(...) KG_EXPAND2(KG_EXPAND2(KG_EXPAND2(KG_EXPAND2(__VA_ARGS__))))
#define KG_EXPAND2(...) KG_EXPAND1(KG_EXPAND1(KG_EXPAND1(KG_EXPAND1(__VA_ARGS__))))
#define KG_EXPAND1(...) __VA_ARGS__
#define KG_FOR_EACH(macro, ...) __VA_OPT__(KG_EXPAND(KG_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define KG_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(KG_FOR_EACH_AGAIN KG_PARENS(macro, __VA_ARGS__))
#define KG_FOR_EACH_AGAIN() KG_FOR_EACH_HELPER

#define KG_VISIT_FIELD(field) visit(#field, field);

// Declares the record's fields; put it inside the class body (it leaves the
// access level public).
#define KG_FIELDS(...)                                       \
public:                                                      \
    template <class Visitor>                                 \
    void VisitFields(Visitor&& visit) {                      \
        KG_FOR_EACH(KG_VISIT_FIELD, __VA_ARGS__)             \
    }                                                        \
    template <class Visitor>                                 \
    void VisitFields(Visitor&& visit) const {                \
        KG_FOR_EACH(KG_VISIT_FIELD, __VA_ARGS__)             \
    }

namespace Client::Framework::Core {

template <class T>
concept Reflected = requires(T& t, const T& ct) {
    t.VisitFields([](const char*, auto&) {});
    ct.VisitFields([](const char*, const auto&) {});
};

// ---- Reading records from JSON ------------------------------------------------
// ReadJson(j, value) fills value from j and answers whether j maps to its
// type; on false value is left as it was. Numbers go through the checked
// JsonNumberAs (a real into an int is rounded half to even; out of range does
// not map); texts and booleans must be of their own kind; a list (vector), or
// a map keyed by text (from an object), maps when every element does. Other
// types do not compile here. A record maps from any object, member by member: a
// member it lacks is ignored, a missing or null one keeps the field's value,
// and one that does not map keeps it too, with a log line.

template <class T>
bool ReadJson(const nlohmann::json& j, T& value);

template <Reflected T>
void ReadFields(const nlohmann::json& j, T& value) {
    value.VisitFields([&](const char* name, auto& field) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if (!ReadJson(*it, field))
            Engine::Log::Warning(fmt::format("JsonOverrideMapper: member \"{}\" holds {}, which does not convert; default kept",
                                             name, Engine::Json::Preview(*it)));
    });
}

template <class T>
bool ReadJson(const nlohmann::json& j, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        const auto number = JsonNumberAs<T>(j);
        if (number) value = *number;
        return number.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        value = j.get<std::string>();
        return true;
    } else if constexpr (Reflected<T>) {
        if (!j.is_object()) return false;
        ReadFields(j, value);
        return true;
    } else if constexpr (requires { typename T::value_type; } &&
                         std::is_same_v<T, std::vector<typename T::value_type>>) {
        if (!j.is_array()) return false;
        T list;
        list.reserve(j.size());
        for (const auto& element : j) {
            typename T::value_type item{};
            if (!ReadJson(element, item)) return false;
            list.push_back(std::move(item));
        }
        value = std::move(list);
        return true;
    } else if constexpr (requires { typename T::mapped_type; } &&
                         std::is_same_v<T, std::map<std::string, typename T::mapped_type>>) {
        if (!j.is_object()) return false;
        T map;
        for (const auto& [key, element] : j.items()) {
            typename T::mapped_type item{};
            if (!ReadJson(element, item)) return false;
            map.emplace(key, std::move(item));
        }
        value = std::move(map);
        return true;
    } else {
        // nlohmann-json's own readers convert numbers unchecked: every kind
        // read from outside data has its case above.
        static_assert(sizeof(T) == 0, "ReadJson has no checked reading of this type; add one");
        return false;
    }
}

}  // namespace Client::Framework::Core

// Records with a field list convert to and from JSON objects member by member
// (ReadFields above when read). Written with nlohmann::ordered_json, members
// keep declaration order.
namespace nlohmann {
template <Client::Framework::Core::Reflected T>
struct adl_serializer<T, void> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const T& value) {
        j = BasicJson::object();
        value.VisitFields([&](const char* name, const auto& field) { j[name] = field; });
    }
    static void from_json(const nlohmann::json& j, T& value) {
        if (j.is_object()) Client::Framework::Core::ReadFields(j, value);
    }
};
}  // namespace nlohmann
