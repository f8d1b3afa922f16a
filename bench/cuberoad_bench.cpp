// The cube road's drawing: 320 cubes (40 rows of 8 heights, 3,840 triangles
// before culling) seen by a perspective camera behind and above the road, as
// the runner shows it.
//
// BM_CubeRoadDrawList: the mesh pass builds the camera's sorted mesh item
// (transforms, culling, clipping, shading, the sort) once per iteration.
// Target: under 1 ms. Counter triangles: how many reach the draw list.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

constexpr int kRows = 40, kHeights = 8;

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
