/*
 * Moves record fields to and from JSON through a single field listing. Initialize and ToDict each
 * build a FieldMapper in one mode and hand it to the virtual MapFields, which calls it once per
 * field; the overload for the field's type picks the conversion and Map does the transfer. Sharing
 * the listing keeps the names read and written the same.
 */
#include "Client/Framework/Dao/ModelBase.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "Client/Framework/Core/JsonNumber.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Framework::Dao::Model {

namespace {

// from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first. The
// whole rest must be consumed: " +12" gives 12, while "12a", "12 " and an empty text give nothing.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin < end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A number, or a text holding a decimal number, checked into T.
template <class T>
std::optional<T> ToNumber(const nlohmann::json& v) {
    if (v.is_number()) return Core::JsonNumberAs<T>(v);
    if (!v.is_string()) return std::nullopt;
    const auto& text = v.get_ref<const std::string&>();
    if constexpr (std::is_integral_v<T>) {
        // Whole numbers are parsed as integers first, because a double would lose digits above
        // 2^53: "9007199254740993" stays exact. A text such as "2.5" stops at the point, fails
        // here and goes on to the double parse.
        if (auto i = ParseNumber<std::int64_t>(text)) return Core::JsonNumberAs<T>(nlohmann::json(*i));
    }
    if (auto d = ParseNumber<double>(text)) return Core::JsonNumberAs<T>(nlohmann::json(*d));
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> FieldMapper::ToInt64(const nlohmann::json& v) { return ToNumber<std::int64_t>(v); }
std::optional<int> FieldMapper::ToInt(const nlohmann::json& v) { return ToNumber<int>(v); }
std::optional<double> FieldMapper::ToDouble(const nlohmann::json& v) { return ToNumber<double>(v); }

// Numbers are not taken as booleans: 1, "1" and "TRUE" all give nothing, and the field keeps its
// default.
std::optional<bool> FieldMapper::ToBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const auto t = v.get<std::string>();
        if (t == "true" || t == "True") return true;
        if (t == "false" || t == "False") return false;
    }
    return std::nullopt;
}

std::string FieldMapper::ToText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    // A null empties a text field, whereas for a number or boolean field it is a failed conversion
    // that keeps the default.
    if (v.is_null()) return "";
    // Reals as their shortest text without a forced fraction (3.0 is "3").
    if (v.is_number_float()) return fmt::format("{}", v.get<double>());
    return v.dump();
}

const nlohmann::json* FieldMapper::Find(const char* name) const {
    if (!source_ || !source_->is_object()) return nullptr;
    auto it = source_->find(name);
    return it == source_->end() ? nullptr : &*it;
}

template <class T, class Convert>
void FieldMapper::Map(const char* name, T& field, Convert convert) {
    if (mode_ == Mode::Dump) {
        (*target_)[name] = field;
        return;
    }
    const nlohmann::json* value = Find(name);
    // A missing member is normal and passes silently; only a present value that fails to convert
    // is logged.
    if (!value) return;
    if (auto converted = convert(*value)) {
        field = static_cast<T>(*converted);
    } else {
        Engine::Log::Warning(fmt::format("{}: member \"{}\" holds {}, which does not convert; default kept", context_, name,
                                         Engine::Json::Preview(*value)));
    }
}

void FieldMapper::operator()(const char* name, int& field) { Map(name, field, ToInt); }
void FieldMapper::operator()(const char* name, std::int64_t& field) { Map(name, field, ToInt64); }
void FieldMapper::operator()(const char* name, float& field) { Map(name, field, ToNumber<float>); }
void FieldMapper::operator()(const char* name, double& field) { Map(name, field, ToDouble); }
void FieldMapper::operator()(const char* name, bool& field) { Map(name, field, ToBool); }
void FieldMapper::operator()(const char* name, std::string& field) {
    Map(name, field, [](const nlohmann::json& v) { return std::optional<std::string>(ToText(v)); });
}

// The id must be final before the first call, since a later change does not reach the cached text.
const std::string& ModelBase::DictionaryKey() {
    if (!dictionaryKey) dictionaryKey = std::to_string(id);
    return *dictionaryKey;
}

void ModelBase::Initialize(const nlohmann::json& dictionary, const std::string& context) {
    FieldMapper map(FieldMapper::Mode::Fill, &dictionary, nullptr, context.empty() ? "record" : context);
    MapFields(map);
}

nlohmann::ordered_json ModelBase::ToDict() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    FieldMapper map(FieldMapper::Mode::Dump, nullptr, &out, {});
    MapFields(map);
    return out;
}

}  // namespace Client::Framework::Dao::Model
