// The stage map's debug menu in the scene as the game builds it, every entry
// driven by taps on the drawn menu.
#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/Zombie/StageSelectSceneDebug.h"
#include "tests/debugmenu/menu_shot.h"
#include "tests/debugmenu/menu_taps.h"
#include "tests/stageselect/stageselect_fixture.h"

namespace StageSelectTest {
namespace {

using Client::Game::Scene::Zombie::StageSelectSceneDebug;

class MapMenuTest : public StageSelectFixture {
protected:
    static StageSelectSceneDebug* Menu() { return Engine::FindObjectOfType<StageSelectSceneDebug>(); }
    // The map `old` gone and a new one built.
    bool Reloaded(const Engine::Ref<StageSelectScene>& old) {
        return StepUntil([&] { return !old && Built(); });
    }
    bool InBootScene() {
        return StepUntil([] { return SceneName() == "BootScene"; });
    }
    static std::string ClearCount(const std::string& label) {
        return std::string(Client::Framework::Scripts::ScriptEngine::ClearFlagKeyPrefix) + label;
    }
};

TEST_F(MapMenuTest, ItsEntriesFollowTheCommonOnesAndTheEventSystemSitsUnderIt) {
    ASSERT_NE(Open(5), nullptr);
    StageSelectSceneDebug* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetGameObject()->Name(), "StageSelectSceneDebug");
    auto* events = Engine::FindObjectOfType<Engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetGameObject()->Parent(), menu->GetGameObject());

    std::vector<std::string> names;
    for (const auto& item : menu->debugItems)
        names.push_back((item.type == 2 ? "field " : item.type == 3 ? "label " : "") + item.name);
    const std::vector<std::string> expected = {"label 共通メニュー", "Close", "SaveClear", "DebugLog", "",
                                               "field ポイント", "ポイント", "field forwardStage", "forwardStage",
                                               "チュートリReset", "StageReset", "MasterReload"};
    EXPECT_EQ(names, expected);

    // While it is open the map's buttons take no tap; "Close" gives them back.
    DebugMenuTaps::Open(h);
    const int page = Scene()->targetPage;
    Tap("MenuButton");
    h.Step(10);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Scene()->targetPage, page);
    ASSERT_TRUE(DebugMenuTaps::TapButton(h, "Close"));
    EXPECT_FALSE(menu->debugOpened);
}

TEST_F(MapMenuTest, PointsAreSavedAndShownAfterTheMapReloadsOtherTextsDoNothing) {
    Engine::Ref<StageSelectScene> map(Open(3));
    ASSERT_TRUE(map);
    for (const char* bad : {"abc", "+1", "", "1.5", "99999999999"}) {
        ASSERT_TRUE(DebugMenuTaps::Enter(h, "ポイント", bad)) << bad;
        h.Step(30);
        EXPECT_TRUE(map) << bad;
        EXPECT_EQ(Saved("CurrentPoint"), 0) << bad;
        EXPECT_TRUE(log.Contains("ポイント takes a whole number")) << bad;
        log.Clear();
        Menu()->SwitchDebugWindow(false);
    }
    ASSERT_TRUE(DebugMenuTaps::Enter(h, "ポイント", "120"));
    EXPECT_EQ(Saved("CurrentPoint"), 120);
    ASSERT_TRUE(Reloaded(map));
    EXPECT_EQ(Text("PointCountText"), ":120");
}

// The furthest stage as typed, opened and chosen; the map built for it.
TEST_F(MapMenuTest, ForwardStageOpensTheMapAtTheTypedStage) {
    struct Case {
        const char* text;
        int stored;   // "ForwordStage" once the map is built
        size_t pages;
        int highlighted;
    };
    for (const Case& c : {Case{"31", 31, 2, 31}, Case{"-5", 1, 1, 1}, Case{"7", 7, 1, 7}}) {
        SCOPED_TRACE(c.text);
        Engine::Ref<StageSelectScene> map(Open(3));
        ASSERT_TRUE(map);
        ASSERT_TRUE(DebugMenuTaps::Enter(h, "forwardStage", c.text));
        ASSERT_TRUE(Reloaded(map));
        EXPECT_EQ(Saved("ForwordStage"), c.stored);
        EXPECT_EQ(Scene()->pageList.size(), c.pages);
        EXPECT_EQ(Highlighted(), std::vector<int>{c.highlighted});
        if (c.stored > 1) {
            EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), c.stored);
            EXPECT_EQ(StageInfo::Instance()->GetResult(c.stored), StageInfo::Result::Open);
        }
        TearDown();
        SetUp();
    }
    ASSERT_NE(Open(3), nullptr);
    ASSERT_TRUE(DebugMenuTaps::Enter(h, "forwardStage", "x"));
    h.Step(30);
    EXPECT_EQ(Saved("ForwordStage"), 3);
    EXPECT_TRUE(log.Contains("forwardStage takes a whole number"));
}

