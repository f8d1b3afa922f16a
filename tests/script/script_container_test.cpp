// The presentation containers: objects by key, their placement and moves,
// the scenario screen's backgrounds, arrow, touch object and text windows.
#include <gtest/gtest.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/MaskObserver.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/ui/image.h"
#include "tests/resources/resource_folder.h"
#include "tests/script/script_fixture.h"

namespace ScriptTest {

using Client::Framework::Core::ResourceManager;
using Row = ScriptEngine::Row;

// Builds a single row so that a test can call a container command directly, without the engine
// running a script.
Row RowOf(const RowFields& fields) {
    Row row;
    row.Initialize(Rows({fields})[0]);
    return row;
}

// Scenario scene with two object templates and one sprite sheet loaded beforehand, so that
// commands find them at once. "Scenario/Missing" is deliberately absent from both lists.
class Containers : public ScriptScene {
protected:
    void SetUp() override {
        ScriptScene::SetUp();
        for (const char* path : {"Scenario/Chara", "Scenario/Sign"}) {
            Engine::Templates::Register(path, [path](Engine::Transform* parent) {
                return Engine::GameObject::Create<Engine::RectTransform>(path, parent);
            });
        }
        ResourcesTest::WriteSheet(folder, "room", R"([{"name": "room", "x": 0, "y": 0, "w": 4, "h": 2}])");
        ResourceManager::Instance()->LoadPrefabs({"Scenario/Chara", "Scenario/Sign"});
        ResourceManager::Instance()->LoadSpriteSheets({"Sprites/room"});
        // The limit keeps a load that never completes from hanging the run; the tests that need
        // the resources would then fail.
        for (int i = 0; i < 5 && ResourceManager::Instance()->IsLoading(); ++i) h.Step();
    }
    // Loads the rows into a scenario scene: root, arrow, backgrounds and the
    // touch object, each shown until a command changes it.
    void Scene(const std::vector<RowFields>& rows) {
        Load(rows);
        auto* root = Engine::GameObject::Create<Engine::RectTransform>("Root");
        auto* arrow = Engine::GameObject::Create<Engine::RectTransform>("Arrow");
        bg = Engine::GameObject::Create<Engine::RectTransform>("Bg");
        sheet = Engine::GameObject::Create<Engine::RectTransform>("SheetBg")->AddComponent<Engine::Image>();
        touch = Engine::GameObject::Create<Engine::RectTransform>("Touch");
        mask = Engine::GameObject::Create<Engine::RectTransform>("Mask")->AddComponent<Client::Framework::Observerss::MaskObserver>();
        // The mask is the one object that starts hidden; the others start shown, so a later check
        // that they are hidden proves a command did it.
        mask->GetGameObject()->SetActive(false);
        container->objectRoot = root->GetTransform();
        container->arrowObject = arrow->GetTransform();
        container->bgObject = bg;
        container->sheetBg = sheet;
        container->touchableObject = touch;
        container->maskObserver = mask;
    }
    // Null when the key is not tracked. It uses find() because operator[] would add an entry and
    // spoil the checks that the dictionary is empty.
    Engine::GameObject* Tracked(const std::string& key) const {
        auto it = container->objectDict.find(key);
        return it == container->objectDict.end() ? nullptr : it->second.Get();
    }
    Engine::Transform* Arrow() const { return container->arrowObject.Get(); }

