/*
 * Keeps a process-wide map from path to shared, immutable template, and runs a template's factory
 * inside BuildBatch to make a copy. Find returns shared ownership, so a template already found
 * stays usable after its path is registered again or the map is cleared.
 */
#include "engine/core/object_template.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> registry;
    return registry;
}
}  // namespace

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    if (!factory_) return nullptr;
    GameObject* made = nullptr;
    BuildBatch([&] { made = factory_(parent); });
    return made;
}

void Templates::Register(std::string path, ObjectTemplate::Factory factory) {
    // The path is copied here first, because the next line moves it into the key.
    auto tmpl = std::make_shared<const ObjectTemplate>(path, std::move(factory));
    Registry()[std::move(path)] = std::move(tmpl);
}

std::shared_ptr<const ObjectTemplate> Templates::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace Engine
