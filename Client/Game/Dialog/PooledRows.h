#pragma once
// The list rows of the meta-game's dialogs: copies of a row template from the
// scene's object pool, stacked downwards from the top of the list's content
// (scrollRoot), whose height follows them.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/core/object_template.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Dialog {

class PooledRows {
public:
    float spacing = 12;

    // Gives every row back to the pool and starts again at the top.
    void Clear() {
        for (auto& row : rows)
            if (Engine::GameObject* go = row.Get()) Framework::Pools::ObjectPool::Instance()->DestroyPool(go);
        rows.clear();
        top = 0;
    }
    // A copy of prefab named name under root, below the rows before it, its
    // component T; null when the copy or its component is missing (logged).
    template <class T>
    T* Take(const std::shared_ptr<const Engine::ObjectTemplate>& prefab, Engine::RectTransform* root,
            const std::string& name) {
        Engine::GameObject* go = Framework::Pools::ObjectPool::Instance()->CreateGameObject(prefab);
        if (!go) return nullptr;   // the pool has logged it
        rows.emplace_back(go);
        go->SetName(name);
        go->GetTransform()->SetParent(root, false);
        T* row = go->GetComponent<T>();
        if (row) row->InitializeTransform();
        if (auto* rect = go->GetTransformAs<Engine::RectTransform>(); rect && root) {
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, -top});
            top += rect->SizeDelta().y + spacing;
            root->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, std::max(0.0f, top - spacing));
        }
        if (!row) Engine::Log::Warning("PooledRows: the row " + name + " has no " + std::string(T::kFullName));
        return row;
    }
    std::size_t Count() const { return rows.size(); }

private:
    std::vector<Engine::Ref<Engine::GameObject>> rows;
    float top = 0;
};

}  // namespace Client::Game::Dialog
