/*
 * Maps child names to transforms so that objects can be placed under a layer by name. Get and
 * AddObject both go through Initialize, so callers need not prepare the graph first.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Framework/GameComponent/SceneGraph.h"

#include "Client/Framework/Core/CompositeFormat.h"

namespace Client::Framework::GameComponent {

void SceneGraph::Initialize() {
    if (initialized) return;
    // Set before the children are read, so the scan is not repeated: children added or renamed
    // later are not picked up.
    initialized = true;
    Engine::Transform* root = cachedTransform();
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Engine::Transform* child = root->GetChild(i);
        const std::string& name = child->GetGameObject()->Name();
        if (graphs.count(name)) {
            Engine::Log::Warning(Core::CompositeFormat::Format("SceneGraph内に同一名[{0}]が存在します", name));
            continue;
        }
        graphs.emplace(name, child);
    }
}

Engine::Transform* SceneGraph::Get(const std::string& layerName) {
    Initialize();
    const auto it = graphs.find(layerName);
    return it == graphs.end() ? nullptr : it->second.Get();
}

void SceneGraph::AddObject(const std::string& graphName, Engine::GameObject* object) {
    Engine::Transform* layer = Get(graphName);
    // An unknown layer or a null object leaves everything as it was.
    if (!layer || !object) return;
    object->GetTransform()->SetParent(layer, true);
}

}  // namespace Client::Framework::GameComponent

#endif  // KANAGRID_DEBUG
