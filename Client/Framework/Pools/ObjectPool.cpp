/*
 * Hands out and takes back object copies, kept in one list per template address. No flag marks a
 * copy as free: DestroyPool puts it into a state, and CreateGameObject searches the list for that
 * state before building anything new. The overload taking a name only looks the template up and
 * joins the same path.
 */
#include "Client/Framework/Pools/ObjectPool.h"

#include <algorithm>

#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Pools {

Engine::GameObject* ObjectPool::CreateGameObject(const Template& prefab) {
    if (!prefab) {
        Engine::Log::Warning("ObjectPool: no template given");
        return nullptr;
    }
    // The entry is made on first use and stays even if nothing can be instantiated.
    Copies& copies = pool[prefab.get()];
    copies.prefab = prefab;
    Engine::Transform* home = GetTransform();

    // Copies destroyed by someone else are dropped, never handed out.
    std::erase_if(copies.list, [](const Engine::Ref<Engine::GameObject>& copy) { return !copy || copy->IsDestroying(); });
    for (const auto& copy : copies.list) {
        // Both tests matter: a copy its user has hidden under another parent is still in use. A
        // reused copy keeps its last transform; only a new one starts at the origin.
        if (!copy->ActiveSelf() && copy->GetTransform()->Parent() == home) {
            copy->SetActive(true);
            return copy.Get();
        }
    }

    Engine::GameObject* made = nullptr;
    // One build: the copy wakes up already in place under the pool.
    Engine::BuildBatch([&] {
        made = prefab->Instantiate(nullptr);
        if (!made) return;
        Engine::Transform* t = made->GetTransform();
        t->SetPosition(Engine::Vector3::Zero());
        t->SetRotation(Engine::Quaternion::Identity());
        t->SetParent(home, true);
    });
    if (!made) {
        Engine::Log::Warning("ObjectPool: template " + prefab->Path() + " made nothing");
        return nullptr;
    }
    copies.list.emplace_back(made);
    return made;
}

Engine::GameObject* ObjectPool::CreateGameObject(const std::string& name) {
    Template prefab = Core::ResourceManager::Instance()->Get<Engine::ObjectTemplate>(name);
    if (!prefab) {
        Engine::Log::Warning("ObjectPool: template [" + name + "] is not cached");
        return nullptr;
    }
    return CreateGameObject(prefab);
}

void ObjectPool::DestroyPool(Engine::GameObject* go) {
    if (!go) return;
    // These two steps produce exactly what CreateGameObject looks for in a free copy.
    go->SetActive(false);
    go->GetTransform()->SetParent(GetTransform(), true);
}

bool ObjectPool::IsContain(const Engine::GameObject* obj) const {
    if (!obj) return false;
    return std::any_of(pool.begin(), pool.end(), [obj](const auto& entry) {
        const auto& list = entry.second.list;
        return std::any_of(list.begin(), list.end(), [obj](const auto& copy) { return copy.Get() == obj; });
    });
}

}  // namespace Client::Framework::Pools
