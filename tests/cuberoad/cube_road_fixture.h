/*
 * Turns a stage given as columns of cell values into map JSON, writes it below a temporary data
 * path and has the controller load it, so tests can read the controller's lists and cubes
 * directly. SetUp wires controller and gauge before a stage is loaded; TearDown puts the data path
 * back. A test usually calls Load, advances with Move or StepCube, then looks at rows through
 * CubeAt and CubesIn. MakeCube needs no stage file.
 */
#pragma once
// A cube road over small stage maps written to a temporary resource folder:
// the controller on its root, the game's cube template, a progress gauge.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Game/Controllers/CubeController.h"
#include "Client/Game/Controllers/State/FSMManager.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Scenes/CubeRoad.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

namespace CubeRoadTest {

using Client::Game::Controllerss::CubeActor;
using Client::Game::Controllerss::CubeType;
using CubeState = CubeActor::State;
using Road = std::vector<std::vector<int>>;   // road rows, each its cells from the bottom

// n rows of one cube at height 0.
inline Road Ground(int n) { return Road(static_cast<std::size_t>(n), std::vector<int>{1}); }
// Road is an alias of a std::vector, so argument-dependent lookup searches std and misses this
// operator: code that joins roads has to be inside CubeRoadTest.
inline Road operator+(Road a, const Road& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A map of the road (one column per row, `height` cells), layer "cube",
// the embedded tileset "CubeTiledSheet" (firstgid 1, 8 tiles).
inline nlohmann::json StageMap(const Road& road, int height = 4) {
    const int width = static_cast<int>(road.size());
    std::vector<int> data(static_cast<std::size_t>(width * height), 0);
    // Map data runs row by row from the top, road cells from the bottom, so h is flipped: in a
    // 12-column map of height 4, column 0 at h 2 lands at 0 + (4 - 1 - 2) * 12 = 12, the second
    // row down. A column may hold at most `height` cells, or the index turns negative.
    for (int x = 0; x < width; ++x)
        for (std::size_t h = 0; h < road[static_cast<std::size_t>(x)].size(); ++h)
            data[static_cast<std::size_t>(x + (height - 1 - static_cast<int>(h)) * width)] = road[static_cast<std::size_t>(x)][h];
    return {{"version", 1}, {"width", width}, {"height", height}, {"tilewidth", 32}, {"tileheight", 32},
            {"orientation", "orthogonal"},
            {"layers", {{{"name", "cube"}, {"type", "tilelayer"}, {"width", width}, {"height", height}, {"x", 0}, {"y", 0},
                         {"visible", true}, {"opacity", 1}, {"data", data}}}},
            {"tilesets", {{{"name", "CubeTiledSheet"}, {"firstgid", 1}, {"image", "CubeTiledSheet.png"}, {"imagewidth", 256},
                           {"imageheight", 32}, {"tilewidth", 32}, {"tileheight", 32}, {"margin", 0}, {"spacing", 0},
                           {"tilecount", 8}}}}};
}

class CubeRoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Engine::Application::DataPath();
        Engine::Application::SetDataPath(dir.Path());
        Engine::Prefs::UseMemory();
        Engine::Log::SetEnabled(true);
        Client::Scenes::RegisterCubeRoadTemplates();
        Engine::GameObject* root = Engine::GameObject::Create("CubeRoot");
        auto* made = root->AddComponent<Client::Game::Controllers::CubeController>();
        made->cubeRoot = root->GetTransform();
        made->cubePrefab = Engine::Templates::Find(Client::Scenes::kCubeTemplate);

        auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* bar = Engine::GameObject::Create<Engine::RectTransform>("Gauge", canvas->GetTransform());
        gauge = bar->AddComponent<Client::Game::UI::StageProgressGauge>();
        gauge->gauge = bar->AddComponent<Engine::Image>();
        gauge->startText = Engine::GameObject::Create<Engine::RectTransform>("Start", canvas->GetTransform())->AddComponent<Engine::Text>();
        gauge->GoalText = Engine::GameObject::Create<Engine::RectTransform>("Goal", canvas->GetTransform())->AddComponent<Engine::Text>();
        made->progressGauge = gauge;
        road = Client::Game::Controllers::CubeController::Instance();   // binds: the states are registered
    }
    // The data path is static state that outlives the fixture, so the next test would otherwise
    // start with this one's folder.
    void TearDown() override { Engine::Application::SetDataPath(saved); }

