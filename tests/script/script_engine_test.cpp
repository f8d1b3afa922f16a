// The interpreter on fixture masters: labels, waits, ends, continuations and
// long runs.
#include <gtest/gtest.h>

#include <climits>

#include "Client/Framework/Core/InputManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "engine/tween/transform_tweens.h"
#include "tests/resources/resource_folder.h"
#include "tests/script/script_fixture.h"

namespace ScriptTest {

using Client::Framework::Scenes::SceneManager;

using Interpreter = ScriptScene;

TEST_F(Interpreter, APlayedLabelRunsOnOverLabelRowsAndWaitsAsLongAsItsArgument) {
    Load({{"Label", "A"}, {"Label", "B"}, {"Wait", "1"}, {"End"},
          {"Label", "Zero"}, {"Wait", "0"}, {"End"},
          {"Label", "Half"}, {"Wait", "0.5"}, {"End"}});
    Play("A");
    // Row 2 is the Wait: playing "A" passes over the label row of "B" without stopping, and both
    // labels arrive at the same place.
    EXPECT_EQ(engine->currentScriptID, 2);
    Play("B");
    EXPECT_EQ(engine->currentScriptID, 2);

    Play("Zero");   // a wait no longer than the frame goes on in the same frame
    EXPECT_TRUE(engine->IsFinished());
    // Three labels have been played but only one end is counted: a script replaced in the middle
    // of its wait does not report an end.
    EXPECT_EQ(ended, 1);

    // The first step counts the frame Play runs in: the thirtieth frame time
    // reaches 0.5 s.
    Play("Half");
    h.Step(28);
    EXPECT_EQ(At(), "Wait");
    h.Step();
    EXPECT_TRUE(engine->IsFinished());
    EXPECT_EQ(ended, 2);
}

TEST_F(Interpreter, AClearedLabelIsNoLongerPlayable) {
    // ClearFlag raises the label's saved count, and from then on IsExistLabel() denies the label.
    // The running script still reaches its End.
    Load({{"Label", "L"}, {"ClearFlag", "L"}, {"End"}});
    ASSERT_TRUE(engine->IsExistLabel("L"));
    Play("L");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine->GetClearFlagCount("L"), 1);
    EXPECT_EQ(Client::Framework::Core::PlayerPrefsEx::GetInt("ScriptEngineReadedLabel_L", 0), 1);
    EXPECT_FALSE(engine->IsExistLabel("L"));

    Play("L");
    // Playing a cleared label is logged and starts nothing, so the end count stays at 1.
    EXPECT_TRUE(log.Contains("Label[L] is not found..."));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(engine->IsExistLabel("Unknown"));

    // The count stops at the end of the int range.
    Client::Framework::Core::PlayerPrefsEx::SetInt("ScriptEngineReadedLabel_L", INT_MAX, true);
    // Starts by row number, on the ClearFlag row just after the label, because a cleared label can
    // no longer be played by name. One more increment of INT_MAX would overflow, so the count must
    // stay where it is.
    engine->Play(engine->labels["L"] + 1);
    EXPECT_EQ(engine->GetClearFlagCount("L"), INT_MAX);
}

