#pragma once
// The cube road: builds a stage's rows of cubes from its map, scrolls them
// toward the camera, drops the rows behind, and rebuilds the road after a
// fall so that play resumes near its place. Before a stage, an idle road of
// single cubes runs.
//
// Geometry: the cube of road position p at height h stands at local
// (0, h, p) under cubeRoot; one row is one unit of z; scrolling puts
// cubeRoot at z = -currentPosition, so the camera side is negative z.
//
// A stage map ("Texts/Tiled/Stage/stage<N>", layer "cube", tileset
// "CubeTiledSheet") is a side view: each map column is one road row, its
// cells from the bottom are the heights, a cell's value its tile's 1-based
// number (CubeType). Reading stops after the first column holding a Goal
// (6); past it the road repeats that row. A map is refused (logged, the
// callback answers false, nothing is built) when it is missing or refused
// by the map reader, lacks the layer or the tileset, holds a cell value
// outside 1-7 (the cell is named), or has fewer than 11 rows up to the goal.
//
// The scene's owner drives it: Initialize (when the singleton binds),
// InitCubeRoad and CreateCubeRoad each frame; at a stage's start
// ConnectRoadBehindStart, Load, then OnUpdate each frame; after a fall
// OnFailed, DestroyAllCube and Load again. failedPosition and failedHeight
// carry over between loads and return to 0 only in Initialize.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Controllers/CubeActor.h"
#include "engine/core/object_template.h"

namespace Client::Game::UI {
class StageProgressGauge;
}

namespace Client::Game::Controllers {

class CubeController : public Framework::Core::SceneSingleton<CubeController> {
    ENGINE_COMPONENT(CubeController, "Client.Game.Controllers.CubeController")

public:
    using CubeActor = Controllerss::CubeActor;
    using CubeRow = std::vector<Engine::Ref<CubeActor>>;   // entry h: the cube at height h, or empty

    static constexpr float DefaultMoveSpeed = 3.5f;   // rows per second
    static constexpr const char* FileBaseName = "Texts/Tiled/Stage/stage{0}";
    static constexpr int createPositionOffset = 10;    // rows are built this far ahead
    static constexpr int kFirstRows = 11;             // built at once by Load
    static constexpr int kLiftedRows = 10;            // raised after a fall
    static constexpr int kMaxCubeValue = 7;           // CubeType::Start

    int goalPosition = 0;                             // map column of the goal (logged)
    int failedHeight = 0;                             // the first rows' lift after a fall
    Engine::Ref<Engine::Transform> cubeRoot;          // scene data: parent of every cube
    std::shared_ptr<const Engine::ObjectTemplate> cubePrefab;   // scene data
    Engine::Ref<UI::StageProgressGauge> progressGauge;          // scene data
    std::vector<std::vector<int>> mapDataList;        // row r, entry h: the value at height h
    std::vector<CubeRow> cubeActorList;               // per road position, the cubes made for it
    std::vector<Engine::Ref<CubeActor>> cubeRoadList; // the idle road's cubes
    bool initalized = false;                          // states registered
    bool initializedRoad = false;                     // the idle road runs
    float currentPosition = 0;                        // scroll position in rows since the last load
    int failedPosition = 0;                           // map rows skipped after a fall

    // currentPosition, failedPosition and failedHeight 0; the first time,
    // the five cube states registered with the scene's FSMManager.
    void Initialize() override;

    // Loads stage stageId and builds its first 11 rows (unless
    // createFirstCube is false); onCompleted(true) once built, (false) for a
    // refused map. Cubes still listed are handed back first and the lists
    // start empty. The map's text comes through the resource cache, so the
    // rest may run on a later frame; a newer Load supersedes one still
    // waiting (which then answers false), and nothing runs once the
    // controller is gone.
    void Load(int stageId, std::function<void(bool)> onCompleted, bool createFirstCube = true);
    // One frame of the stage road; after the goal it keeps scrolling and
    // dropping rows but builds none.
    void OnUpdate(bool isGoaled);
    // Records a fall: how far the next load skips ahead and how high it
    // lifts the first rows. A fall within the first 10 rows changes nothing.
    void OnFailed();

    void InitCubeRoad();
    void CreateCubeRoad();   // each frame while the idle road runs
    void DestroyCubeRoad();
    // Moves the idle road's cubes so that they stay where they are on
    // screen once Load puts cubeRoot back at the origin, fully shown.
    void ConnectRoadBehindStart();
    // Hands every cube of cubeActorList back to the pool (entries emptied).
    void DestroyAllCube();
    bool IsGoal() const { return false; }

    // The cubes of map row position + offset at road position position.
    void CreateCube(int position, int offset);
    // The cubes of the last map row at road position position.
    void CreateCubeAfterGoal(int position);
    // Scrolls by frame time x speed; for every whole row reached (rounded,
    // halves to even), in order, drops the row behind it and, unless
    // disableCreate, builds the row 10 ahead.
    void OnForwordMove(float speed, bool disableCreate);
    // Idle-road cubes behind the camera (world z below -1) and the cubes of
    // road position fallIndex get a fall request.
    void _ChangeFallState(int fallIndex);

    // The map row shown at a road position: the position itself up to 10,
    // then position + failedPosition, and past the map its last row (which
    // the road repeats); -1 for a negative position or no map.
    int MapRowAt(int roadPosition) const;

private:
    bool BuildStage(const std::string& path, bool createFirstCube);
    CubeActor* NewCube(int position, int height, int value);
    void AddRow(int position, const std::vector<int>& values);
    CubeRow& RowAt(int position);
    void GiveBack(CubeActor* cube);
    struct Crossed {
        int first = 0, last = -1;   // the whole rows reached, first to last (none when last < first)
    };
    // cubeRoot follows; moving backwards crosses nothing.
    Crossed Scroll(float speed);

    int loadTicket = 0;
};

}  // namespace Client::Game::Controllers
