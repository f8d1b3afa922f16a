#pragma once
// Per-scene pool of object-template copies.
//
// CreateGameObject hands out the first free copy of the template (inactive
// and still under the pool's own object), activated; otherwise a new copy at
// the world origin under the pool's object. DestroyPool gives a copy back. A
// copy that its user re-parents or destroys instead is never handed out
// again; destroyed copies are dropped from the pool's lists. The pool and
// every copy still under it die with the scene.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Pools {

class ObjectPool : public Core::SceneSingleton<ObjectPool> {
    ENGINE_COMPONENT(ObjectPool, "Client.Framework.Pools.ObjectPool")

public:
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;

    // Null, with a log line, for a null template or one that made nothing.
    Engine::GameObject* CreateGameObject(const Template& prefab);
    // The template cached under that path by the resource manager; null, with
    // a log line, when it is not cached or failed to load.
    Engine::GameObject* CreateGameObject(const std::string& name);
    // As above, the copy's component of type T (null when it has none).
    template <class T>
    T* CreateGameObject(const std::string& name) {
        return ComponentOf<T>(CreateGameObject(name));
    }
    template <class T>
    T* CreateGameObject(const Template& prefab) {
        return ComponentOf<T>(CreateGameObject(prefab));
    }

    // Deactivates the copy and moves it under the pool's object, keeping its
    // world position. Nothing for null.
    void DestroyPool(Engine::GameObject* go);
    // True when a copy made by this pool is obj (in use or free).
    bool IsContain(const Engine::GameObject* obj) const;

    template <class T>
    static T* ComponentOf(Engine::GameObject* go) {
        return go ? go->GetComponent<T>() : nullptr;
    }

private:
    struct Copies {
        Template prefab;                                // keeps the key's template alive
        std::vector<Engine::Ref<Engine::GameObject>> list;  // in creation order
    };
    std::map<const Engine::ObjectTemplate*, Copies> pool;
};

}  // namespace Client::Framework::Pools
