// The map's tutorials played as a player plays them, from a fresh profile,
// only by taps at screen positions: the opening on the first visit, the
// collection tutorial at stage 20.
#include "tests/stageselect/stageselect_fixture.h"

namespace StageSelectTest {
namespace {

class MapTutorial : public StageSelectFixture {
protected:
    // Taps through the opening's three talks and the spotlit frame 1.
    void PlayOpening() {
        ASSERT_EQ(PlayingLabel(), "Opening");
        for (int talk = 0; talk < 3; ++talk) TapThroughTalk();
        ASSERT_TRUE(StepUntil([] { return SpotOpen(); }, 240));
        Tap(Frame(1));
        ASSERT_TRUE(StepUntil([] { return !ScriptRunning(); }, 240));
        h.Step(5);
    }
    static int Gifts() { return static_cast<int>(Client::ItemInventory::Instance()->GetItemInventryList().size()); }
};

TEST_F(MapTutorial, TheOpeningThenTheFirstStageCleared) {
    ASSERT_NE(Open(std::nullopt, Tutorials::Unread), nullptr);
    ASSERT_EQ(PlayingLabel(), "Opening");
    ASSERT_TRUE(StepUntil([] { return Scripts()->touchableObject->ActiveSelf(); }, 240));
    // While the talk runs, the map takes no tap.
    Tap(Frame(1));
    h.Step(5);
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 0);

    const std::string first = TapThroughTalk();
    EXPECT_EQ(first.find('$'), std::string::npos) << first;
    TapThroughTalk();
    TapThroughTalk();
    ASSERT_TRUE(StepUntil([] { return SpotOpen(); }, 240));
    // The spot's tap ends the script; it does not start the stage.
    Tap(Frame(1));
    ASSERT_TRUE(StepUntil([] { return !ScriptRunning(); }, 240));
    h.Step(5);
    EXPECT_EQ(Saved("ScriptEngineReadedLabel_Opening"), 1);
    EXPECT_FALSE(Scripts()->touchableObject->ActiveSelf());
    EXPECT_FALSE(Scripts()->maskObserver->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SceneName(), "StageSelectScene");
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 0);

    Tap(Frame(1));
    ASSERT_TRUE(StepUntil([] { return SceneName() == "GameScene" && Shown("ClearButton"); }, 120));
    ASSERT_TRUE(StepUntil([] { return Text("StageText") == "STAGE 1"; }, 120));
    h.Step(30);   // the fade-in
    Tap("ClearButton");
    ASSERT_NE(WaitMap(), nullptr);
    EXPECT_EQ(SceneName(), "StageSelectScene");
    EXPECT_EQ(Frame(1)->scoreText->GetText(), "100%");
    EXPECT_EQ(Highlighted(), std::vector<int>{2});
    EXPECT_FALSE(ScriptRunning());
}

TEST_F(MapTutorial, TheOpeningPlaysUntilItIsDoneAndNotAfter) {
    // A quit during the talk: the next launch plays it again.
    ASSERT_NE(Open(std::nullopt, Tutorials::Unread), nullptr);
    ASSERT_TRUE(StepUntil([] { return TalkShown(); }, 240));
    SetUp();
    ASSERT_NE(Open(std::nullopt, Tutorials::Unread), nullptr);
    PlayOpening();
    EXPECT_EQ(Saved("ScriptEngineReadedLabel_Opening"), 1);

    // Done: a later launch on stage 1 plays nothing and the frame takes the tap.
    SetUp();
    ASSERT_NE(Open(std::nullopt, Tutorials::Unread), nullptr);
    EXPECT_FALSE(ScriptRunning());
    EXPECT_FALSE(Scripts()->touchableObject->ActiveSelf());
    Tap(Frame(1));
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 1);
}

TEST_F(MapTutorial, TheCollectionTutorialSpotlightsTheButtonAndGivesOneGift) {
    MarkRead("Opening");
    ASSERT_NE(Open(20, Tutorials::Unread), nullptr);
    ASSERT_EQ(PlayingLabel(), "StageSelectSceneStage20");
    EXPECT_EQ(Gifts(), 0);
    TapThroughTalk();
    ASSERT_TRUE(StepUntil([] { return SpotOpen(); }, 240));
    // The spot lies on the collection button: a frame's tap does nothing.
    Tap(Frame(3));
    h.Step(5);
    EXPECT_TRUE(SpotOpen());
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 0);
    Tap("CollectionButton");
    ASSERT_TRUE(StepUntil([] { return !ScriptRunning(); }, 240));
    h.Step(5);
    EXPECT_EQ(Saved("ScriptEngineReadedLabel_StageSelectSceneStage20"), 1);
    EXPECT_EQ(Gifts(), 1);

    // Not again on the next visit.
    SetUp();
    ASSERT_NE(Open(20, Tutorials::Unread), nullptr);
    EXPECT_FALSE(ScriptRunning());
    EXPECT_EQ(Gifts(), 1);
}

}  // namespace
}  // namespace StageSelectTest
