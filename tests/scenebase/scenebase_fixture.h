/*
 * Gives the scene tests a controlled process to boot in. SetUp picks the store and data folder and
 * then calls NewProcess, which rebuilds the global state that a launch would build. Tests then
 * load a scene through the harness and advance it with StepUntil, reading and writing saved values
 * through Int and SetInt. Scenes that a test registers itself must be added after NewProcess,
 * which clears the registry.
 */
#pragma once
// A fresh profile (memory save store, empty data folder) with the packaged
// masters, the game's tables and scenes registered, and a new process as far
// as the start-up knows. NewProcess keeps the save store.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace SceneBaseTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::GameConfig;
using Client::Game::Scene::SceneBase;

class SceneBaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        NewProcess();
    }
    // The engine and the singletons outlive the fixture object, so what SetUp changed is undone
    // here for the next test. The data path is reset before the temporary folder member is
    // destroyed.
    void TearDown() override {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Application::SetPersistentDataPath({});
    }

    // Every object, the start-up sequence, the tables and the scenes anew.
    void NewProcess() {
        // The world goes first, so that the old scene's objects are gone before the start-up state
        // and tables are cleared. Tables and scenes are emptied before they are registered again,
        // which keeps entries of the earlier process from lingering.
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        SceneBase::ResetInitalizedForTests();
        auto* heap = Client::Framework::Dao::Heap::Instance();
        heap->AllClear();
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
        Engine::Time::SetTargetFrameRate(-1);
    }

    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step. The default of 300 frames is five seconds at 60 frames a second.
    bool StepUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            h.Step();
        }
        return done();
    }

    // A missing key reads as -1, which the tests use to tell "never written" from a stored 0.
    static int Int(GameConfig::SaveKey key) { return PlayerPrefsEx::GetInt(std::string(GameConfig::Key(key)), -1); }
    static int Int(const std::string& key) { return PlayerPrefsEx::GetInt(key, -1); }
    static void SetInt(GameConfig::SaveKey key, int value) { PlayerPrefsEx::SetInt(std::string(GameConfig::Key(key)), value, true); }
    static void SetInt(const std::string& key, int value) { PlayerPrefsEx::SetInt(key, value, true); }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace SceneBaseTest
