#pragma once
// The battle's row of stages: stage s (1..10) at AddOffset x s, a 13 x 13
// grid of cells each. It builds the stages of a window around the current
// stage from maps it composes itself, keeps each stage's tiles as layer s of
// the route grid, places the enemies, rebuilds the navigation mesh, and
// converts between cells, positions and tiles.
//
// Cell d = 13 x row + col; its centre on stage s is (15 s + row - 6, 0,
// col - 6). A map value v is ground v mod 100 (0 none, 1 floor, 2 wall)
// and, when |v| >= 100, enemy id v / 100.
//
// SetCurrentStage(i): the window is max(i - 2, 1) .. min(i + 10, 10); stages
// outside it go back to the pool with their blocks and their enemies; those
// inside it not yet built are built; then the mesh is rebuilt. Positions,
// cells and tiles outside the built stages answer none (-1 / null).
//
// Enemy lists hold each enemy with the id it was created under, so a list
// entry whose copy was given back and taken again names nobody.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Containers/StageContainer.h"
#include "Client/Game/Controllers/RouteController.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "engine/nav/nav_mesh_surface.h"

namespace Client::Game::Controllers {

class CharaActor;

class StageController : public Framework::Core::SceneSingleton<StageController> {
    ENGINE_COMPONENT(StageController, "Client.Game.Controllers.StageController")

public:
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;
    struct EnemyEntry {
        Engine::Ref<CharaActor> actor;
        int uniqId = 0;   // the id it was created under
    };

    static constexpr int StartIndex = 1;
    static constexpr int MaxProgress = 10;
    static constexpr int TileSize = 13;
    static inline const Engine::Vector3 AddOffset{15, 0, 0};

    int currentStageIndex = 0;
    int currentStageId = 0;
    int curretnStageProgress = 0;
    std::vector<Engine::Ref<Containers::StageContainer>> stageContainerList;   // [0]: the empty placeholder
    std::map<int, std::vector<EnemyEntry>> stageEnemyList;
    std::map<int, std::vector<int>> stageGroundDict;
    std::unique_ptr<RouteController> routeController = std::make_unique<RouteController>();
    Model::Master::CharaMaster* charaMaster = nullptr;
    bool inititalised = false;

    // Scene data.
    Engine::Ref<Engine::Transform> bgRoot;
    Engine::Ref<Engine::NavMeshSurface> navMeshSurface;
    Template stageStartPrefab, stagePrefab, stageEndPrefab;
    std::vector<Template> blockList;   // by ground value; [0] unused

    // The composed map of a stage (169 values).
    static std::vector<int> CreateMapData(int idx);

    // Once: the character table, the route world (13 x 13, layers 0..10,
    // wall 2, floor 1), the placeholder.
    void Initialize() override;
    void SetCurrentStage(int index);
    Containers::StageContainer* GetStageContainer(int index) const;
    static int GetStageIndex(Engine::Vector3 position);
    static Engine::Vector3 GetPosition(int index, int stageIndex);
    // -1 off the built stages.
    int GetIndex(Engine::Vector3 position) const;
    Tile* GetTile(Engine::Vector3 position) const;
    Tile* GetTile(int index, int stageIndex) const;
    std::vector<Tile*> CalcRoute(Tile* start, Tile* goal, int stageIndex) const;
    std::vector<int> CalcTargetRoute(int stageIndex, int startIndex, int goalIndex, bool movable) const;
    void _DeleteAllEnemy(int index);
    void _CreateEnemy(int index, const std::vector<int>& mapData);

    // The lowest built stage (0 when none).
    int LowestStage() const;
    // The world position of a built stage's start or goal point.
    bool StartPosition(int stageIndex, Engine::Vector3& out) const;
    bool GoalPosition(int stageIndex, Engine::Vector3& out) const;
};

}  // namespace Client::Game::Controllers
