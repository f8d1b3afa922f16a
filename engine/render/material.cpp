/*
 * Lookups go through find, so reading an unset name inserts nothing and leaves HasProperty as it
 * was.
 */
#include "engine/render/material.h"

namespace Engine {

// name_ is declared before shader_, so it copies the string before the move empties it.
Material::Material(std::string shaderName) : name_(shaderName), shader_(std::move(shaderName)) {}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    if (value.empty()) tags_.erase(tag);
    else tags_[tag] = value;
}

std::string Material::GetTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

}  // namespace Engine
