/*
 * Runs a scrolling road of cubes built from a stage map. Load fetches the map and fills
 * mapDataList with one row of heights per road position; OnUpdate then scrolls the root and, for
 * each whole position crossed, drops the row behind and adds one ahead. Road positions restart at
 * 0 with each load, while failedPosition shifts which map rows later positions read, so OnFailed
 * has to run before the reload. The idle road shares the scrolling but keeps its cubes in a flat
 * list. Initialize must come first, since it registers the cube states.
 */
#include "Client/Game/Controllers/CubeController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Tiled/TiledMap.h"
#include "Client/Game/Controllers/State/CubeStates.h"
#include "Client/Game/Controllers/State/FSMManager.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "engine/math/mathf.h"

namespace Client::Game::Controllers {

using Controllerss::CubeFadeType;
using Controllerss::CubeType;
using Framework::Pools::ObjectPool;

namespace {

constexpr int kGoalValue = static_cast<int>(CubeType::Goal);
constexpr int kLastStage = 25;   // the gauge's goal reads "Max" on it

// The greatest height holding a cube; -1 for none.
int TopOf(const std::vector<int>& row) {
    // The test happens before the decrement, so index 0 is still visited and an empty row ends at
    // once. The row {1, 0, 3, 0} gives 2.
    for (std::size_t h = row.size(); h-- > 0;)
        if (row[h] != 0) return static_cast<int>(h);
    return -1;
}

}  // namespace

void CubeController::Initialize() {
    currentPosition = 0;
    failedPosition = 0;
    failedHeight = 0;
    // The positions above are reset on every call, but the states are registered once per
    // controller.
    if (initalized) return;
    auto* fsm = State::FSMManager::Instance();
    fsm->AddState("CubeInit", std::make_shared<State::CubeInit>());
    fsm->AddState("CubeIdle", std::make_shared<State::CubeIdle>());
    fsm->AddState("CubeMove", std::make_shared<State::CubeMove>());
    fsm->AddState("CubeFallDelete", std::make_shared<State::CubeFallDelete>());
    fsm->AddState("CubeMoveDelete", std::make_shared<State::CubeMoveDelete>());
    initalized = true;
}

// ---- Loading a stage -----------------------------------------------------------

void CubeController::Load(int stageId, std::function<void(bool)> onCompleted, bool createFirstCube) {
    if (!onCompleted) onCompleted = [](bool) {};
    currentPosition = 0;
    if (Engine::Transform* root = cubeRoot.Get()) root->SetLocalPosition(Engine::Vector3::Zero());
    mapDataList.clear();
    // The cubes are reached through cubeActorList, so they go back to the pool before the list is
    // cleared; the other way round they would stay in the scene with no owner.
    DestroyAllCube();
    cubeActorList.clear();
    if (UI::StageProgressGauge* gauge = progressGauge.Get()) {
        gauge->movable = true;
        const bool last = Model::StageInfo::Instance()->GetCurrentStage() == kLastStage;
        gauge->SetText(std::to_string(stageId), last ? std::string("Max") : std::to_string(stageId + 1));
    }

    const std::string path = fmt::format("Texts/Tiled/Stage/stage{}", stageId);
    // Each load takes a new number, and a late answer with an old one builds nothing. If one load
    // takes ticket 1 and a second takes 2 before the first finishes, the first sees 1 against 2
    // and reports false.
    const int ticket = ++loadTicket;
    auto* resources = Framework::Core::ResourceManager::Instance();
    resources->LoadTextAssets({path});
    Engine::Ref<CubeController> self(this);
    resources->ResourcesLoaded([self, ticket, path, createFirstCube, onCompleted = std::move(onCompleted)] {
        // In this case onCompleted is not called at all, so a caller cannot count on an answer
        // once the controller is gone.
        CubeController* controller = self.Get();
        // Gone, or going (a Destroy of its object waits for the frame's end).
        if (!controller || controller->IsDestroying() || controller->GetGameObject()->IsDestroying()) return;
        if (ticket != controller->loadTicket) {
            Engine::Log::Warning("CubeController.Load: " + path + " was superseded by a later load");
            onCompleted(false);
            return;
        }
        onCompleted(controller->BuildStage(path, createFirstCube));
    });
}

bool CubeController::BuildStage(const std::string& path, bool createFirstCube) {
    auto refuse = [&path](const std::string& why) {
        Engine::Log::Warning("CubeController: stage map [" + path + "] refused: " + why);
        return false;
    };
    if (!cubeRoot || !cubePrefab) return refuse("the controller has no cube root or cube template");
    const auto asset = Framework::Core::ResourceManager::Instance()->Get<Engine::TextAsset>(path);
    if (!asset) return refuse("it is missing");
    std::string why;
    const auto map = Framework::Tiled::TiledBase::Load<Framework::Tiled::TiledMap>(*asset, &why);
    if (!map) return refuse(why);
    const auto layer = map->GetLayer("cube");
    const auto tileset = map->GetTileset("CubeTiledSheet");
    if (!layer) return refuse("no layer \"cube\"");
    if (!tileset) return refuse("no tileset \"CubeTiledSheet\"");

    // Read into a local list first: a refused map builds nothing.
    std::vector<std::vector<int>> rows;
    int goal = -1;
    // Reading stops after the column that holds the goal, so that column becomes the last row and
    // anything beyond it is ignored. Without a goal all columns are read.
    for (int c = 0; c < layer->width && goal < 0; ++c) {
        std::vector<int> row(static_cast<std::size_t>(std::max(layer->height, 0)), 0);
        // Map rows count downward while heights count upward. In a layer of height 5, y = 4 lands
        // at height 0 and y = 0 at height 4.
        for (int y = layer->height - 1; y >= 0; --y) {
            const int gid = layer->GetSerialtileId(c, y);
            if (gid == 0) continue;
            // The tileset's first tile becomes 1. With firstgid 10, gid 12 gives 12 + 1 - 10 = 3,
            // which is Right. The wider type keeps the sum from overflowing.
            const long long value = static_cast<long long>(gid) + 1 - tileset->firstgid;
            if (value < 1 || value > kMaxCubeValue)
                return refuse(fmt::format("cell ({}, {}) of layer \"cube\" holds {}, not a cube type 1-7", c, y, value));
            row[static_cast<std::size_t>(layer->height - 1 - y)] = static_cast<int>(value);
            if (value == kGoalValue) goal = c;
        }
        if (goal < 0) {
            std::string line;
            for (int v : row) line += std::to_string(v) + ",";
            Engine::Log::Info(line);
        }
        rows.push_back(std::move(row));
    }
    // The start builds kFirstRows rows in one go, so a shorter map is refused before any member
    // changes.
    if (rows.size() < static_cast<std::size_t>(kFirstRows))
        return refuse(fmt::format("only {} rows (columns up to the goal); at least {} are needed", rows.size(), kFirstRows));

    // A map without a goal leaves goalPosition from the load before.
    if (goal >= 0) goalPosition = goal;
    mapDataList = std::move(rows);
    cubeActorList.assign(mapDataList.size(), {});
    // The start area stands as high as the place of the last fall.
    if (failedHeight > 0) {
        for (int r = 0; r < kLiftedRows; ++r) {
            auto& row = mapDataList[static_cast<std::size_t>(r)];
            // Going from the top down reads each value before it is overwritten. With failedHeight
            // 2, {1, 1, 0, 0} becomes {0, 0, 1, 1}; the row keeps its size, so values lifted past
            // its top are dropped.
            for (std::size_t h = row.size(); h-- > 0;)
                row[h] = h >= static_cast<std::size_t>(failedHeight) ? row[h - static_cast<std::size_t>(failedHeight)] : 0;
        }
    }
    if (createFirstCube)
        for (int p = 0; p < kFirstRows; ++p) CreateCube(p, 0);
    Engine::Log::Info(fmt::format("goalPos : {}", goalPosition));
    return true;
}

// ---- Building rows --------------------------------------------------------------

CubeController::CubeRow& CubeController::RowAt(int position) {
    // Positions past the list (the road after the goal) grow it.
    if (cubeActorList.size() <= static_cast<std::size_t>(position)) cubeActorList.resize(static_cast<std::size_t>(position) + 1);
    // The reference is good only until the list next grows.
    return cubeActorList[static_cast<std::size_t>(position)];
}

Controllerss::CubeActor* CubeController::NewCube(int position, int height, int value) {
    auto* cube = ObjectPool::Instance()->CreateGameObject<CubeActor>(cubePrefab);
    if (!cube) {
        Engine::Log::Warning("CubeController: the cube template made no CubeActor");
        return nullptr;
    }
    cube->Initialize(cubeRoot.Get(), position, height, value, CubeFadeType::FadeIn);
    return cube;
}

void CubeController::AddRow(int position, const std::vector<int>& values) {
    if (position < 0) return;
    CubeRow& row = RowAt(position);
    // Empty cells get a null entry, so an entry's index is its height. Entries are appended, which
    // means this holds only when the position's row was empty before.
    for (std::size_t h = 0; h < values.size(); ++h)
        row.emplace_back(values[h] != 0 ? NewCube(position, static_cast<int>(h), values[h]) : nullptr);
}

void CubeController::CreateCube(int position, int offset) {
    // position is where the row stands on the road, and position + offset is the map row it
    // copies: 20 with offset 30 shows row 50 at road position 20.
    const long long index = static_cast<long long>(position) + offset;
    if (index < 0 || index >= static_cast<long long>(mapDataList.size())) {
        Engine::Log::Warning(fmt::format("CubeController.CreateCube: no map row {}", index));
        return;
    }
    AddRow(position, mapDataList[static_cast<std::size_t>(index)]);
}

void CubeController::CreateCubeAfterGoal(int position) {
    if (mapDataList.empty()) return;
    // Repeats the last row that was read, which is the goal's row when the map has one.
    AddRow(position, mapDataList.back());
}

int CubeController::MapRowAt(int roadPosition) const {
    if (roadPosition < 0 || mapDataList.empty()) return -1;
    // Mirrors how rows are built: the first kFirstRows come straight from the start of the map,
    // later ones are shifted by failedPosition. Past the end the last row answers, as in
    // CreateCubeAfterGoal.
    const long long row = roadPosition < kFirstRows ? roadPosition : static_cast<long long>(roadPosition) + failedPosition;
    return static_cast<int>(std::min(row, static_cast<long long>(mapDataList.size()) - 1));
}

// ---- Scrolling ------------------------------------------------------------------

CubeController::Crossed CubeController::Scroll(float speed) {
    // Rows are crossed when the rounded position changes. From 4.4 to 4.6 the result is {5, 5};
    // from 4.4 to 6.6 it is {5, 7}; from 4.1 to 4.2 it is {5, 4}, which makes the callers' loops
    // run zero times.
    const int before = Engine::Mathf::RoundToInt(currentPosition);
    currentPosition += Engine::Time::DeltaTime() * speed;
    if (Engine::Transform* root = cubeRoot.Get()) root->SetLocalPosition({0, 0, -currentPosition});
    return {before + 1, Engine::Mathf::RoundToInt(currentPosition)};
}

void CubeController::OnForwordMove(float speed, bool disableCreate) {
    const Crossed crossed = Scroll(speed);
    // Every row a long frame jumps over is dropped and built, in order.
    for (int d = crossed.first; d <= crossed.last; ++d) {
        // Reaching position d drops the row just left, d - 1. This still happens when creation is
        // disabled.
        _ChangeFallState(d - 1);
        if (disableCreate) continue;
        const int ahead = d + createPositionOffset;
        // The map row is failedPosition + ahead; once that passes the end, the last row is
        // repeated so the road goes on.
        if (static_cast<long long>(failedPosition) + ahead < static_cast<long long>(mapDataList.size()))
            CreateCube(ahead, failedPosition);
        else
            CreateCubeAfterGoal(ahead);
    }
}

void CubeController::_ChangeFallState(int fallIndex) {
    // Idle road cubes are not stored by position, so they are picked by world z. Asking the same
    // cube again only sets the same flag.
    for (const auto& ref : cubeRoadList)
        if (CubeActor* cube = ref.Get(); cube && cube->cachedTransform()->Position().z < -1) cube->ExecFall();
    if (fallIndex < 0 || static_cast<std::size_t>(fallIndex) >= cubeActorList.size()) return;
    for (const auto& ref : cubeActorList[static_cast<std::size_t>(fallIndex)])
        if (CubeActor* cube = ref.Get()) cube->ExecFall();
}

// The callers here drop their own reference first, so no list still names a copy that the pool may
// hand out again.
void CubeController::GiveBack(CubeActor* cube) {
    cube->Destory();
    ObjectPool::Instance()->DestroyPool(cube->GetGameObject());
}

void CubeController::OnUpdate(bool isGoaled) {
    // Scrolling comes before the cube updates, so cubes of a row added now are stepped in the same
    // frame. After the goal the road keeps moving but grows no further.
    OnForwordMove(DefaultMoveSpeed, isGoaled);
    // Progress counts in map rows: position 20 after a fall at 30, on a map of 100 rows, shows
    // 0.5. The empty check also avoids dividing by zero before a map is loaded.
    if (UI::StageProgressGauge* gauge = progressGauge.Get(); gauge && !mapDataList.empty())
        gauge->SetProgress((currentPosition + static_cast<float>(failedPosition)) / static_cast<float>(mapDataList.size()));

    // Indexes are used and the sizes read again on each pass, so a list that grows during a cube's
    // update does not break the loop.
    for (std::size_t p = 0; p < cubeActorList.size(); ++p)
        for (std::size_t h = 0; h < cubeActorList[p].size(); ++h)
            if (CubeActor* cube = cubeActorList[p][h].Get()) cube->OnUpdate();
    for (std::size_t i = 0; i < cubeRoadList.size(); ++i)
        if (CubeActor* cube = cubeRoadList[i].Get()) cube->OnUpdate();

    // Entries are emptied, not removed: entry h stays height h.
    for (CubeRow& row : cubeActorList) {
        for (std::size_t h = row.size(); h-- > 0;) {
            CubeActor* cube = row[h].Get();
            if (!cube || !cube->IsDestory()) continue;
            row[h].Reset();
            GiveBack(cube);
        }
    }
}

// ---- After a fall ---------------------------------------------------------------

void CubeController::OnFailed() {
    // The restart point lies 10 rows before the current map position, rounded down: position 25.6
    // with failedPosition 0 gives 15, and the height is then read from row 24.
    const int i = Engine::Mathf::FloorToInt(currentPosition + static_cast<float>(failedPosition) - 10);
    // True when the run since the last restart is shorter than 10 positions; the earlier restart
    // point, height and gauge state are then kept.
    if (i < failedPosition) return;
    // A row past the map is empty.
    auto topOfRow = [this](long long r) {
        return r >= 0 && r < static_cast<long long>(mapDataList.size()) ? TopOf(mapDataList[static_cast<std::size_t>(r)]) : -1;
    };
    failedPosition = i;
    failedHeight = topOfRow(static_cast<long long>(i) + 9);
    if (failedHeight <= 0) {
        Engine::Log::Info("not found cube");
        // If row i + 9 holds no cube, the search walks forward and the restart point moves along.
        // With i = 15, rows 24 and 25 empty and a top of 3 in row 26, a reaches 2, failedPosition
        // becomes 17 and failedHeight 3. If nothing is found the height stays -1 and BuildStage
        // lifts nothing.
        for (long long a = 1; static_cast<long long>(i) + 9 + a < static_cast<long long>(mapDataList.size()); ++a) {
            if (const int top = topOfRow(static_cast<long long>(i) + 9 + a); top >= 0) failedHeight = top;
            if (failedHeight >= 0) {
                failedPosition += static_cast<int>(a);
                break;
            }
        }
    }
    // The gauge stays frozen until Load makes it movable again.
    if (UI::StageProgressGauge* gauge = progressGauge.Get()) gauge->movable = false;
}

void CubeController::DestroyAllCube() {
    for (CubeRow& row : cubeActorList) {
        for (std::size_t h = row.size(); h-- > 0;) {
            CubeActor* cube = row[h].Get();
            // Entries are emptied but the rows stay, so the list keeps its length until the caller
            // clears it.
            row[h].Reset();
            if (cube) GiveBack(cube);
        }
    }
}

// ---- The idle road --------------------------------------------------------------

void CubeController::InitCubeRoad() {
    DestroyCubeRoad();   // a second start keeps one road, not two
    currentPosition = 0;
    for (int p = 0; p < kFirstRows; ++p)
        if (CubeActor* cube = NewCube(p, 0, static_cast<int>(CubeType::None))) cubeRoadList.emplace_back(cube);
    // CreateCubeRoad does nothing until this is set, and DestroyCubeRoad clears it again.
    initializedRoad = true;
    if (UI::StageProgressGauge* gauge = progressGauge.Get()) {
        gauge->ResetProgress(1);
        gauge->movable = false;
    }
}

void CubeController::CreateCubeRoad() {
    if (!initializedRoad) return;
    const Crossed crossed = Scroll(DefaultMoveSpeed);
    for (int d = crossed.first; d <= crossed.last; ++d) {
        _ChangeFallState(d - 1);
        if (CubeActor* cube = NewCube(d + createPositionOffset, 0, static_cast<int>(CubeType::Normal)))
            cubeRoadList.emplace_back(cube);
    }
    for (std::size_t i = 0; i < cubeRoadList.size(); ++i)
        if (CubeActor* cube = cubeRoadList[i].Get()) cube->OnUpdate();
    // Walking backwards keeps the indexes still to be visited valid while entries are erased.
    for (std::size_t i = cubeRoadList.size(); i-- > 0;) {
        CubeActor* cube = cubeRoadList[i].Get();
        // Entries whose cube no longer exists are erased too; just the live, finished ones go back
        // to the pool.
        if (cube && !cube->IsDestory()) continue;
        cubeRoadList.erase(cubeRoadList.begin() + static_cast<std::ptrdiff_t>(i));
        if (cube) GiveBack(cube);
    }
}

void CubeController::DestroyCubeRoad() {
    for (std::size_t i = cubeRoadList.size(); i-- > 0;) {
        CubeActor* cube = cubeRoadList[i].Get();
        // The pointer was taken above, so the entry can go before the cube is handed back.
        cubeRoadList.erase(cubeRoadList.begin() + static_cast<std::ptrdiff_t>(i));
        if (cube) GiveBack(cube);
    }
    initializedRoad = false;
}

void CubeController::ConnectRoadBehindStart() {
    const Engine::Vector3 root = cubeRoot ? cubeRoot->LocalPosition() : Engine::Vector3::Zero();
    // Moves the root's scroll into the cubes' own positions, rounded up to whole slots: with the
    // root at z -12.3 and a cube at 15, the cube becomes 15 + (-12) = 3. Once Load has put the
    // root at zero this offset is zero, so the call belongs before that reset.
    const Engine::Vector3 o{std::ceil(root.x), std::ceil(root.y), std::ceil(root.z)};
    for (const auto& ref : cubeRoadList) {
        CubeActor* cube = ref.Get();
        if (!cube) continue;
        Engine::Transform* t = cube->cachedTransform();
        const Engine::Vector3 p = t->LocalPosition();
        t->SetLocalPosition(Engine::Vector3{std::ceil(p.x), std::ceil(p.y), std::ceil(p.z)} + o);
        // A cube caught partway through a fade becomes opaque at once; field and material are set
        // together so they agree.
        cube->alpha = 1;
        cube->SetAlpha(1);
    }
}

}  // namespace Client::Game::Controllers
