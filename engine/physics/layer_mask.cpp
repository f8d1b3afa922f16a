/*
 * Maps layer numbers to names and back, and folds lists of names into bit masks. The names sit in
 * a per-world service reached through Names(), so each call reads the current world's table. Both
 * GetMask forms and the duplicate check in SetLayerName go through NameToLayer.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

struct LayerNames : WorldService {
    std::array<std::string, LayerMask::kLayerCount> names{"Default"};
};

LayerNames& Names() { return World::Get().Service<LayerNames>(); }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    for (const std::string& n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 1 || layer >= kLayerCount) {
        Log::Error(fmt::format("LayerMask.SetLayerName: layer {} can't be named (1 to 31 can)", layer));
        return false;
    }
    // An empty name finds no holder and so clears the layer, even when others are unnamed; giving
    // a layer its own name again also passes.
    if (const int holder = NameToLayer(name); holder >= 0 && holder != layer) {
        Log::Error(fmt::format("LayerMask.SetLayerName: \"{}\" already names layer {}", name, holder));
        return false;
    }
    Names().names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace Engine
