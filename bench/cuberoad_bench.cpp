// The cube road: 320 cubes (40 rows of 8 heights, 3,840 triangles before
// culling), and the actor pool.
//
// BM_CubeRoadOnUpdate: CubeController.OnUpdate over 320 cubes, half of them
// falling (their slots move) and half fading in (their materials change),
// stepped by their shared states. The frame time is 0, so every iteration
// does the same work and no row is reached. Target: under 0.2 ms.
// BM_CubeRoadDrawList: the mesh pass builds the camera's sorted mesh item
// (transforms, culling, clipping, shading, the sort) once per iteration, the
// camera behind and above the road as the runner shows it. Target: under
// 1 ms. Counter triangles: how many reach the draw list.
// BM_ActorPoolOnUpdate: ActorPool.OnUpdate of 10,000 actors in one shared
// state (the step and the removal check of each). Target: under 0.5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Client/Framework/Pools/ActorPool.h"
#include "Client/Game/Controllers/CubeController.h"
#include "Client/Scenes/CubeRoad.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

constexpr int kRows = 40, kHeights = 8;

void BM_CubeRoadOnUpdate(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    Time::SetTimeScale(0);
    h.Step();
    Client::Scenes::RegisterCubeRoadTemplates();
    GameObject* root = GameObject::Create("CubeRoot");
    auto* road = root->AddComponent<Client::Game::Controllers::CubeController>();
    road->cubeRoot = root->GetTransform();
    road->cubePrefab = Templates::Find(Client::Scenes::kCubeTemplate);
    road = Client::Game::Controllers::CubeController::Instance();
    road->mapDataList.assign(kRows, std::vector<int>(kHeights, 1));
    road->cubeActorList.assign(kRows, {});
    for (int p = 0; p < kRows; ++p) road->CreateCube(p, 0);
    for (int p = 0; p < kRows / 2; ++p) road->_ChangeFallState(p);
    road->OnUpdate(true);   // the falling half enters CubeFallDelete
    for (auto _ : state) road->OnUpdate(true);
    state.counters["cubes"] = kRows * kHeights;
    Time::SetTimeScale(1);
}
BENCHMARK(BM_CubeRoadOnUpdate)->Unit(benchmark::kMicrosecond);

void BM_CubeRoadDrawList(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 6, -6});
    cameraObject->GetTransform()->LookAt({0, 0, 10});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* root = GameObject::Create("CubeRoot")->GetTransform();
    const auto cube = Mesh::Cube(1);
    for (int row = 0; row < kRows; ++row) {
        for (int height = 0; height < kHeights; ++height) {
            auto* go = GameObject::Create("cubeObject", root);
            go->GetTransform()->SetLocalPosition({0, static_cast<float>(height), static_cast<float>(row)});
            go->AddComponent<MeshFilter>()->sharedMesh = cube;
            go->AddComponent<MeshRenderer>()->GetMaterial()->SetColor(Color{0.8f, 0.8f, 0.9f, 1});
        }
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        DrawList list(Screen::Width(), Screen::Height());
        MeshPass::Draw(list, *camera);
        triangles = list.Empty() ? 0 : list.Items()[0].indices.size() / 3;
        benchmark::DoNotOptimize(list);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_CubeRoadDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A state whose step is a counter on the actor, as small as a state gets.
class CountingState : public Client::Framework::Actors::BaseFSM {
public:
    void OnUpdate(Client::Framework::Actors::Base3DActor* self) override { self->isMovable = !self->isMovable; }
};

void BM_ActorPoolOnUpdate(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    auto* pool = GameObject::Create("ActorPool")->AddComponent<Client::Framework::Pools::ActorPool>();
    auto shared = std::make_shared<CountingState>();
    constexpr int kActors = 10000;
    for (int i = 0; i < kActors; ++i) {
        auto* actor = GameObject::Create("Actor")->AddComponent<Client::Framework::Actors::Base3DActor>();
        actor->Initialize(nullptr);
        actor->state = shared;
        pool->AddActor(actor, "Chara");
    }
    for (auto _ : state) pool->OnUpdate();
    state.counters["actors"] = kActors;
}
BENCHMARK(BM_ActorPoolOnUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
