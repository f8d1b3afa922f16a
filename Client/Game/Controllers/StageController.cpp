/*
 * Keeps a window of stages built and answers questions about their cells. SetCurrentStage drives
 * it: it drops stages that left the window, builds the missing ones from CreateMapData, sends the
 * ground values to the route grid and the map to _CreateEnemy, and finally rebuilds the navigation
 * mesh. The look-ups rest on GetStageContainer, so a stage counts as built while its container is
 * alive in stageContainerList. Initialize has to come before SetCurrentStage, because it creates
 * the route world and the placeholder that the loops skip.
 */
#include "Client/Game/Controllers/StageController.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"

namespace Client::Game::Controllers {

using Containers::StageContainer;
using Model::Master::CharaMaster;

namespace {
constexpr int kCells = StageController::TileSize * StageController::TileSize;

std::string Text(Engine::Vector3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

// The look-up trace of debug builds.
template <class Make>
void DebugLine([[maybe_unused]] Make make) {
#ifdef KANAGRID_DEBUG
    // The callable builds the text here, so builds without KANAGRID_DEBUG spend no time formatting
    // it.
    Engine::Log::Info(make());
#endif
}
}  // namespace

std::vector<int> StageController::CreateMapData(int idx) {
    std::vector<int> map(kCells, 1);
    // Adding keeps the ground value: 1 becomes 101, which is floor with enemy 1. Cell 161 is row
    // 12, column 5 and cell 163 is row 12, column 7.
    map[161] += 100;
    map[163] += 100;
    if (idx == 1) {
        // These cells surround 78 (row 6, column 0) and 90 (row 6, column 12), so the two enemies
        // placed there, 3201 for enemy 32 on floor, stand on single floor cells cut off from the
        // rest.
        for (int cell : {65, 66, 76, 77, 79, 89, 91, 92, 102, 103}) map[static_cast<std::size_t>(cell)] = 0;
        map[78] += 3200;
        map[90] += 3200;
    }
    if (idx == 2)
        for (int cell : {83, 84, 85}) map[static_cast<std::size_t>(cell)] = 2;
    return map;
}

void StageController::Initialize() {
    if (inititalised) return;
    SceneSingleton::Initialize();
    charaMaster = Framework::Dao::MasterManager::Get<CharaMaster>();
    routeController->CreateWorld(TileSize, TileSize, MaxProgress, 2, 1);
    stageContainerList.clear();
    stageContainerList.emplace_back(nullptr);
    inititalised = true;
}

void StageController::SetCurrentStage(int index) {
    currentStageIndex = index;
    const int low = std::max(index - 2, 1);
    const int high = std::min(index + 10, MaxProgress);
    auto* pool = Framework::Pools::ObjectPool::Instance();

    // Walking backwards keeps the remaining indexes right after an erase. An entry whose object is
    // gone is erased too, but its stage number can no longer be read, so its enemies are left to
    // the build loop below.
    for (std::size_t i = stageContainerList.size(); i-- > 1;) {
        StageContainer* stage = stageContainerList[i].Get();
        if (stage && stage->stageIndex >= low && stage->stageIndex <= high) continue;
        stageContainerList.erase(stageContainerList.begin() + static_cast<std::ptrdiff_t>(i));
        if (!stage) continue;
        const int removed = stage->stageIndex;
        stage->ReleaseBlocks();
        pool->DestroyPool(stage->cachedGameObject());
        _DeleteAllEnemy(removed);
    }

    for (int idx = low; idx <= high; ++idx) {
        if (GetStageContainer(idx)) continue;
        const std::vector<int> mapData = CreateMapData(idx);
        const Template& prefab = idx == 1 ? stageStartPrefab : idx == MaxProgress ? stageEndPrefab : stagePrefab;
        auto* stage = pool->CreateGameObject<StageContainer>(prefab);
        if (!stage) {
            Engine::Log::Error(fmt::format("StageController: the template of stage {} makes no StageContainer", idx));
            // The stage stays unbuilt, so look-ups answer none for it, and the next
            // SetCurrentStage whose window holds it tries again.
            continue;
        }
        Engine::Transform* t = stage->cachedTransform();
        t->SetParent(bgRoot.Get(), false);
        t->SetLocalPosition(AddOffset * static_cast<float>(idx));
        stage->SetIndex(idx);
        stage->CreateStage(mapData, blockList);
        // New stages go to the end, so the list is not ordered by stage number and look-ups have
        // to compare stageIndex.
        stageContainerList.emplace_back(stage);
        std::vector<int> ground(mapData.size());
        for (std::size_t c = 0; c < mapData.size(); ++c) ground[c] = mapData[c] % 100;
        routeController->CreateFloor(ground, idx);
        routeController->CalcMobableArea(6, idx);
        stageGroundDict[idx] = std::move(ground);
        // _CreateEnemy appends to the list, so enemies left from an earlier build of this stage
        // have to go first.
        _DeleteAllEnemy(idx);
        _CreateEnemy(idx, mapData);
    }

    if (Engine::NavMeshSurface* surface = navMeshSurface.Get()) surface->BuildNavMesh();
}

StageContainer* StageController::GetStageContainer(int index) const {
    for (std::size_t i = 1; i < stageContainerList.size(); ++i)
        if (StageContainer* stage = stageContainerList[i].Get(); stage && stage->stageIndex == index) return stage;
    return nullptr;
}

int StageController::GetStageIndex(Engine::Vector3 position) {
    // A stage reaches 7.5 units to either side of its centre: x 22.4 gives 1 and x 22.5 gives 2.
    // The floor matters below zero, where x -8 gives -1 but a plain cast would give 0.
    return static_cast<int>(std::floor((position.x + AddOffset.x / 2) / AddOffset.x));
}

// Cell 161 on stage 2 is row 12, column 5, so it lies at (36, 0, -1). With stageIndex -1 the
// result is relative to the stage's centre.
Engine::Vector3 StageController::GetPosition(int index, int stageIndex) {
    Engine::Vector3 p{static_cast<float>(index / TileSize - 6), 0, static_cast<float>(index % TileSize - 6)};
    if (stageIndex != -1) p += AddOffset * static_cast<float>(stageIndex);
    return p;
}

int StageController::GetIndex(Engine::Vector3 position) const {
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) return -1;
    const int s = GetStageIndex(position);
    // 6.5 is the 6 of GetPosition plus half a cell, so a position falls to the nearest centre:
    // (36.3, 0, -1.2) gives stage 2, row 12, column 5. Stages are 15 apart but 13 rows deep, so in
    // the gap between them row comes out as -1 or 13, which the range test below turns into -1.
    const int row = static_cast<int>(std::floor(position.x - AddOffset.x * static_cast<float>(s) + 6.5f));
    const int col = static_cast<int>(std::floor(position.z + 6.5f));
    const bool inside = GetStageContainer(s) && row >= 0 && row < TileSize && col >= 0 && col < TileSize;
    const int result = inside ? TileSize * row + col : -1;
    DebugLine([&] { return fmt::format("pos:{} => index:{} / ({}, {})", Text(position), result, row, col); });
    return result;
}

Tile* StageController::GetTile(Engine::Vector3 position) const {
    const int index = GetIndex(position);
    const int stage = GetStageIndex(position);
    DebugLine([&] { return fmt::format("position:{} => index:{} / stage:{}", Text(position), index, stage); });
    return index < 0 ? nullptr : GetTile(index, stage);
}

Tile* StageController::GetTile(int index, int stageIndex) const {
    if (index < 0 || index >= kCells || !GetStageContainer(stageIndex)) return nullptr;
    return routeController->GetTile(index, stageIndex);
}

std::vector<Tile*> StageController::CalcRoute(Tile*, Tile*, int) const { return {}; }

std::vector<int> StageController::CalcTargetRoute(int stageIndex, int, int, bool) const {
    auto it = stageGroundDict.find(stageIndex);
    return it == stageGroundDict.end() ? std::vector<int>{} : it->second;
}

void StageController::_DeleteAllEnemy(int index) {
    auto it = stageEnemyList.find(index);
    if (it == stageEnemyList.end()) return;
    // The list is moved out first, so a call that came back here from DeleteChara would find it
    // empty instead of changing the one being walked.
    std::vector<EnemyEntry> enemies = std::move(it->second);
    it->second.clear();
    FieldController* field = FieldController::Instance();
    for (const EnemyEntry& e : enemies) field->DeleteChara(e.uniqId);
}

void StageController::_CreateEnemy(int index, const std::vector<int>& mapData) {
    std::vector<EnemyEntry>& list = stageEnemyList[index];
    if (!charaMaster) charaMaster = Framework::Dao::MasterManager::Get<CharaMaster>();
    FieldController* field = FieldController::Instance();
    for (std::size_t d = 0; d < mapData.size(); ++d) {
        const int v = mapData[d];
        if (std::abs(v) < 100) continue;
        const int id = v / 100;
        Model::Master::CharaModel* model = charaMaster ? charaMaster->Get(id) : nullptr;
        if (!model) {
            Engine::Log::Warning(fmt::format("StageController: no character record {} for the enemy of stage {} cell {}; skipped",
                                             id, index, d));
            continue;
        }
        const int row = static_cast<int>(d) / TileSize, col = static_cast<int>(d) % TileSize;
        const Engine::Vector3 at{AddOffset.x * static_cast<float>(index) + static_cast<float>(row - 6), 0,
                                 static_cast<float>(col - 6)};
        const int uniqId = field->CreateEnemyActor(*model, index, at);
        if (CharaActor* actor = field->GetActor(uniqId, false)) list.push_back({actor, uniqId});
    }
}

int StageController::LowestStage() const {
    int lowest = 0;
    for (std::size_t i = 1; i < stageContainerList.size(); ++i)
        if (StageContainer* stage = stageContainerList[i].Get(); stage && (lowest == 0 || stage->stageIndex < lowest))
            lowest = stage->stageIndex;
    return lowest;
}

// When this or GoalPosition returns false, out is left untouched and the caller has to supply its
// own value.
bool StageController::StartPosition(int stageIndex, Engine::Vector3& out) const {
    StageContainer* stage = GetStageContainer(stageIndex);
    if (!stage || !stage->startPoint) return false;
    out = stage->startPoint->Position();
    return true;
}

bool StageController::GoalPosition(int stageIndex, Engine::Vector3& out) const {
    StageContainer* stage = GetStageContainer(stageIndex);
    if (!stage || !stage->goalPoint) return false;
    out = stage->goalPoint->Position();
    return true;
}

}  // namespace Client::Game::Controllers
