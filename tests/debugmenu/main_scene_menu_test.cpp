// The puzzle scene's debug menu in the scene as the game builds it, every
// entry driven by taps on the drawn menu.
#ifdef KANAGRID_DEBUG

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Client/Framework/Debugs/DebugLogWindow.h"
#include "Client/Game/Scene/MainSceneDebug.h"
#include "Client/Game/Scene/Main/BootSceneDebug.h"
#include "engine/core/application.h"
#include "engine/gui/gui.h"
#include "tests/debugmenu/menu_shot.h"
#include "tests/debugmenu/menu_taps.h"
#include "tests/mainscene/mainscene_fixture.h"

namespace MainSceneTest {
namespace {

using Client::Game::Scene::MainSceneDebug;
using Engine::GuiElementType;

class MainMenuTest : public MainSceneFixture {
protected:
    static Engine::Vector2 GuiPoint(const Engine::Rect& r) { return DebugMenuTaps::GuiPoint(r); }
    static MainSceneDebug* Menu() { return Engine::FindObjectOfType<MainSceneDebug>(); }
    void OpenMenu() {
        ASSERT_NE(Menu(), nullptr);
        DebugMenuTaps::Open(h);
        ASSERT_TRUE(Menu()->debugOpened);
    }
    static const Engine::GuiElement* Drawn(GuiElementType type, const std::string& text) {
        return DebugMenuTaps::Drawn(type, text);
    }
    // Opens the menu and taps the entry's button.
    void Entry(const std::string& name) {
        ASSERT_NE(Menu(), nullptr);
        ASSERT_TRUE(DebugMenuTaps::Entry(h, name)) << name;
    }
    // Opens the menu, types the text into the field of the entry and taps
    // its button.
    void Enter(const std::string& name, const std::string& text) {
        ASSERT_NE(Menu(), nullptr);
        ASSERT_TRUE(DebugMenuTaps::Enter(h, name, text)) << name;
    }
    // After a scene load through the fade: the scene `old` gone and a new
    // puzzle scene in Idle.
    bool Reloaded(const Engine::Ref<MainScene>& old) {
        return StepUntil([&] { return !old && InState("Idle"); }, 900);
    }
};

TEST_F(MainMenuTest, ItsEntriesFollowTheCommonOnesInOrderAndTheSceneIsSet) {
    MainScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    MainSceneDebug* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->scene.Get(), scene);
    EXPECT_EQ(menu->GetGameObject()->Name(), "MainSceneDebug");
    // The scene's event system sits under the menu's object.
    auto* events = Engine::FindObjectOfType<Engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetGameObject()->Parent(), menu->GetGameObject());

    std::vector<std::string> names;
    for (const auto& item : menu->debugItems)
        names.push_back((item.type == 2 ? "field " : item.type == 3 ? "label " : "") + item.name);
    const std::vector<std::string> expected = {
        "label 共通メニュー", "Close", "SaveClear", "DebugLog", "", "リセット", "MasterReload", "label 問題作成",
        "field 単語数", "単語数", "クロスワード作成", "デバッグ表示", "label ゲームメイン", "ゲームクリア",
        "セーブキーリセット", "1000枚コイン追加", "label ステージ", "field ステージ番号", "ステージ番号",
        "ステージリスト作成", "label 広告", "メディエーション"};
    EXPECT_EQ(names, expected);

    // While open a tap on a game button does nothing.
    OpenMenu();
    const int coins = Coins();
    Tap("AddCoinButton");
    h.Step(30);
    EXPECT_FALSE(Opened(YesNo()));
    EXPECT_EQ(Coins(), coins);
    // The entries that do nothing leave the menu open and the game as it was.
    for (const char* idle : {"クロスワード作成", "デバッグ表示", "メディエーション"}) {
        const Engine::GuiElement* button = Drawn(GuiElementType::Button, idle);
        ASSERT_NE(button, nullptr) << idle;
        h.Tap(GuiPoint(button->rect));
        EXPECT_TRUE(Menu()->debugOpened) << idle;
    }
    EXPECT_TRUE(InState("Idle"));
    // "Close" gives the game its taps back.
    const Engine::GuiElement* close = Drawn(GuiElementType::Button, "Close");
    ASSERT_NE(close, nullptr);
    h.Tap(GuiPoint(close->rect));
    EXPECT_FALSE(Menu()->debugOpened);
    Tap("AddCoinButton");
    EXPECT_TRUE(StepUntil([] { return Opened(YesNo()); }, 60));
}

