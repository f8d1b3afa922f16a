/*
 * Sets up a battle world before each test and offers short ways to put characters in it and let
 * time pass. SetUp loads the character table, registers templates and states, and then wires the
 * shared stage and field controllers to newly made scene objects; templates must be registered
 * before they are looked up. New characters are created through the field, which returns an id
 * that the helpers turn into a pointer. A test then either updates a character by hand or calls
 * Drive() and lets the harness run frames. TearDown takes the table out of the heap again.
 */
#pragma once
// The battle on its real content: the shipped character table, the battle
// templates, the eleven character states, a navigation surface on the
// stages' root, the field with its containers. Stages are built by the test
// (SetCurrentStage); Drive() runs frames with the field stepped in each.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

namespace BattleTest {

using Client::Game::Containers::FieldContainer;
using Client::Game::Containers::GaugeRootContainer;
using Client::Game::Controllers::CharaActor;
using Client::Game::Controllers::FieldController;
using Client::Game::Controllers::StageController;
using Client::Game::Model::Master::CharaMaster;
using Client::Game::Model::Master::CharaModel;
using State = CharaActor::State;

// Steps the field in Update, the frame's first component.
class FieldDriver : public Engine::Component {
    ENGINE_COMPONENT(FieldDriver, "BattleTest.FieldDriver")

public:
    // Optional hook that runs in the same frame right after the field's step, so a test can watch
    // positions and states frame by frame.
    std::function<void()> afterStep;

protected:
    void Update() override {
        FieldController::Instance()->OnUpdate();
        if (afterStep) afterStep();
    }
};

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Game::Model::Master::RegisterContentMasters();
        // A fatal failure in SetUp keeps the test body from running, so tests can use master and
        // the controllers without checking them.
        const auto file = Engine::Resources::LoadText("Texts/Master/CharaMaster");
        ASSERT_TRUE(file);
        ASSERT_TRUE(Client::Framework::Dao::MasterManager::Instance()->CreateHeap(
            "CharaMaster", file->text, Client::Framework::Dao::MasterManager::gameMasterNamespace));
        master = Client::Framework::Dao::MasterManager::Get<CharaMaster>();
        ASSERT_NE(master, nullptr);
        Client::Scenes::RegisterBattleTemplates();
        Client::Game::Controllers::State::RegisterCharaStates();

        Engine::GameObject* bg = Engine::GameObject::Create("BG");
        surface = bg->AddComponent<Engine::NavMeshSurface>();
        surface->tileSize = 15;
        // The controller is shared between tests, so each SetUp points it at the objects of the
        // current scene in place of those of the test before.
        stages = StageController::Instance();
        stages->bgRoot = bg->GetTransform();
        stages->navMeshSurface = surface;
        stages->stageStartPrefab = Engine::Templates::Find(Client::Scenes::kStageStartTemplate);
        stages->stagePrefab = Engine::Templates::Find(Client::Scenes::kStageTemplate);
        stages->stageEndPrefab = Engine::Templates::Find(Client::Scenes::kStageEndTemplate);
        stages->blockList = Client::Scenes::BattleBlockTemplates();

        Engine::GameObject* fieldObject = Engine::GameObject::Create("Field");
        auto* container = fieldObject->AddComponent<FieldContainer>();
        container->charaRoot = Engine::GameObject::Create("Charas")->GetTransform();
        container->charaWalkObjectPrefab = Engine::Templates::Find(Client::Scenes::kCharaWalkTemplate);
        auto* gauges = Engine::GameObject::Create("Gauges")->AddComponent<GaugeRootContainer>();
        gauges->gaugePrefab = Engine::Templates::Find(Client::Scenes::kGaugeTemplate);
        field = FieldController::Instance();
        // The container and the gauges have their roots and prefabs filled in before the field
        // receives them.
        field->Initialize(container, gauges);
        gaugeRoot = gauges;
    }
    // Uses the same key as CreateHeap above, so that the next test loads the table anew.
    void TearDown() override { Client::Framework::Dao::Heap::Instance()->data.erase("CharaMaster"); }

    // Looks up the record for a weapon and level. A missing one fails the test but still yields
    // record 1, because a function that returns a reference cannot stop with ASSERT and must
    // return something valid.
    const CharaModel& Ally(const std::string& weapon, int level) {
        const CharaModel* m = master->GetWeaponAndLevel(weapon, level);
        EXPECT_NE(m, nullptr) << weapon << " " << level;
        return m ? *m : *master->Get(1);
    }
    // Leaves the starting place to the field; the overload below sets it.
    CharaActor* NewAlly(const CharaModel& model, int stage) { return field->GetActor(field->CreateSelfActor(model, stage)); }
    CharaActor* NewAlly(const CharaModel& model, int stage, Engine::Vector3 at) {
        return field->GetActor(field->CreateSelfActor(model, stage, at));
    }
    CharaActor* NewEnemy(const CharaModel& model, int stage, Engine::Vector3 at) {
        return field->GetActor(field->CreateEnemyActor(model, stage, at));
    }
    // Only adds the driver, and only once; the frames themselves are run through h. Until this is
    // called, harness frames do not step the field through a driver.
    void Drive() {
        if (!driver) driver = Engine::GameObject::Create("Driver")->AddComponent<FieldDriver>();
    }
    // Enemies of a stage removed at once (given back at the next step).
    void ClearEnemies(int stage) {
        // The call after this is a whole field step, so tests clear a stage before they create the
        // ally whose updates they count.
        stages->_DeleteAllEnemy(stage);
        field->OnUpdate();
    }

    // Declared first, so it exists before SetUp creates any object and is destroyed after the
    // other members.
    Engine::Testing::Harness h;
    CharaMaster* master = nullptr;
    Engine::NavMeshSurface* surface = nullptr;
    StageController* stages = nullptr;
    FieldController* field = nullptr;
    GaugeRootContainer* gaugeRoot = nullptr;
    // Null until Drive() is called, so afterStep can be set only after that.
    FieldDriver* driver = nullptr;
};

}  // namespace BattleTest
