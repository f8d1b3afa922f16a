// The tutorial container's hooks, each calling `done` once, on the script
// layer of the scene data (AddScriptLayer), with small script tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/script/script_fixture.h"

namespace ScenarioTest {

using Client::Framework::Scripts::ScriptEngine;
using Client::Game::Containers::Scripts::ScriptCharaContainer;
using Client::Game::Containers::Scripts::TutorialScriptEngineContainer;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;

// Each test calls Load to build the tables and container and hand them to the shared ScriptEngine,
// then Play to start a script at a label, and steps the engine to see which row it waits on.
class Container : public ScenarioFixture {
protected:
    // Each row is the command, then its arguments in order; a Text row has its text in the eighth
    // field. Without the layer the container is bare, with no talk dialog, scenario window or
    // touch zone.
    void Load(const std::vector<ScriptTest::RowFields>& rows, bool withLayer = true) {
        commands = std::make_unique<ScriptCommandMaster>(ScriptTest::Rows(rows));
        // The value holds format marks on purpose, to show that replaced text is not formatted
        // once more.
        vars = std::make_unique<ScriptVarMaster>(
            nlohmann::json::parse(R"([{"id": 1, "key": "Who", "type": "String", "value": "{0}%s"}])"));
        container = withLayer ? Client::Scenes::AddScriptLayer(canvas)
                              : Engine::GameObject::Create<Engine::RectTransform>("Bare")
                                    ->AddComponent<TutorialScriptEngineContainer>();
        engine = ScriptEngine::Instance();
        // The engine gets plain pointers to the tables, so the fixture keeps them alive while
        // scripts run.
        engine->Initialize(container, commands.get(), vars.get());
    }
    void Play(const std::string& label) {
        engine->Play(label, [this] { ++ended; });
    }
    // The command of the row the engine is on, or empty when the id is negative and so names no
    // row.
    std::string At() const {
        const int id = engine->currentScriptID;
        return id < 0 ? std::string() : engine->scripts[static_cast<std::size_t>(id)]->command;
    }
    Client::Game::Containers::Scripts::Parts::StoryTalkContainer* Talk() const { return container->talkContainer.Get(); }

