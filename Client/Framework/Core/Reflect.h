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

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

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

}  // namespace Client::Framework::Core

// Records with a field list convert to and from JSON objects member by member:
// members the record lacks are ignored, missing ones keep their values.
// Written with nlohmann::ordered_json, members keep declaration order.
namespace nlohmann {
template <Client::Framework::Core::Reflected T>
struct adl_serializer<T, void> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const T& value) {
        j = BasicJson::object();
        value.VisitFields([&](const char* name, const auto& field) { j[name] = field; });
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, T& value) {
        if (!j.is_object()) return;
        value.VisitFields([&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it == j.end() || it->is_null()) return;
            try {
                it->get_to(field);
            } catch (const nlohmann::json::exception&) {
                // A member of the wrong kind keeps the field's value.
            }
        });
    }
};
}  // namespace nlohmann
