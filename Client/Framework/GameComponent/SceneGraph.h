#pragma once
// The named layers of a scene: the direct children of the graph's own object,
// found by name. The children are read once, on first use; of two children
// with one name the first counts (the second is logged and skipped).

#ifdef KANAGRID_DEBUG

#include <map>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::GameComponent {

class SceneGraph : public Core::SceneSingleton<SceneGraph> {
    ENGINE_COMPONENT(SceneGraph, "Client.Framework.GameComponent.SceneGraph")

public:
    std::map<std::string, Engine::Ref<Engine::Transform>> graphs;
    bool initialized = false;

    // Reads the children, once.
    void Initialize() override;
    // The child of that name, or null.
    Engine::Transform* Get(const std::string& layerName);
    // Makes the child of that name the object's parent, keeping its world
    // position; nothing when there is no such child.
    void AddObject(const std::string& graphName, Engine::GameObject* object);
};

}  // namespace Client::Framework::GameComponent

#endif  // KANAGRID_DEBUG