    std::unique_ptr<ScriptCommandMaster> commands;
    std::unique_ptr<ScriptVarMaster> vars;
    TutorialScriptEngineContainer* container = nullptr;
    ScriptEngine* engine = nullptr;
    // Counts the ends of scripts started through Play above; those started with a null callback
    // are not counted.
    int ended = 0;
};

TEST_F(Container, TextGoesToItsWindowAndOnWhenDone) {
    Load({{"Label", "A"},
          {"Text", "TalkWindow", "", "", "", "", "", "やあ $Who$"},
          {"Text", "ScenarioWindow", "", "", "", "", "", "まど"},
          {"Text", "Elsewhere", "", "", "", "", "", "どこか"},
          {"HideText"},
          {"End"}});
    Play("A");
    h.Step();
    ASSERT_TRUE(Talk()->IsActive());
    // The variable is replaced; the text is shown as it stands.
    EXPECT_EQ(Talk()->text->GetText(), "やあ {0}%s");
    // The row stays current until the text has been tapped away.
    EXPECT_EQ(At(), "Text");
    h.Step(30);
    h.Tap({320, 568});
    // All three rows are Text, so the window name tells which one is current.
    EXPECT_EQ(engine->scripts[static_cast<std::size_t>(engine->currentScriptID)]->arg1, "TalkWindow")
        << "waits for the close animation";
    ASSERT_TRUE(StepUntil([this] { return !Talk()->IsActive(); }));

    // The scenario window goes on at once, to the window that waits.
    h.Step();
    auto* window = container->scenarioContainer.Get();
    EXPECT_TRUE(window->root->ActiveSelf());
    EXPECT_EQ(window->comment->GetText(), "まど");
    // The scenario row is already done. "Elsewhere" is no window the container serves, so this row
    // stays until someone calls Finish.
    EXPECT_EQ(engine->scripts[static_cast<std::size_t>(engine->currentScriptID)]->arg1, "Elsewhere");
    h.Step(60);
    EXPECT_EQ(engine->scripts[static_cast<std::size_t>(engine->currentScriptID)]->arg1, "Elsewhere");
    // Ends the waiting row from outside; HideText and End then follow, which hides the window and
    // raises the count to 1.
    engine->Finish();
    h.Step();
    EXPECT_FALSE(window->root->ActiveSelf()) << "HideText";
    EXPECT_EQ(ended, 1);
}

TEST_F(Container, ScriptsCloseTheTalkAndTheZoneByMessageAndByEnd) {
    Load({{"Label", "Talk"},
          {"Text", "TalkWindow", "", "", "", "", "", "とじる"},
          {"End"},
          {"Label", "Zone"},
          {"TouchArea", "", "", "0", "0", "100", "100"},
          {"End"},
          {"Label", "StopTalk"},
          {"CloseDialog", "TalkWindow"},
          {"End"},
          {"Label", "StopZone"},
          {"CloseDialog", "TouchArea"},
          {"End"}});
    // The talk dialog and the zone list "Close" for scripts.
    Play("Talk");
    h.Step(30);
    // Starting a script replaces the one that is running, here while its talk row still waits. The
    // null callback keeps this script out of the count.
    engine->Play("StopTalk", nullptr);
    ASSERT_TRUE(StepUntil([this] { return !Talk()->IsActive(); }));
    EXPECT_FALSE(log.Contains("refused the message"));
    // The abandoned talk row's done does not move the new script.
    EXPECT_EQ(ended, 0);

    Play("Zone");
    h.Step();
    ASSERT_TRUE(container->touchArea->IsOpen());
    engine->Play("StopZone", nullptr);
    h.Step();
    EXPECT_FALSE(container->touchArea->IsOpen());
    EXPECT_FALSE(log.Contains("refused the message"));

    // End takes the zone and the open dialog away at once.
    Play("Zone");
    h.Step();
    ASSERT_TRUE(container->touchArea->IsOpen());
    engine->End();
    // Checked without a step in between: End hides the zone itself and does not wait for a closing
    // animation.
    EXPECT_FALSE(container->touchArea->GetGameObject()->ActiveSelf());
    Play("Talk");
    h.Step(5);
    engine->End();
    EXPECT_FALSE(Talk()->IsActive());
    // A tap and 30 more steps must not bring back the dialog that End took away.
    h.Tap({320, 568});
    h.Step(30);
    EXPECT_FALSE(Talk()->IsActive());
}

TEST_F(Container, AnimationPlaysTheFlipBookAndGoesOnAtOnce) {
    // An object with nothing but a RectTransform, so the Animation row finds no flip-book on it.
    Engine::Templates::Register("Test/Still", [](Engine::Transform* parent) {
        return Engine::GameObject::Create<Engine::RectTransform>("Still", parent);
    });
    Load({{"Label", "A"},
          {"ResourcePreLoad"},
          {"CreateObject", "guide", Client::Scenes::kGuideTemplate},
          {"CreateObject", "still", "Test/Still"},
          {"Animation", "guide", "", "", "", "", "MovedWait"},
          {"Animation", "still"},
          {"Wait", "1"},
          {"AnimationStop", "guide"},
          {"StayEnd"}});
    Play("A");
    // Both Animation rows must let the script pass for it to get here: the guide asks to be waited
    // for but has no end, and the other has nothing to play. Each leaves a log line.
    ASSERT_TRUE(StepUntil([this] { return At() == "Wait"; }));
    EXPECT_TRUE(log.Contains("never ends"));
    EXPECT_TRUE(log.Contains("[still] has no flip-book"));
    auto* chara = container->objectDict["guide"]->GetComponent<ScriptCharaContainer>();
    ASSERT_NE(chara, nullptr);
    EXPECT_TRUE(chara->play);
    // Wait 1 has to be over within 90 steps.
    ASSERT_TRUE(StepUntil([this] { return At() != "Wait"; }, 90));
    h.Step();
    EXPECT_FALSE(chara->play);
    // Stopping goes back to the first picture instead of keeping the one last shown.
    EXPECT_EQ(chara->image->GetSprite(), chara->animationList[0]);
}

TEST_F(Container, PartsTheSceneLacksAreLoggedAndTheScriptGoesOn) {
    Load({{"Label", "A"},
          {"Text", "TalkWindow", "", "", "", "", "", "だれも"},
          {"TouchArea", "", "", "0", "0", "10", "10"},
          {"Text", "ScenarioWindow", "", "", "", "", "", "いない"},
          {"HideText"},
          {"End"}},
         false);
    Play("A");
    h.Step(5);
    // Each hook without its part must still call done. If one did not, the script would stay on
    // that row and the count would be 0, as nothing is tapped here.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains("no talk dialog"));
    EXPECT_TRUE(log.Contains("no touch zone"));
    EXPECT_TRUE(log.Contains("no scenario window"));
}

}  // namespace ScenarioTest
