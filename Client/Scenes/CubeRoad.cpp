/*
 * Builds the cube template: a slot object carrying the CubeActor, and a child with the mesh that
 * the actor holds as its cubeObject.
 */
#include "Client/Scenes/CubeRoad.h"

#include <memory>

#include "Client/Game/Controllers/CubeActor.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace Client::Scenes {

namespace {

Engine::GameObject* MakeCube(Engine::Transform* parent) {
    // Made on the first call and shared by all cubes for the rest of the program; only the
    // material is per cube.
    static const std::shared_ptr<Engine::Mesh> mesh = Engine::Mesh::Cube(kCubeSize);
    Engine::GameObject* go = Engine::GameObject::Create("Cube", parent);
    auto* actor = go->AddComponent<Game::Controllerss::CubeActor>();
    Engine::GameObject* cube = Engine::GameObject::Create("cubeObject", go->GetTransform());
    cube->AddComponent<Engine::MeshFilter>()->sharedMesh = mesh;
    cube->AddComponent<Engine::MeshRenderer>()->GetMaterial();   // its own, so each cube fades alone
    actor->cubeObject = cube;
    return go;
}

}  // namespace

void RegisterCubeRoadTemplates() { Engine::Templates::Register(kCubeTemplate, MakeCube); }

}  // namespace Client::Scenes