    void WriteStage(int id, const std::string& text) const {
        dir.Write("Client/Resources/Texts/Tiled/Stage/stage" + std::to_string(id) + ".json", text);
    }
    void WriteStage(int id, const Road& rows, int height = 4) const { WriteStage(id, StageMap(rows, height).dump()); }

    // Loads a stage; the callback's answer (none when it did not run).
    std::optional<bool> Load(int id, bool createFirstCube = true) {
        // Empty until the callback runs. An empty optional equals neither true nor false, so a
        // comparison with either fails when no answer comes within five frames.
        std::optional<bool> answer;
        road->Load(id, [&answer](bool ok) { answer = ok; }, createFirstCube);
        for (int i = 0; i < 5 && !answer; ++i) h.Step();
        return answer;
    }
    // One frame of `seconds` (the frame time the road then reads).
    void Frame(float seconds) {
        // Raised so that long frames reach the road whole: a Move of 2.2 rows at speed 3.5 needs
        // about 0.63 s.
        Engine::Time::SetMaximumDeltaTime(1);
        h.SetFrameTime(seconds);
        h.Step();
    }
    // Moves the road by `rows` in one frame.
    void Move(float rows, bool disableCreate = false) {
        // The frame comes first because the move reads its time: rows / speed seconds, times
        // speed, gives rows. OnForwordMove is called directly, so rows get their fall requests but
        // this helper does not step the cubes.
        Frame(rows / Client::Game::Controllers::CubeController::DefaultMoveSpeed);
        road->OnForwordMove(Client::Game::Controllers::CubeController::DefaultMoveSpeed, disableCreate);
    }
    CubeActor* CubeAt(int position, int height) const {
        const auto& list = road->cubeActorList;
        if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return nullptr;
        const auto& row = list[static_cast<std::size_t>(position)];
        return static_cast<std::size_t>(height) < row.size() ? row[static_cast<std::size_t>(height)].Get() : nullptr;
    }
    int CubesIn(int position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= road->cubeActorList.size()) return 0;
        int n = 0;
        for (const auto& cube : road->cubeActorList[static_cast<std::size_t>(position)]) n += cube ? 1 : 0;
        return n;
    }
    bool RowFalling(int position) const {
        // The position must already be in the list, since it is indexed unchecked. all_of also
        // holds for a row without cubes, so the count below keeps an empty row from passing as
        // falling.
        const auto& row = road->cubeActorList[static_cast<std::size_t>(position)];
        return std::all_of(row.begin(), row.end(), [](const auto& c) { return !c || c->fallRequest; }) && CubesIn(position) > 0;
    }
    // A cube made by the road's own steps, for the state tests.
    CubeActor* MakeCube(int height, CubeType type) {
        // A map of one column, empty below the cube: height 2 and Left give {0, 0, 2}.
        road->mapDataList = {std::vector<int>(static_cast<std::size_t>(height) + 1, 0)};
        road->mapDataList[0][static_cast<std::size_t>(height)] = static_cast<int>(type);
        road->cubeActorList.clear();
        road->CreateCube(0, 0);
        return CubeAt(0, height);
    }
    // The frame's step of one cube, as the road's OnUpdate runs it.
    void StepCube(CubeActor* cube, float seconds = 1.0f / 60) {
        // The frame must pass first, so that OnUpdate works with this step's seconds.
        Frame(seconds);
        cube->OnUpdate();
    }
    static float MaterialAlpha(CubeActor* cube) { return cube->CubeMesh()->GetMaterial()->Color().a; }

    Engine::Testing::Harness h;
    Testing::TempDir dir;
    std::filesystem::path saved;
    // Borrowed from the scene: once a test destroys the controller's object, this pointer must not
    // be used.
    Client::Game::Controllers::CubeController* road = nullptr;
    Client::Game::UI::StageProgressGauge* gauge = nullptr;
};

}  // namespace CubeRoadTest
