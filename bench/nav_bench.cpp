// Navigation at the merge battle's size: the row of ten stages (169 cells
// each, holes, walls, walkways between them; tests/nav/battle_stages.h) on
// one surface with one tile per stage.
//
// BM_BuildTenStages: NavMeshSurface::BuildNavMesh over all ten stages, as
// the battle does whenever its stage window moves. Target: under 30 ms.
// BM_PlanAcrossStages: 60 agents each planning a path from its stage's start
// to the next stage's start, planned by one nav step; then every agent's
// object moves a little and a second nav step follows them all. Reported
// per frame of both steps.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/testing/harness.h"
#include "tests/nav/battle_stages.h"

using namespace Engine;

namespace {

NavMeshSurface* BuildField() {
    GameObject* root = GameObject::Create("Field");
    auto* surface = root->AddComponent<NavMeshSurface>();
    surface->tileSize = 15;
    BattleStages::Build(root->GetTransform());
    return surface;
}

void BM_BuildTenStages(benchmark::State& state) {
    Testing::Harness h;
    NavMeshSurface* surface = BuildField();
    for (auto _ : state) {
        const bool built = surface->BuildNavMesh();
        benchmark::DoNotOptimize(built);
    }
    state.counters["tiles"] = static_cast<double>(surface->TileCount());
    state.counters["polygons"] = static_cast<double>(surface->PolygonCount());
}
BENCHMARK(BM_BuildTenStages)->Unit(benchmark::kMillisecond);

void BM_PlanAcrossStages(benchmark::State& state) {
    Testing::Harness h;
    NavMeshSurface* surface = BuildField();
    surface->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("Agent");
        const int stage = 1 + i % 9;
        go->GetTransform()->SetPosition(BattleStages::CellCentre(stage, 6 + 13 * (i % 3)));
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 0;
        agents.push_back(agent);
    }
    h.Step();
    for (auto _ : state) {
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(BattleStages::CellCentre(2 + static_cast<int>(i % 9), 6));
        h.Step();
        for (NavMeshAgent* a : agents) a->GetTransform()->Translate({0.03f, 0, 0.01f}, false);
        h.Step();
    }
}
BENCHMARK(BM_PlanAcrossStages)->Unit(benchmark::kMillisecond);

}  // namespace