    ResourcesTest::ResourceFolder folder;
    Engine::GameObject* bg = nullptr;
    Engine::Image* sheet = nullptr;
    Engine::GameObject* touch = nullptr;
    Client::Framework::Observerss::MaskObserver* mask = nullptr;
};

TEST_F(Containers, SetObjectPlacesOnTheAnchorsScalesBySizeAndSinksByDepth) {
    Scene({{"Label", "S"}, {"End"}});
    // No script is running here, so the command gets an empty callback in place of the step to the
    // next row.
    container->CreateObject(RowOf({"CreateObject", "k", "Scenario/Chara"}), [] {});
    Engine::GameObject* go = Tracked("k");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetTransform()->Parent(), container->objectRoot.Get());
    struct Case {
        RowFields row;
        Engine::Vector3 scale;
        Engine::Vector3 position;
    } const cases[] = {
        {{"SetObject", "k", "", "0", "0", "0", "0.01"}, {1, 1, 1}, {0, 0, 0}},
        {{"SetObject", "k", "", "0", "0", "0", "-0.01"}, {-1, 1, 1}, {0, 0, 0}},
        {{"SetObject", "k", "", "10", "-20", "3", "0.02"}, {2, 2, 1}, {10, -20, -0.3f}},
    };
    // All cases act on the same object, so each must overwrite the whole result of the one before.
    // The last row reads x 10, y -20, depth 3, size 0.02: scale is size x 100 = 2 and z is depth x
    // -0.1 = -0.3. The negative size of the second case mirrors x only, and the third case must
    // undo that.
    for (const auto& c : cases) {
        container->SetObject(RowOf(c.row));
        const auto* t = go->GetTransformAs<Engine::RectTransform>();
        EXPECT_FLOAT_EQ(t->LocalScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(t->LocalScale().y, c.scale.y);
        EXPECT_FLOAT_EQ(t->LocalScale().z, c.scale.z);
        EXPECT_FLOAT_EQ(t->AnchoredPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(t->AnchoredPosition().y, c.position.y);
        EXPECT_FLOAT_EQ(t->LocalPosition().z, c.position.z);
    }
}

TEST_F(Containers, TheArrowSitsOneHeightBelowAnUpperSpotAndAboveTheOthers) {
    Scene({{"Label", "S"}, {"End"}});
    struct Case {
        const char* y;
        float arrowY;
        float scaleY;
    } const cases[] = {{"100", 50, -1}, {"-100", -50, 1}, {"0", 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        container->HideMaskBg();
        container->CreateMaskBg(RowOf({"CreateMaskBg", "", "", "30", c.y, "200", "50"}));
        EXPECT_TRUE(Arrow()->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(Arrow()->LocalPosition().x, 30);
        EXPECT_FLOAT_EQ(Arrow()->LocalPosition().y, c.arrowY);
        EXPECT_FLOAT_EQ(Arrow()->LocalScale().y, c.scaleY);
        EXPECT_TRUE(mask->GetGameObject()->ActiveSelf());
    }
    // The mask's clear rectangle is the row's (200 x 50 at (30, 0) here).
    EXPECT_FLOAT_EQ(mask->rect.width, 2.0f);
    // The clear rectangle grows as the spot shrinks: 200 x 2 and 50 x 8 both make 400. The values
    // come from the last case, since each call replaces the rectangle.
    EXPECT_FLOAT_EQ(mask->rect.height, 8.0f);
    // Half the width, 1.0, is taken from the middle 0.5, and then the shift for x = 30, which is
    // 0.5 x 30 / 320 = 0.046875. The result is -0.546875.
    EXPECT_FLOAT_EQ(mask->rect.x, 0.5f - 1.0f - 0.5f * (30.0f / 320.0f));
}

// Kept as the scripts may rely on it: the earlier object stays, untracked.
TEST_F(Containers, ARepeatedKeyLeavesTheEarlierObjectOnScreen) {
    // The dictionary holds one object per key, so the second CreateObject takes over "k" and
    // DeleteAllObject reaches only that one. The script closes with StayEnd because End would
    // clear the screen as well.
    Scene({{"Label", "S"}, {"CreateObject", "k", "Scenario/Chara"}, {"CreateObject", "k", "Scenario/Sign"},
           {"DeleteAllObject"}, {"StayEnd"}});
    Play("S");
    ASSERT_EQ(ended, 1);
    EXPECT_TRUE(container->objectDict.empty());
    const auto& children = container->objectRoot->GetGameObject()->Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->Name(), "Scenario/Chara");
    EXPECT_TRUE(children[0]->ActiveSelf());
    auto* pool = Client::Framework::Pools::ObjectPool::Instance();
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 1);   // the second, back in the pool
}

TEST_F(Containers, AnUnloadedTemplateCreatesNothingAndTheScriptGoesOn) {
    // CreateObject must report itself done even when it makes nothing, or the script would stop
    // there. SetObject then finds no "k", logs it and goes on to End.
    Scene({{"Label", "S"}, {"CreateObject", "k", "Scenario/Missing"}, {"SetObject", "k"}, {"End"}});
    Play("S");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(container->objectRoot->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("[ScriptEngine] SetObject(k)がありません"));
}

TEST_F(Containers, MovedWaitGoesOnInTheFrameTheMoveEnds) {
    // StayEnd leaves the objects in place, which is why "k" is still there to be moved when "Go"
    // is played after "Wait".
    Scene({{"Label", "Wait"}, {"CreateObject", "k", "Scenario/Chara"}, {"MoveObject", "k", "", "100", "50", "0.25", "MovedWait"}, {"StayEnd"},
           {"Label", "Go"}, {"MoveObject", "k", "", "0", "0", "0.25"}, {"StayEnd"},
           {"Label", "Missing"}, {"MoveObject", "nobody", "", "0", "0", "1", "MovedWait"}, {"StayEnd"}});
    Play("Wait");
    Engine::Transform* t = Tracked("k")->GetTransform();
    int frames = 0;
    while (ended == 0 && frames < 30) {
        h.Step();
        ++frames;
        const bool arrived = t->LocalPosition() == Engine::Vector3{100, 50, 0};
        // Checked in both directions in every frame: the script may end neither before the object
        // arrives nor a frame after it. 0.25 s gives 15 frames.
        EXPECT_EQ(arrived, ended == 1) << frames;
    }
    EXPECT_EQ(frames, 15);

    Play("Go");   // without MovedWait the move goes on by itself
    EXPECT_EQ(ended, 2);
    // The row asks to wait for a move that cannot start. It has to go on at once, since no move
    // would ever end the wait.
    Play("Missing");
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(log.Contains("[ScriptEngine] MoveObject(nobody)がありません"));
}

TEST_F(Containers, TouchableShowsTheBlockerForZeroAndEndHidesEverything) {
    // The touch object blocks input, so argument 0 shows it and 1 hides it. "Show" turns
    // everything on, including both kinds of background, so that the End of "All" has something to
    // hide in each check.
    Scene({{"Label", "On"}, {"Touchable", "0"}, {"StayEnd"},
           {"Label", "Off"}, {"Touchable", "1"}, {"StayEnd"},
           {"Label", "Show"}, {"CreateBg"}, {"CreateBg", "room", "Sprites/"}, {"CreateMaskBg", "", "", "0", "0", "100", "100"},
           {"CreateObject", "k", "Scenario/Chara"}, {"Touchable", "0"}, {"StayEnd"},
           {"Label", "All"}, {"End"}});
    Play("On");
    EXPECT_TRUE(touch->ActiveSelf());
    Play("Off");
    EXPECT_FALSE(touch->ActiveSelf());

    Play("Show");
    EXPECT_TRUE(bg->ActiveSelf());
    EXPECT_TRUE(sheet->GetGameObject()->ActiveSelf());
    ASSERT_NE(sheet->GetSprite(), nullptr);
    EXPECT_EQ(sheet->GetSprite()->name, "room");
    // Taken before End empties the dictionary, because Tracked() would return null afterwards and
    // the object's own state could not be read.
    Engine::GameObject* object = Tracked("k");
    ASSERT_NE(object, nullptr);

    Play("All");
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_FALSE(sheet->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Arrow()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(touch->ActiveSelf());
    EXPECT_FALSE(object->ActiveSelf());   // back in the pool
    EXPECT_TRUE(container->objectDict.empty());
}

TEST_F(Containers, OnlyTheScenarioWindowsTextGoesOnByItself) {
    Scene({{"Label", "Window"}, {"Text", "ScenarioWindow", "", "1", "2", "3", "", "こんにちは"}, {"StayEnd"},
           {"Label", "Other"}, {"Text", "Talk"}, {"StayEnd"}});
    Play("Window");
    EXPECT_EQ(ended, 1);
    Play("Other");
    // Three frames pass without any progress, so only the Finish() below can have moved the
    // script.
    h.Step(3);
    EXPECT_EQ(At(), "Text");
    engine->Finish();
    EXPECT_EQ(ended, 2);
}

TEST_F(Containers, KeysNoObjectBearsAreLoggedAndAnimationsWaitOnlyForPresentKeys) {
    // Every command in "Absent" names an unknown key. Even the Animation with MovedWait must not
    // wait, as nothing would ever complete it.
    Scene({{"Label", "Absent"}, {"DeleteObject", "x"}, {"SetSkin", "x"}, {"Animation", "x", "", "", "", "", "MovedWait"}, {"StayEnd"},
           {"Label", "Present"}, {"CreateObject", "k", "Scenario/Chara"}, {"Animation", "k", "", "", "", "", "Loop"},
           {"Animation", "k", "", "", "", "", "MovedWait"}, {"StayEnd"}});
    Play("Absent");
    EXPECT_EQ(ended, 1);
    for (const char* op : {"DeleteObject", "SetSkin", "Animation"})
        EXPECT_TRUE(log.Contains("[ScriptEngine] " + std::string(op) + "(x)がありません")) << op;
    Play("Present");
    // Counting from 0, "Present" is row 5, CreateObject 6 and the two animations 7 and 8. The
    // looping one goes on at once; the MovedWait one holds the script.
    EXPECT_EQ(engine->currentScriptID, 8);   // the second Animation waits
    EXPECT_EQ(ended, 1);
}

TEST_F(Containers, MessagesReachTargetsThatListThem) {
    int closes = 0;
    int pokes = 0;
    // The handlers capture local counters by reference, so they are valid only while this test
    // body runs. "Close" needs no Finish() for the script to go on, while "Poke" has to call it
    // because its row is in Wait mode.
    Target("Dialog", {"Close"})->On("Close", [&] { ++closes; });
    Target("Helper", {"Poke"})->On("Poke", [&] {
        ++pokes;
        engine->Finish();
    });
    Scene({{"Label", "S"}, {"CloseDialog", "Dialog"}, {"CustumExecute", "Wait", "Helper", "Poke"}, {"StayEnd"},
           {"Label", "Late"}, {"CustumExecute", "Wait", "Helper", "Unlisted"}, {"StayEnd"}});
    Play("S");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pokes, 1);
    EXPECT_EQ(ended, 1);
    Play("Late");   // refused, and the mode still waits for Finish()
    EXPECT_EQ(At(), "CustumExecute");
    // Log messages number rows from 1: this row has index 5 and is reported as [6].
    EXPECT_TRUE(log.Contains("[6] CustumExecute: refused the message [Unlisted] to [Helper]"));
}

}  // namespace ScriptTest
