#pragma once
// A root canvas with an event system and the scenario templates registered,
// frames of 1/60 s, and helpers to step until something holds; the shipped
// script and item tables.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scripts/ScriptCommandMaster.h"
#include "Client/Framework/Scripts/ScriptVarMaster.h"
#include "Client/Game/Containers/Scripts/Parts/StoryTalkContainer.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "Client/Scenes/ScriptLayer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/ui_canvas.h"

namespace ScenarioTest {

// The packaged ScriptCommandMaster and ScriptVarMaster.
struct ShippedTables {
    std::unique_ptr<Client::Game::Model::Master::ScriptCommandMaster> commands;
    std::unique_ptr<Client::Game::Model::Master::ScriptVarMaster> vars;

    bool Load() {
        auto commandsJson = Engine::Resources::LoadJson("Texts/Master/ScriptCommandMaster");
        auto varsJson = Engine::Resources::LoadJson("Texts/Master/ScriptVarMaster");
        if (!commandsJson || !varsJson) return false;
        commands = std::make_unique<Client::Game::Model::Master::ScriptCommandMaster>(commandsJson->data);
        vars = std::make_unique<Client::Game::Model::Master::ScriptVarMaster>(varsJson->data);
        return true;
    }
};

// The packaged ItemMaster on the heap and the game's AddItem grant installed.
inline void InstallShippedItems() {
    if (auto items = Engine::Resources::LoadJson("Texts/Master/ItemMaster"))
        Client::Framework::Dao::Heap::Instance()->data["ItemMaster"] =
            std::make_unique<Client::Game::Model::Master::ItemMaster>(items->data);
    Client::Game::Controllers::Items::ScriptItems::Install();
}

// The talk dialog is open and its open animation has ended.
inline bool TalkShown(Client::Game::Containers::Scripts::Parts::StoryTalkContainer* talk) {
    if (!talk->IsActive()) return false;
    const auto state = talk->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo();
    return state.name == "Open" && state.normalizedTime >= 1;
}

class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Scenes::RegisterScriptLayerTemplates();
        canvas = Testing::BuildCanvas();
        h.Step();
    }
    void TearDown() override { Engine::World::Reset(); }

    // Steps until pred holds (at most `frames` frames); false if it never did.
    bool StepUntil(const std::function<bool()>& pred, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }

    static bool InState(Engine::Component* dialog, const char* state) {
        auto* animator = dialog->GetGameObject()->GetComponent<Engine::Animator>();
        return animator && animator->IsInState(state);
    }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::RectTransform* canvas = nullptr;
};

}  // namespace ScenarioTest
