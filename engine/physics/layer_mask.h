#pragma once
// Layer names: 32 layers (GameObject::Layer, 0 to 31), named by the project.
// Layer 0 is "Default"; the others are unnamed until SetLayerName names
// them. Names live with the world (a new world starts with the default).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; "" for an unnamed layer or a number out of range.
    static std::string LayerToName(int layer);
    // The mask with the bit of every named layer; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    // Names (or, with "", unnames) layers 1 to 31. False, with a log line,
    // for layer 0, a number out of range or a name another layer has.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace Engine