TEST_F(MainMenuTest, StageNumberOpensTheStageAfterItAndRefusesOtherTexts) {
    MainScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    for (const char* bad : {"abc", "-1", "", "9a", "99999999999"}) {
        Enter("ステージ番号", bad);
        h.Step(30);
        EXPECT_EQ(Scene(), scene) << bad;
        EXPECT_EQ(Saved(Key::StageIndex), 0) << bad;
        EXPECT_TRUE(log.Contains("ステージ番号 takes a whole number of 0 or more")) << bad;
        log.Clear();
        Menu()->SwitchDebugWindow(false);
    }
    const Engine::Ref<MainScene> old(scene);
    Enter("ステージ番号", "9");
    EXPECT_EQ(Saved(Key::StageIndex), 9);
    ASSERT_TRUE(Reloaded(old));
    EXPECT_EQ(Text("StageText"), "ステージ10");
}

TEST_F(MainMenuTest, CoinsClearAndSaveKeyResetActOnTheScene) {
    MainScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    Entry("1000枚コイン追加");
    EXPECT_EQ(Coins(), 1100);
    EXPECT_FALSE(Menu()->debugOpened);
    EXPECT_TRUE(StepUntil([] { return CoinLabel() == "1100"; }, 120));

    Save(Key::HintClicked, 1);
    Save(Key::PerfectHintClicked, 1);
    Save(Key::GetFreeCoinLife, 2);
    Save(Key::GuageNum, 3);
    Entry("セーブキーリセット");
    EXPECT_EQ(Saved(Key::HintClicked), 0);
    EXPECT_EQ(Saved(Key::PerfectHintClicked), 0);
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 5);
    EXPECT_EQ(Saved(Key::GuageNum), 0);
}

TEST_F(MainMenuTest, GameClearRunsTheResultAndPaysTheWordCount) {
    MainScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    const int words = Controller()->GetWordQuestionNum();
    const int coins = Coins();
    Entry("ゲームクリア");
    EXPECT_FALSE(Menu()->debugOpened);
    ASSERT_TRUE(StepUntil([] { return InState("Result"); }));
    EXPECT_EQ(Coins(), coins + words);
    EXPECT_EQ(Saved(Key::StageIndex), 1);
}

TEST_F(MainMenuTest, ResetAndMasterReloadGoBackThroughTheBootScene) {
    Engine::Ref<MainScene> scene(Start());
    ASSERT_TRUE(scene);
    Entry("リセット");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneLoader::ActiveScene().Name() == "BootScene"; }));
    EXPECT_NE(Engine::FindObjectOfType<Client::Game::Scene::Main::BootSceneDebug>(), nullptr);
    ASSERT_TRUE(Reloaded(scene));

    ASSERT_EQ(Saved("MaterForceUpdated"), 1);
    scene = Engine::Ref<MainScene>(Scene());
    Entry("MasterReload");
    EXPECT_EQ(Saved("MaterForceUpdated"), 0);
    ASSERT_TRUE(StepUntil([] { return Engine::SceneLoader::ActiveScene().Name() == "BootScene"; }));
    ASSERT_TRUE(Reloaded(scene));
}

