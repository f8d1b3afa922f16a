#pragma once
// Properties of a map, layer, tileset or tile: texts by name, in file order,
// with typed getters. Each getter answers its default when the key is absent
// or its text does not convert.

#include <string>
#include <string_view>

#include "Client/Framework/Tiled/OrderedDictionary.h"

namespace Client::Framework::Tiled {

class Property : public OrderedDictionary<std::string> {
public:
    std::string GetString(std::string_view key, const std::string& defaultValue) const;
    // The whole text as a decimal int (no sign but '-', no spaces); out of
    // the int range gives the default.
    int GetInt(std::string_view key, int defaultValue) const;
    // The whole text as a float in the C locale's form ("2.5", "1e3");
    // beyond the float range gives the default.
    float GetFloat(std::string_view key, int defaultValue) const;
    // True exactly for the text "1".
    bool GetBool(std::string_view key, bool defaultValue) const;

    // "[Property: count=2, a=1, b=x]"
    std::string ToString() const;
};

}  // namespace Client::Framework::Tiled