TEST_F(MapMenuTest, StageResetAndMasterReloadGoToTheBootSceneWithTheirKeysCleared) {
    ASSERT_NE(Open(12), nullptr);
    StageInfo::Instance()->SetCurrentStage(4);
    StageInfo::Instance()->SetScore(4, 90);
    ASSERT_TRUE(DebugMenuTaps::Entry(h, "StageReset"));
    EXPECT_EQ(Saved("ForwordStage"), 0);
    EXPECT_EQ(Saved("CurrentStage"), 0);
    EXPECT_EQ(StageInfo::Instance()->GetScore(4), 0);
    EXPECT_TRUE(InBootScene());

    TearDown();
    SetUp();
    ASSERT_NE(Open(12), nullptr);
    PlayerPrefsEx::SetInt("MaterForceUpdated", 1, true);
    ASSERT_TRUE(DebugMenuTaps::Entry(h, "MasterReload"));
    EXPECT_EQ(Saved("MaterForceUpdated"), 0);
    EXPECT_TRUE(InBootScene());
}

// Besides the two keys it names, the reset puts the map's own clear counts
// back to 0, so its tutorials play again: the opening on the next visit.
TEST_F(MapMenuTest, TutorialResetPlaysTheOpeningAgain) {
    ASSERT_NE(Open(1), nullptr);   // the tutorials read
    EXPECT_FALSE(ScriptRunning());
    PlayerPrefsEx::SetInt("GameSceneStage6", 1, true);
    PlayerPrefsEx::SetInt("StageSelectSceneStage15", 1, true);
    ASSERT_TRUE(DebugMenuTaps::Entry(h, "チュートリReset"));
    for (const char* key : {"GameSceneStage6", "StageSelectSceneStage15"}) EXPECT_EQ(Saved(key), 0) << key;
    for (const std::string& label : StageSelectSceneDebug::TutorialLabels())
        EXPECT_EQ(Saved(ClearCount(label)), 0) << label;
    EXPECT_TRUE(Saved(ClearCount("Opening")) == 0 && Saved(ClearCount("StageSelectSceneStage20")) == 0);
    ASSERT_TRUE(InBootScene());

    ASSERT_TRUE(h.LoadScene("StageSelectScene"));
    ASSERT_NE(WaitMap(), nullptr);
    EXPECT_TRUE(StepUntil([] { return PlayingLabel() == "Opening"; }, 120));
}

// The open menu over the map as a player sees it, offscreen with the real
// font: the see-through dark panel with ink in every entry.
class MapMenuShot : public DebugMenuTaps::MenuShot<MapMenuTest> {};

TEST_F(MapMenuShot, OpenTheMenuCoversTheMapWithEveryEntryLegible) {
    ASSERT_NE(Open(31), nullptr);
    h.Step(40);
    shot->Keep("stageselect_debugmenu_closed.png");
    EXPECT_GT(Count({10, 10, 100, 40}, Dark), 1500);   // the statistics plate
    DebugMenuTaps::Open(h);
    shot->Keep("stageselect_debugmenu_open.png");
    for (const auto& p : {Engine::Vector2Int{16, 26}, {622, 1108}, {320, 568}})
        EXPECT_TRUE(DarkAt(p.x, p.y)) << p.x << "," << p.y;
    int entries = 0;
    for (const auto& e : Engine::Gui::Elements())
        if ((e.type == Engine::GuiElementType::Button && !e.text.empty()) || e.type == Engine::GuiElementType::Label) {
            ++entries;
            EXPECT_GT(Count(e.rect, Light), 25) << e.text;
        }
    EXPECT_EQ(entries, 9);   // 共通メニュー, Close, SaveClear, DebugLog and the map's five
}

}  // namespace
}  // namespace StageSelectTest

#endif  // KANAGRID_DEBUG
