/*
 * Holds the process-wide map of scene builders and lists a scene's live roots, while SceneLoader
 * passes load requests and scene queries on to the World.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
std::map<std::string, SceneRegistry::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneRegistry::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

// Leaves out roots already marked for destruction, so the list can be shorter than RootCount. The
// scene keeps ownership of the pointers.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->IsDestroying()) out.push_back(r.get());
    return out;
}

void SceneRegistry::Register(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneRegistry::Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

// The pointer refers into the map: registering the name again changes the builder behind it, and
// Clear invalidates it.
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneRegistry::Clear() { Builders().clear(); }

bool SceneLoader::LoadScene(std::string_view name) { return World::Get().RequestLoad(name); }
Scene& SceneLoader::ActiveScene() { return World::Get().ActiveScene(); }
Scene& SceneLoader::PersistentScene() { return World::Get().PersistentScene(); }
const std::string& SceneLoader::PendingScene() { return World::Get().PendingLoad(); }

}  // namespace Engine
