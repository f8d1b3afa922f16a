// The merge battle at its full size, on its real content (the shipped
// character table, the battle templates, the ten composed stages).
//
// BM_FieldOnUpdateWalking: one frame's battle work for 40 allies (on stages
// 1 to 3) and 20 enemies (the two of each stage): FieldController.OnUpdate
// and every walker's step, timed inside real frames (the engine's nav step,
// physics and the rest of the frame run untimed between). The allies walk
// to their stage's enemies: each is put back at its start once it is in
// reach, and hit points are topped up, so nobody falls ("walking" counts the
// allies walking in a frame, on average). Target: under 2 ms.
// BM_StageNavMesh: the navigation mesh of the ten built stages (blocks and
// walkways), as SetCurrentStage rebuilds it. Target: under 30 ms.
// BM_BattleDrawList: the mesh pass's sorted draw list of the ten stages and
// 60 figures in one camera's view of the whole row. Target: under 5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Containers/FieldContainer.h"
#include "Client/Game/Containers/GaugeRootContainer.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Game/Controllers/State/CharaStates.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Scenes/BattleTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_pass.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

using namespace Engine;
using Client::Game::Controllers::CharaActor;
using Client::Game::Controllers::FieldController;
using Client::Game::Controllers::StageController;
using Client::Game::Model::Master::CharaMaster;

namespace {

// The battle's scene data and both controllers, stages 1 to 10 built.
struct Battle {
    CharaMaster* master = nullptr;
    StageController* stages = nullptr;
    FieldController* field = nullptr;
    NavMeshSurface* surface = nullptr;

    Battle() {
        Application::SetDataPath(KANAGRID_SOURCE_DIR);
        Client::Game::Model::Master::RegisterContentMasters();
        const auto file = Resources::LoadText("Texts/Master/CharaMaster");
        Client::Framework::Dao::MasterManager::Instance()->CreateHeap(
            "CharaMaster", file ? file->text : "[]", Client::Framework::Dao::MasterManager::gameMasterNamespace);
        master = Client::Framework::Dao::MasterManager::Get<CharaMaster>();
        Client::Scenes::RegisterBattleTemplates();
        Client::Game::Controllers::State::RegisterCharaStates();
        GameObject* bg = GameObject::Create("BG");
        surface = bg->AddComponent<NavMeshSurface>();
        surface->tileSize = 15;
        stages = StageController::Instance();
        stages->bgRoot = bg->GetTransform();
        stages->navMeshSurface = surface;
        stages->stageStartPrefab = Templates::Find(Client::Scenes::kStageStartTemplate);
        stages->stagePrefab = Templates::Find(Client::Scenes::kStageTemplate);
        stages->stageEndPrefab = Templates::Find(Client::Scenes::kStageEndTemplate);
        stages->blockList = Client::Scenes::BattleBlockTemplates();
        auto* container = GameObject::Create("Field")->AddComponent<Client::Game::Containers::FieldContainer>();
        container->charaRoot = GameObject::Create("Charas")->GetTransform();
        container->charaWalkObjectPrefab = Templates::Find(Client::Scenes::kCharaWalkTemplate);
        auto* gauges = GameObject::Create("Gauges")->AddComponent<Client::Game::Containers::GaugeRootContainer>();
        gauges->gaugePrefab = Templates::Find(Client::Scenes::kGaugeTemplate);
        field = FieldController::Instance();
        field->Initialize(container, gauges);
        stages->SetCurrentStage(1);
        // Stage 1's two cut-off enemies go: two enemies on every stage.
        for (const auto& e : stages->stageEnemyList[1])
            if (e.actor && e.actor->charaModel.id != 1) field->DeleteChara(e.uniqId);
        field->OnUpdate();
    }
    ~Battle() { Client::Framework::Dao::Heap::Instance()->data.erase("CharaMaster"); }
};

// Times the field's step and the walkers' steps inside the frame.
class TimedField : public Component {
    ENGINE_COMPONENT(TimedField, "Bench.TimedField")

public:
    double seconds = 0;

protected:
    void Update() override {
        const auto t0 = std::chrono::steady_clock::now();
        FieldController* field = FieldController::Instance();
        field->OnUpdate();
        const float dt = Time::DeltaTime();
        for (const auto* list : {&field->selfCharaList, &field->enemyCharaList})
            for (const auto& ref : *list)
                if (CharaActor* c = ref.Get(); c && c->agent) c->agent->Step(dt);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_FieldOnUpdateWalking(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    Battle battle;
    const auto* sword = battle.master->GetWeaponAndLevel("sword", 1);
    // On stages 1 to 3: the window (the furthest ally's stage − 2 to 10)
    // keeps all ten stages and their 20 enemies.
    for (int i = 0; i < 40; ++i) battle.field->CreateSelfActor(*sword, 1 + i % 3);
    for (const auto* list : {&battle.field->selfCharaList, &battle.field->enemyCharaList})
        for (const auto& ref : *list) ref->agent->SetEnabled(false);   // stepped by TimedField
    auto* timed = GameObject::Create("Timed")->AddComponent<TimedField>();
    h.Step(5);
    double walking = 0;
    for (auto _ : state) {
        h.Step();
        state.SetIterationTime(timed->seconds);
        // Nobody falls: hit points are topped up, and an ally in reach goes
        // back to its start and looks for its enemy again (walks again).
        for (const auto* list : {&battle.field->selfCharaList, &battle.field->enemyCharaList})
            for (const auto& ref : *list) {
                CharaActor* c = ref.Get();
                if (!c) continue;
                c->currentHP = c->charaModel.hp;
                if (!c->ally) continue;
                if (c->currentState == CharaActor::State::AttackWalk) walking += 1;
                Vector3 start;
                if (c->currentState == CharaActor::State::Attack && battle.stages->StartPosition(c->currentStageIndex, start)) {
                    c->SetPosition(start);
                    c->step = 1;
                    c->ChangeState(CharaActor::State::Idle);
                }
            }
    }
    state.counters["allies"] = static_cast<double>(battle.field->selfCharaList.size());
    state.counters["enemies"] = static_cast<double>(battle.field->enemyCharaList.size());
    state.counters["walking"] = walking / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_FieldOnUpdateWalking)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StageNavMesh(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    Battle battle;
    for (auto _ : state) benchmark::DoNotOptimize(battle.surface->BuildNavMesh());
    state.counters["tiles"] = static_cast<double>(battle.surface->TileCount());
}
BENCHMARK(BM_StageNavMesh)->Unit(benchmark::kMillisecond);

void BM_BattleDrawList(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    Battle battle;
    const char* weapons[] = {"sword", "spear", "arrow", "magic"};
    for (int i = 0; battle.field->selfCharaList.size() + battle.field->enemyCharaList.size() < 60; ++i)
        battle.field->CreateSelfActor(*battle.master->GetWeaponAndLevel(weapons[i % 4], 1 + i % 11), 1 + i % 10);
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({82, 60, -40});
    cameraObject->GetTransform()->LookAt({82, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 70;
    h.Step();
    std::size_t triangles = 0;
    for (auto _ : state) {
        DrawList list(Screen::Width(), Screen::Height());
        MeshPass::Draw(list, *camera);
        triangles = list.Empty() ? 0 : list.Items()[0].indices.size() / 3;
        benchmark::DoNotOptimize(list);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["figures"] = static_cast<double>(battle.field->selfCharaList.size() + battle.field->enemyCharaList.size());
}
BENCHMARK(BM_BattleDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