TEST_F(Interpreter, IsClearFlagOnAnUnclearedLabelEndsEverything) {
    Load({{"Label", "Gate"}, {"IsClearFlag", "Never"}, {"TextClose"},
          {"Label", "Pass"}, {"IsClearFlag", "Done"}, {"TextClose"}});
    auto* mover = Engine::GameObject::Create("Mover");
    // The tween runs for 5 s and no frame is stepped, so only the failed IsClearFlag can have
    // stopped it. Ending this way stops even tweens the script did not start.
    Engine::Tween unrelated = Engine::Tweens::LocalMove(mover->GetTransform(), {100, 0, 0}, 5.0f);
    Play("Gate");
    EXPECT_FALSE(unrelated.IsActive());
    EXPECT_EQ(container->Count("End"), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(engine->IsFinished());

    // Writes the saved count directly, in place of a script that cleared "Done". IsClearFlag then
    // lets the script through to TextClose, which waits.
    Client::Framework::Core::PlayerPrefsEx::SetInt("ScriptEngineReadedLabel_Done", 1, true);
    Play("Pass");
    EXPECT_EQ(At(), "TextClose");
    EXPECT_EQ(ended, 1);
}

TEST_F(Interpreter, RowsWithoutAHandlerWaitForFinish) {
    Load({{"Label", "T"}, {"TextClose"}, {"Wiat", "1"}, {"End"}});
    Play("T");
    h.Step(5);
    EXPECT_EQ(At(), "TextClose");
    engine->Finish();
    // "Wiat" is no known command. It is logged with its arguments and then holds the script until
    // Finish(), just as TextClose does.
    EXPECT_EQ(At(), "Wiat");
    // The number in the log counts from 1, so the row with index 2 appears as [3].
    EXPECT_TRUE(log.Contains("[3] command[Wiat] arg1[1] "));
    EXPECT_TRUE(log.Contains("command[Wiat]がありません"));
    h.Step(5);
    EXPECT_EQ(At(), "Wiat");
    engine->Finish();
    EXPECT_EQ(ended, 1);
    engine->Finish();   // idle: nothing
    EXPECT_EQ(ended, 1);
}

TEST_F(Interpreter, FadesGoOnAtOnceOrWhenTheFadeIsOver) {
    Load({{"Label", "In"}, {"FadeIn", "", "1"}, {"End"},
          {"Label", "Out"}, {"FadeOut", "0.25"}, {"End"}});
    auto* scenes = SceneManager::Instance();
    // FadeIn does not hold the script: End has already been reached while the fade is still
    // running. Its first argument is empty, and the fade lasts 30 frames.
    Play("In");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(scenes->IsFading());
    h.Step(29);
    EXPECT_TRUE(scenes->IsFading());
    h.Step();
    EXPECT_FALSE(scenes->IsFading());   // 0.5 s

    Play("Out");
    int frames = 0;
    while (scenes->IsFading() && frames < 60) {
        // FadeOut does hold the script. The end count must stay at 1 in every frame that still
        // fades and be 2 as soon as the fade is over, after 0.25 x 60 = 15 frames.
        EXPECT_EQ(ended, 1);
        h.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(ended, 2);
}

// The mouse stands in for the touch: its release frame still counts one
// touch, so the first frame without one is the frame after it.
TEST_F(Interpreter, TouchWaitGoesOnOneFrameAfterTheFirstFrameWithoutTheTouch) {
    Load({{"Label", "Touch"}, {"TouchWait"}, {"End"}});
    auto* input = Client::Framework::Core::InputManager::Instance();
    Play("Touch");
    // Having no touch at all is not enough to go on; the row first needs a touch and then its
    // release.
    h.Step(3);
    EXPECT_EQ(ended, 0);
    h.Tap({320, 568});   // down in one frame, up in the next
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_EQ(ended, 0);
    h.Step();
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(ended, 0);
    h.Step();
    EXPECT_EQ(ended, 1);
}

TEST_F(Interpreter, ASecondInitializeOnlySwitchesTheContainer) {
    Load({{"Label", "A"}, {"Touchable", "0"}, {"End"}});
    EXPECT_EQ(container->Count("Initialize"), 1);
    RecordingContainer* second = NewContainer("Second");
    ScriptCommandMaster other(Rows({{"Label", "Other"}, {"End"}}));
    // Neither the rows of the second master nor an Initialize call on the second container follow
    // from this. The engine keeps its first rows and only sends later commands, such as End, to
    // the new container.
    engine->Initialize(second, &other, variables.get());
    EXPECT_EQ(engine->scriptContainer.Get(), second);
    EXPECT_EQ(second->Count("Initialize"), 0);
    EXPECT_TRUE(engine->IsExistLabel("A"));
    EXPECT_FALSE(engine->IsExistLabel("Other"));
    Play("A");
    EXPECT_EQ(second->Count("End"), 1);
    EXPECT_EQ(container->Count("End"), 0);
}

TEST_F(Interpreter, PreloadShowsTheOverlayAndLoadSoundRegistersWhenTheLoadsAreDone) {
    ResourcesTest::ResourceFolder folder;
    int made = 0;
    for (const char* path : {"Scenario/Chara", "Scenario/Sign", "Scenario/Late"}) {
        Engine::Templates::Register(path, [&made, path](Engine::Transform* parent) {
            ++made;
            return Engine::GameObject::Create(path, parent);
        });
    }
    // A silent WAV of 10 ms.
    std::string wav = std::string("RIFF") + std::string("\x2e\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0\x01\0\x01\0\xe8\x03\0\0\xe8\x03\0\0\x01\0\x08\0", 20) +
                      "data" + std::string("\x0a\0\0\0", 4) + std::string(10, '\x80');
    folder.Write("Sounds/SE/click.wav", wav);
    Load({{"Label", "Pre"}, {"ResourcePreLoad"}, {"CreateObject", "a", "Scenario/Chara"},
          {"CreateObject", "b", "Scenario/Sign"}, {"End"},
          {"Label", "Sound"}, {"LoadSound", "SE", "click"}, {"LoadSound", "Voice", "click"}, {"End"},
          {"Label", "Left"}, {"ResourcePreLoad"}, {"CreateObject", "c", "Scenario/Late"}, {"End"},
          {"Label", "Idle"}, {"TextClose"}});
    auto* resources = Client::Framework::Core::ResourceManager::Instance();
    auto* overlay = Client::Framework::Observerss::UI::LoadingContainer::Instance();
    // The overlay gets a cover object of its own here, hidden at first, so that its becoming
    // active can only come from the preload.
    overlay->rootImage = Engine::GameObject::Create("Cover");
    overlay->rootImage->SetActive(false);
    Play("Pre");
    EXPECT_EQ(At(), "ResourcePreLoad");
    // The preload covers the templates that later rows create. The script stays on its row until
    // they are loaded, and the overlay's count of 1 stands for that one preload.
    EXPECT_TRUE(resources->IsLoading());
    EXPECT_EQ(overlay->count, 1);
    EXPECT_TRUE(overlay->rootImage->ActiveSelf());
    for (int i = 0; i < 5 && !engine->IsFinished(); ++i) h.Step();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(overlay->count, 0);
    EXPECT_FALSE(overlay->rootImage->ActiveSelf());
    EXPECT_TRUE(resources->IsGet("Scenario/Chara"));
    EXPECT_TRUE(resources->IsGet("Scenario/Sign"));

    auto* sound = Client::Framework::Sounds::SoundManager::Instance();
    Play("Sound");
    for (int i = 0; i < 5 && !engine->IsFinished(); ++i) h.Step();
    // The "Voice" row names an unknown bank. It is logged and passed over, so the script still
    // reaches its End.
    EXPECT_EQ(ended, 2);
    // Asserted before the lookup below, since operator[] on a map would add an empty entry for an
    // absent key.
    ASSERT_TRUE(sound->SEClip.contains("click"));
    EXPECT_NE(sound->SEClip["click"], nullptr);
    EXPECT_FALSE(sound->BGM.contains("click"));
    EXPECT_TRUE(log.Contains("the bank [Voice] is not BGM or SE"));

    // A preload the script leaves still takes its overlay down.
    Play("Left");
    EXPECT_EQ(overlay->count, 1);
    // Leaves the preload row while its load is still running. When the load completes it must
    // lower the overlay's count, but it must not move the new script off TextClose.
    Play("Idle");
    h.Step(5);
    EXPECT_EQ(overlay->count, 0);
    EXPECT_FALSE(overlay->rootImage->ActiveSelf());
    EXPECT_EQ(At(), "TextClose");
}

TEST_F(Interpreter, RunningPastTheLastRowEndsThereWithAnError) {
    struct Case {
        const char* what;
        std::vector<RowFields> rows;
        bool finish;   // the last row waits for Finish()
    };
    const Case cases[] = {
        {"label last", {{"Label", "X"}}, false},
        {"immediate row last", {{"Label", "X"}, {"HideBg"}}, false},
        {"Finish() at the last row", {{"Label", "X"}, {"TextClose"}}, true},
        {"preload without End", {{"Label", "X"}, {"ResourcePreLoad"}, {"HideBg"}}, false},
    };
    // Sets the engine up once. A second Initialize would keep the old rows, so each case swaps in
    // its own through SetScriptCommandMaster().
    Load({{"Label", "Start"}, {"End"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptCommandMaster master(Rows(c.rows));
        engine->SetScriptCommandMaster(master);
        log.Clear();
        // The end count and the log carry over between cases, so both are reset; otherwise an
        // earlier case could satisfy the checks of a later one.
        ended = 0;
        Play("X");
        // TextClose waits, so this case runs past the last row only when Finish() is called; the
        // other cases do so within Play().
        if (c.finish) engine->Finish();
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(engine->IsFinished());
        EXPECT_TRUE(log.Contains("ran past the last row"));
    }
}

TEST_F(Interpreter, ARowGoesOnOnceAndOnlyWhileItIsCurrent) {
    auto* receiver = Target("Receiver", {"Finish", "PlayOther"});
    receiver->On("Finish", [this] { engine->Finish(); });
    receiver->On("PlayOther", [this] { Play("Other"); });
    Load({{"Label", "A"}, {"Wait", "0.1"}, {"End"},
          {"Label", "B"}, {"TouchArea"}, {"HideBg"}, {"TextClose"},
          {"Label", "Imidiate"}, {"CustumExecute", "Imidiate", "Receiver", "Finish"}, {"Text", "Other"}, {"End"},
          {"Label", "Exec"}, {"ExecFunction", "Receiver", "PlayOther"}, {"End"},
          {"Label", "Other"}, {"Text", "Other"}, {"HideBg"}, {"End"}});

    // An abandoned wait does not move the script that replaced it.
    Play("A");
    h.Step();
    Play("B");
    // Ten frames are more than the 6 that the abandoned 0.1 s wait needed, so a wait still alive
    // would have moved the script by now.
    h.Step(10);
    EXPECT_EQ(At(), "TouchArea");
    EXPECT_EQ(ended, 0);

    // A late done of a row the script has left does nothing; the current
    // row's done goes on once.
    auto late = container->heldDone;
    // Goes from TouchArea through HideBg, which does not wait, to TextClose. The callback saved
    // above now belongs to a row the script has left.
    engine->Finish();
    EXPECT_EQ(At(), "TextClose");
    late();
    EXPECT_EQ(At(), "TextClose");

    // The receiver's Finish() goes on from the CustumExecute row, and the
    // container's done after it does nothing more: Text waits.
    Play("Imidiate");
    // Two signals reach the CustumExecute row, the receiver's Finish() and the container's done.
    // If both counted, the second would pass Text and reach End, and the end count would be 1.
    EXPECT_EQ(At(), "Text");
    EXPECT_EQ(ended, 0);

    // A label played from a message handler starts at its own first row.
    Play("Exec");
    EXPECT_EQ(At(), "Text");
    // Row 15 is the Text just after the label "Other". If the completion of ExecFunction also
    // advanced the new script, it would run over HideBg to End.
    EXPECT_EQ(engine->currentScriptID, 15);
}

TEST_F(Interpreter, LongRunsOfImmediateRowsUseNoStackAndYieldAfterTenThousand) {
    std::vector<RowFields> rows = {{"Label", "Long"}};
    rows.insert(rows.end(), 100000, RowFields{"HideText"});
    rows.push_back({"End"});
    Load(rows);
    Play("Long");
    EXPECT_EQ(ended, 0);
    // Rows 0 to 9999 have run, so the next one has index 10000. Moving on by nested calls would go
    // thousands of levels deep here, hence the loop and the limit.
    EXPECT_EQ(engine->currentScriptID, ScriptEngine::MaxRowsPerFrame);
    int frames = 0;
    while (ended == 0 && frames < 20) {
        h.Step();
        ++frames;
    }
    // The script has 100002 rows. Play() runs 10000 of them, nine frames bring it to 100000, and
    // the tenth runs the last HideText and End.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains("rows ran in this frame"));
}

TEST_F(Interpreter, ALabelReplayingItselfFromOnEndedLetsEveryFrameEnd) {
    Load({{"Label", "Loop"}, {"HideText"}, {"End"}});
    int plays = 0;
    bool replay = true;
    // The callback captures itself by reference so that it can pass itself on, and therefore has
    // to outlive every play it starts.
    std::function<void()> again = [&] {
        ++plays;
        if (replay) engine->Play("Loop", again);
    };
    engine->Play("Loop", again);
    const int firstFrame = plays;
    // Each round uses two of the frame's rows, so a limit of 10000 gives 5000 rounds. Without the
    // limit also counting across plays, this first call would never return.
    EXPECT_EQ(firstFrame, ScriptEngine::MaxRowsPerFrame / 2);
    h.Step(3);
    // Three more frames at the same rate bring the total to four times the first. The limit
    // applies afresh in each frame, and the loop resumes by itself.
    EXPECT_EQ(plays, 4 * firstFrame);
    // The round still in progress now ends without starting another, which lets the engine become
    // idle.
    replay = false;
    h.Step();
    EXPECT_TRUE(engine->IsFinished());
}

}  // namespace ScriptTest
