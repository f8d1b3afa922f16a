#include "Client/Framework/Dao/ModelBase.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/core/log.h"

namespace Client::Framework::Dao::Model {

namespace {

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

std::optional<std::int64_t> RoundHalfEven(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    const double r = std::nearbyint(d);  // default rounding mode: ties to even
    if (r < -9.2e18 || r > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<std::int64_t> FieldMapper::ToInt64(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                          ? std::nullopt
                                          : std::optional<std::int64_t>(v.get<std::int64_t>());
    if (v.is_number_float()) return RoundHalfEven(v.get<double>());
    if (v.is_string()) {
        const auto text = v.get<std::string>();
        if (auto i = ParseNumber<std::int64_t>(text)) return i;
        if (auto d = ParseNumber<double>(text)) return RoundHalfEven(*d);
    }
    return std::nullopt;
}

std::optional<int> FieldMapper::ToInt(const nlohmann::json& v) {
    const auto wide = ToInt64(v);
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<double> FieldMapper::ToDouble(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return ParseNumber<double>(v.get<std::string>());
    return std::nullopt;
}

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
    if (!value) return;
    if (auto converted = convert(*value)) {
        field = static_cast<T>(*converted);
    } else {
        Engine::Log::Warning(fmt::format("{}: member \"{}\" holds {}, which does not convert; default kept", context_, name, value->dump()));
    }
}

void FieldMapper::operator()(const char* name, int& field) { Map(name, field, ToInt); }
void FieldMapper::operator()(const char* name, std::int64_t& field) { Map(name, field, ToInt64); }
void FieldMapper::operator()(const char* name, float& field) {
    // A finite value beyond the float range is a data error, as for an int.
    Map(name, field, [](const nlohmann::json& v) -> std::optional<double> {
        auto d = ToDouble(v);
        if (d && std::isfinite(*d) && std::abs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
        return d;
    });
}
void FieldMapper::operator()(const char* name, double& field) { Map(name, field, ToDouble); }
void FieldMapper::operator()(const char* name, bool& field) { Map(name, field, ToBool); }
void FieldMapper::operator()(const char* name, std::string& field) {
    Map(name, field, [](const nlohmann::json& v) { return std::optional<std::string>(ToText(v)); });
}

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
