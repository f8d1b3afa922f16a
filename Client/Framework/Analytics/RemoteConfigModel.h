#pragma once
// A remote-configuration default: key, default value as text and its type.
// The table lives with the framework (the start-up reads it directly) but
// keeps the game's table namespace, under which the master registry knows it.

#include <optional>
#include <string>
#include <string_view>

#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class RemoteConfigModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class ValueType { String = 0, Bool = 1, Int = 2, Float = 3 };

    std::string key;
    std::string value;
    std::string value_type;        // a ValueType name, in any case
    std::string initial_version;   // carried along
    std::string comment;           // carried along
    KG_MODEL(RemoteConfigModel, key, value, value_type, initial_version, comment)

    // value_type as a ValueType, case-insensitive; nothing for any other text.
    std::optional<ValueType> GetValueType() const;
    static std::string_view Name(ValueType type);   // "String", "Bool", "Int", "Float"
    // "id:… key:… value:… type:… initial_version:… comment:…"
    std::string ToString() const;
};

}  // namespace Client::Game::Model::Master
