/*
 * Turns a record's type text into an enum value by comparing it with the canonical names, and
 * formats a whole record as one line for output.
 */
#include "Client/Framework/Analytics/RemoteConfigModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>

namespace Client::Game::Model::Master {

namespace {
constexpr std::array<RemoteConfigModel::ValueType, 4> kTypes{RemoteConfigModel::ValueType::String, RemoteConfigModel::ValueType::Bool,
                                                            RemoteConfigModel::ValueType::Int, RemoteConfigModel::ValueType::Float};
}

std::optional<RemoteConfigModel::ValueType> RemoteConfigModel::GetValueType() const {
    for (ValueType type : kTypes) {
        const std::string_view name = Name(type);
        // The four-iterator form also compares lengths: "BOOL" matches "Bool", but "Integer" does
        // not match "Int".
        if (std::equal(name.begin(), name.end(), value_type.begin(), value_type.end(), [](char a, char b) {
                // std::tolower is undefined for negative values, which a plain char can hold,
                // hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return type;
    }
    return std::nullopt;
}

std::string_view RemoteConfigModel::Name(ValueType type) {
    switch (type) {
        case ValueType::String: return "String";
        case ValueType::Bool: return "Bool";
        case ValueType::Int: return "Int";
        case ValueType::Float: return "Float";
    }
    // Reached only when an integer outside the four enumerators was cast to ValueType.
    return "String";
}

std::string RemoteConfigModel::ToString() const {
    return fmt::format("id:{} key:{} value:{} type:{} initial_version:{} comment:{}", id, key, value, value_type, initial_version, comment);
}

}  // namespace Client::Game::Model::Master