TEST_F(MainMenuTest, SaveClearEndsInARestartAndTheNextStartIsAFirstLaunch) {
    ASSERT_NE(Start(), nullptr);
    Save(Key::StageIndex, 7);
    CoinManager::Instance()->Set(555);
    Entry("SaveClear");
    EXPECT_TRUE(h.RestartRequested());
    EXPECT_TRUE(Client::Framework::Dao::Heap::Instance()->data.empty());
    // The shell ends the world and closes the file at the end of the frame.
    EndProcess();
    ASSERT_TRUE(Engine::Prefs::UseFile(data.Path() / "prefs.sqlite3"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("StartUp"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Coins"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey(std::string(MainScene::Key(Key::StageIndex))));

    NewProcess();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Text("StageText"), "ステージ1");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Saved("StartUp"), 2);   // the boot scene and the puzzle scene
}

TEST_F(MainMenuTest, StageListWritesTheTableIntoTheDataFolder) {
    ASSERT_NE(Start(), nullptr);
    Testing::TempDir folder;
    const std::filesystem::path saved = Engine::Application::DataPath();
    std::filesystem::create_directories(folder.Path() / "Client" / "Resources" / "Texts" / "Word");
    Engine::Application::SetDataPath(folder.Path());
    Entry("ステージリスト作成");
    Engine::Application::SetDataPath(saved);
    EXPECT_TRUE(log.Contains("Saved"));
    std::ifstream in(folder.Path() / "Client" / "Resources" / "Texts" / "Word" / "StageIndexMaster.csv");
    std::string line;
    int lines = 0;
    std::string first;
    while (std::getline(in, line)) {
        if (lines == 0) first = line;
        ++lines;
    }
    EXPECT_EQ(lines, 1001);
    EXPECT_EQ(first, "id\tword_count\tblank_per");
}

TEST_F(MainMenuTest, WordCountLogsTheGeneratedWordsAndTakesOnlyOneToFifty) {
    ASSERT_NE(Start(), nullptr);
    Enter("単語数", "1");
    EXPECT_EQ(log.Count("word:"), 1);
    EXPECT_TRUE(log.Contains(", pos:("));
    for (const char* bad : {"0", "51", "x"}) {
        log.Clear();
        Menu()->SwitchDebugWindow(false);
        Enter("単語数", bad);
        EXPECT_EQ(log.Count("word:"), 0) << bad;
        EXPECT_TRUE(log.Contains("単語数 takes a whole number from 1 to 50")) << bad;
    }
}

// The menu over the puzzle scene as a player sees it, offscreen with the
// real font: closed, the statistics box at the top left; open, the
// see-through dark panel over the board with ink in every entry.
class MainMenuShot : public DebugMenuTaps::MenuShot<MainMenuTest> {};

TEST_F(MainMenuShot, ClosedShowsTheStatisticsOverTheSceneOpenCoversItWithEveryEntryLegible) {
    ASSERT_NE(Start(), nullptr);
    h.Step(40);   // past the first sample
    shot->Keep("mainscene_debugmenu_closed.png");
    EXPECT_GT(Count({10, 10, 100, 40}, Dark), 1500);   // the statistics plate
    EXPECT_GT(Count({10, 10, 100, 20}, Light), 40);    // "Mem: …"
    EXPECT_GT(Count({10, 30, 100, 20}, Light), 40);    // "FPS: …"

    OpenMenu();
    shot->Keep("mainscene_debugmenu_open.png");
    // The panel from 2 % to 98 % both ways darkens the board.
    for (const auto& p : {Engine::Vector2Int{16, 26}, {622, 1108}, {320, 568}, {320, 900}})
        EXPECT_TRUE(DarkAt(p.x, p.y)) << p.x << "," << p.y;
    int buttons = 0, labels = 0;
    for (const auto& e : Engine::Gui::Elements()) {
        const bool entry = e.type == GuiElementType::Button && e.text != "";   // not the see-through open button
        if (entry || e.type == GuiElementType::Label) {
            (entry ? buttons : labels) += 1;
            EXPECT_GT(Count(e.rect, Light), 25) << e.text;
        }
    }
    EXPECT_EQ(buttons, 14);   // Close, SaveClear, DebugLog and the scene's eleven
    EXPECT_EQ(labels, 5);
}

}  // namespace
}  // namespace MainSceneTest

#endif  // KANAGRID_DEBUG
