#pragma once
// A scene with the script engine: fixture masters written as rows, a
// scenario container that also records what it was asked, and the counts of
// onEnded calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/Scripts/ScriptMessageTarget.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Game/Containers/Scripts/ScenarioSceneScriptEngineContainer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"

namespace ScriptTest {

using Client::Framework::Scripts::ScriptEngine;
using Client::Framework::Scripts::ScriptVar;
using Client::Game::Containers::Scripts::ScenarioSceneScriptEngineContainer;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;

// One row: the command and its arguments in order (text last, when given).
using RowFields = std::vector<std::string>;

// Rows with ids 1, 2, ... in the given order.
inline nlohmann::json Rows(const std::vector<RowFields>& rows) {
    static const char* const names[] = {"command", "arg1", "arg2", "arg3", "arg4", "arg5", "arg6", "text"};
    nlohmann::json list = nlohmann::json::array();
    int id = 0;
    for (const auto& fields : rows) {
        nlohmann::json row = {{"id", ++id}};
        for (std::size_t i = 0; i < fields.size() && i < std::size(names); ++i) row[names[i]] = fields[i];
        list.push_back(row);
    }
    return list;
}

// The scenario container, noting each operation and keeping the last `done`
// of the operations that never call it themselves.
class RecordingContainer : public ScenarioSceneScriptEngineContainer {
    ENGINE_COMPONENT(RecordingContainer, "ScriptTest.RecordingContainer")

public:
    std::vector<std::string> calls;
    Done heldDone;

    void Initialize() override {
        calls.push_back("Initialize");
        ScenarioSceneScriptEngineContainer::Initialize();
    }
    void TouchArea(const Row& row, Done done) override {
        calls.push_back("TouchArea");
        heldDone = std::move(done);
        ScenarioSceneScriptEngineContainer::TouchArea(row, nullptr);
    }
    void End() override {
        calls.push_back("End");
        ScenarioSceneScriptEngineContainer::End();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// Answers a message by running a function (registered under that name).
class Receiver : public Engine::Component {
    ENGINE_COMPONENT(Receiver, "ScriptTest.Receiver")

public:
    void On(const std::string& message, std::function<void()> run) {
        RegisterMessage(message, [run = std::move(run)](const std::string&) { run(); });
    }
};

class ScriptScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Framework::Scenes::SceneManager::Instance()->Initialize();
        h.Step();   // frame times are 1/60 s from here on
    }
    void TearDown() override { Client::Framework::Scripts::ScriptItemGrant::Install(nullptr); }

    // The engine of this scene, initialised with the rows and a new container.
    ScriptEngine* Load(const std::vector<RowFields>& rows, const char* vars = "[]") {
        commands = std::make_unique<ScriptCommandMaster>(Rows(rows));
        variables = std::make_unique<ScriptVarMaster>(nlohmann::json::parse(vars));
        container = NewContainer("Container");
        engine = ScriptEngine::Instance();
        engine->Initialize(container, commands.get(), variables.get());
        return engine;
    }
    RecordingContainer* NewContainer(const std::string& name) {
        return Engine::GameObject::Create<Engine::RectTransform>(name)->AddComponent<RecordingContainer>();
    }
    // Plays a label, counting its onEnded calls in `ended`.
    void Play(const std::string& label) {
        engine->Play(label, [this] { ++ended; });
    }
    // The command of the row the engine is at ("" when idle).
    std::string At() const {
        const int id = engine->currentScriptID;
        return id < 0 ? std::string() : engine->scripts[static_cast<std::size_t>(id)]->command;
    }
    // An active object that scripts may send these messages to.
    Receiver* Target(const std::string& name, std::vector<std::string> messages) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Client::Framework::Scripts::ScriptMessageTarget>()->messages = std::move(messages);
        return go->AddComponent<Receiver>();
    }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    std::unique_ptr<ScriptCommandMaster> commands;
    std::unique_ptr<ScriptVarMaster> variables;
    RecordingContainer* container = nullptr;
    ScriptEngine* engine = nullptr;
    int ended = 0;
};

}  // namespace ScriptTest
