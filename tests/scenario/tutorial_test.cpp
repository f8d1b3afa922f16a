// The shipped tutorial scripts played as a player plays them: in a host
// scene with a stand-in stage map under the script layer, only by taps at
// screen positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Scenes/StageSelectLayout.h"
#include "tests/scenario/scenario_fixture.h"

namespace ScenarioTest {

using Client::Framework::Scripts::ScriptEngine;
using Client::Game::Containers::Scripts::TutorialScriptEngineContainer;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;
namespace Layout = Client::Scenes::StageSelectLayout;

class Tutorial : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        ASSERT_TRUE(tables.Load());
        Client::ItemInventory::ResetInstanceForTests();
        BuildScene();
    }
    void TearDown() override {
        Client::Framework::Scripts::ScriptItemGrant::Install(nullptr);
        ScenarioFixture::TearDown();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Client::ItemInventory::ResetInstanceForTests();
    }

    // The stand-in map (frame 1 and the collection button as buttons that
    // count taps), the script layer above it, the engine on its container.
    void BuildScene() {
        if (!canvas) canvas = Testing::BuildCanvas();
        InstallShippedItems();
        frameTaps = collectionTaps = 0;
        MapButton("Frame1", Layout::FrameRect(0), frameTaps);
        MapButton("Collection", Layout::kCollectionButton, collectionTaps);
        container = Client::Scenes::AddScriptLayer(canvas);
        engine = ScriptEngine::Instance();
        engine->Initialize(container, tables.commands.get(), tables.vars.get());
    }
    void MapButton(const char* name, const Engine::Rect& rect, int& taps) {
        Engine::RectTransform* r = Client::Scenes::Pinned(name, canvas, {0.5f, 0.5f}, rect.size(), rect.center());
        auto* button = r->GetGameObject()->AddComponent<Engine::Button>();
        button->SetTargetGraphic(r->GetGameObject()->AddComponent<Engine::Image>());
        button->onClick.AddListener(button, [&taps] { ++taps; });
    }
    void Play(const std::string& label) {
        engine->Play(label, [this] { ++ended; });
    }

    Client::Game::Containers::Scripts::Parts::StoryTalkContainer* Talk() const { return container->talkContainer.Get(); }
    bool TalkShown() const { return ScenarioTest::TalkShown(Talk()); }
    // Waits for the talk dialog, reads it, taps it away (gone, or the next
    // text shown in it).
    std::string TapThroughTalk() {
        EXPECT_TRUE(StepUntil([this] { return TalkShown(); })) << "no talk";
        const std::string said = Talk()->text->GetText();
        h.Tap(Layout::ToScreen(Engine::Vector2{0, 0}));
        EXPECT_TRUE(StepUntil([&] { return !Talk()->IsActive() || Talk()->text->GetText() != said; })) << said;
        return said;
    }
    bool ZoneOpen() const { return container->touchArea->IsOpen(); }
    bool BlockerShown() const { return container->touchableObject->ActiveSelf(); }
    static Engine::Vector2 Middle(const Engine::Rect& r) { return Layout::ToScreen(r.center()); }

    ShippedTables tables;
    TutorialScriptEngineContainer* container = nullptr;
    ScriptEngine* engine = nullptr;
    int ended = 0, frameTaps = 0, collectionTaps = 0;
};

TEST_F(Tutorial, OpeningGoesThroughThreeTalksAndTheSpotlitFrame) {
    ASSERT_TRUE(engine->IsExistLabel("Opening"));
    Play("Opening");
    ASSERT_TRUE(StepUntil([this] { return BlockerShown(); }));
    // While the script runs, taps do not reach the map.
    h.Tap(Middle(Layout::FrameRect(0)));
    EXPECT_EQ(frameTaps, 0);

    const std::string first = TapThroughTalk();
    EXPECT_NE(first.find("きみ"), std::string::npos) << first;
    EXPECT_EQ(first.find('$'), std::string::npos) << first;
    ASSERT_NE(container->objectDict.find("guide"), container->objectDict.end());
    EXPECT_TRUE(container->objectDict["guide"]->GetComponent<Client::Game::Containers::Scripts::ScriptCharaContainer>()->play);
    const std::string second = TapThroughTalk();
    const std::string third = TapThroughTalk();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);

    ASSERT_TRUE(StepUntil([this] { return ZoneOpen(); }));
    EXPECT_TRUE(container->maskObserver->GetGameObject()->ActiveSelf());
    // The zone lies on frame 1: a tap on the second frame does nothing.
    h.Tap(Middle(Layout::FrameRect(1)));
    h.Step(10);
    EXPECT_TRUE(ZoneOpen());
    EXPECT_EQ(ended, 0);
    h.Tap(Middle(Layout::FrameRect(0)));
    ASSERT_TRUE(StepUntil([this] { return ended > 0; }));
    h.Step(10);

    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine->GetClearFlagCount("Opening"), 1);
    EXPECT_TRUE(container->objectDict.empty());
    EXPECT_EQ(container->objectRoot->ChildCount(), 0);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(container->maskObserver->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(container->sheetBg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Talk()->IsActive());
    EXPECT_EQ(frameTaps, 0);
    // The map takes taps again.
    h.Tap(Middle(Layout::FrameRect(0)));
    EXPECT_EQ(frameTaps, 1);

    log.Clear();
    Play("Opening");
    EXPECT_TRUE(log.Contains("Label[Opening] is not found..."));
    h.Step(30);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(ended, 1);
}

TEST_F(Tutorial, CollectionGiftArrivesOnceEvenAfterAQuitDuringTheTalk) {
    auto gifts = [] { return Client::ItemInventory::Instance()->GetItemInventryList(); };

    Play("StageSelectSceneStage20");
    ASSERT_TRUE(StepUntil([this] { return TalkShown(); }));
    // The player quits while the talk shows: a new process starts the scene.
    Engine::World::Reset();
    Client::ItemInventory::ResetInstanceForTests();
    canvas = nullptr;
    BuildScene();
    EXPECT_TRUE(gifts().empty());
    ASSERT_TRUE(engine->IsExistLabel("StageSelectSceneStage20"));

    Play("StageSelectSceneStage20");
    TapThroughTalk();
    ASSERT_TRUE(StepUntil([this] { return ZoneOpen(); }));
    h.Tap(Middle(Layout::kCollectionButton));
    ASSERT_TRUE(StepUntil([this] { return ended > 0; }));
    h.Step(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(collectionTaps, 0) << "the zone took the tap";
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(engine->GetClearFlagCount("StageSelectSceneStage20"), 1);
    ASSERT_EQ(gifts().size(), 1u);
    EXPECT_EQ(gifts()[0].itemId, 20);

    // Saved at once: the next process sees the same one gift.
    Client::ItemInventory::ResetInstanceForTests();
    EXPECT_EQ(gifts().size(), 1u);
    Play("StageSelectSceneStage20");
    h.Step(30);
    EXPECT_EQ(gifts().size(), 1u);
}

}  // namespace ScenarioTest
