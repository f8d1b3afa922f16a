// Script tables: the input as a ScriptCommandMaster text, checked by the
// script checker, each argument substituted and read as a number, and every
// label played for a few frames, with Finish() pushing rows that wait, on
// the tutorial container with its talk dialog, scenario window and touch
// zone (the parts that load no sheet).
#include <cmath>

#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptNumber.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Scenes/ScriptLayer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Client::Framework::Scripts;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;

Engine::Testing::Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    static Engine::Testing::Harness h;   // lives for the whole run
    harness = &h;
    Client::Scenes::RegisterScriptLayerTemplates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json list = Engine::Json::Parse(FuzzSupport::Text(data, size));
    if (list.is_discarded()) return 0;
    Engine::World::Reset();
    Engine::Prefs::UseMemory();
    Client::Framework::Scenes::SceneManager::Instance()->Initialize();
    ScriptCommandMaster commands(list);
    ScriptVarMaster vars(nlohmann::json::parse(R"([
        {"id": 1, "key": "n", "type": "Int", "value": "3"},
        {"id": 2, "key": "s", "type": "String", "value": "$n$"},
        {"id": 3, "key": "f", "type": "Float", "value": "0.25"}
    ])"));
    using namespace Client::Game::Containers::Scripts;
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* container = canvas->AddComponent<TutorialScriptEngineContainer>();
    Engine::Transform* layer = canvas->GetTransform();
    container->objectRoot = layer;
    container->talkContainer = Client::Scenes::InstantiateTemplate<Parts::StoryTalkContainer>(Client::Scenes::kTalkWindowTemplate, layer);
    container->scenarioContainer =
        Client::Scenes::InstantiateTemplate<Client::Game::Containers::UI::ScenarioContainer>(Client::Scenes::kScenarioWindowTemplate, layer);
    container->touchArea = Client::Scenes::InstantiateTemplate<ScriptTouchArea>(Client::Scenes::kTouchAreaTemplate, layer);
    (void)ScriptLint::Check(commands, container, nullptr);

    ScriptEngine* engine = ScriptEngine::Instance();
    engine->Initialize(container, &commands, &vars);
    ScriptVar* variables = ScriptVar::Instance();
    for (const auto* row : commands.Rows()) {
        for (int n = 1; n <= 6; ++n) {
            if (variables->ReplaceString(row->Arg(n)).size() > ScriptVar::MaxTextBytes) FuzzSupport::Broken("a text passed the cap");
            (void)variables->IntParse(row->Arg(n));
            if (!std::isfinite(variables->FloatParse(row->Arg(n)))) FuzzSupport::Broken("a number that is not finite");
        }
    }
    for (const std::string& label : engine->GetAllLabelList()) {
        engine->Play(label, [] {});
        for (int frame = 0; frame < 3 && !engine->IsFinished(); ++frame) {
            engine->Finish();
            harness->Step();
        }
        engine->End();
    }
    // Nothing of the input outlives it: a sound source left at exit would
    // close its voice after the audio backend is gone.
    Engine::World::Reset();
    return 0;
}
