#pragma once
// The short form of the scene's object pool: a pooled copy by template or by
// the path the resource manager cached the template under.

#include <string>

#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Framework::Pools {

class GameObjectGenerater {
public:
    static Engine::GameObject* Create(const std::string& name) { return ObjectPool::Instance()->CreateGameObject(name); }
    static Engine::GameObject* Create(const ObjectPool::Template& prefab) {
        return ObjectPool::Instance()->CreateGameObject(prefab);
    }
    template <class T>
    static T* Create(const std::string& name) {
        return ObjectPool::ComponentOf<T>(Create(name));
    }
    template <class T>
    static T* Create(const ObjectPool::Template& prefab) {
        return ObjectPool::ComponentOf<T>(Create(prefab));
    }
};

}  // namespace Client::Framework::Pools
