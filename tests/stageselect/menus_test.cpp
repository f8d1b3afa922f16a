// The map's settings menu and collection dialog, opened by taps and by the
// back key (Escape), and what the map refuses while one of them is open.
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "engine/input/input.h"
#include "tests/stageselect/stageselect_fixture.h"

namespace StageSelectTest {
namespace {

using Client::Game::Controllers::PurchaserController;

class MapMenus : public StageSelectFixture {
protected:
    static bool MenuOpen() { return Scene()->stageSelectMenuContainer->IsActive(); }
    static bool CollectionOpen() { return Scene()->collectionDialog->IsActive(); }
    void Escape() {
        h.PressKey(static_cast<int>(Engine::KeyCode::Escape));
        h.Step(2);
    }
    static int Gifts() { return static_cast<int>(Client::ItemInventory::Instance()->GetItemInventryList().size()); }
};

TEST_F(MapMenus, TheMenuOpensByTapAndByEscapeAndEscapeClosesIt) {
    ASSERT_NE(Open(5), nullptr);
    EXPECT_FALSE(MenuOpen());
    Tap("MenuButton");
    h.Step(2);
    ASSERT_TRUE(MenuOpen());
    Tap("Button7");   // its close button
    ASSERT_TRUE(StepUntil([] { return !MenuOpen(); }, 30));

    Escape();
    EXPECT_TRUE(MenuOpen());
    Escape();   // the menu's OnCancel
    EXPECT_FALSE(MenuOpen());

    // Under a standard dialog Escape does nothing.
    Scene()->OnBuySuccess(std::string(PurchaserController::RestoreFailedKey));
    ASSERT_TRUE(StepUntil([] { return DialogOpen(); }, 30));
    Escape();
    EXPECT_FALSE(MenuOpen());
    Scene()->OnClickMenu();
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MapMenus, NothingActsUnderTheMenuOrTheCollection) {
    struct Case {
        const char* open;
        bool frameRefused;   // OnClick refuses under a standard dialog and the menu only
    };
    for (const Case& c : {Case{"menu", true}, Case{"collection", false}}) {
        SCOPED_TRACE(c.open);
        SetUp();
        StageSelectScene* scene = Open(31);
        ASSERT_NE(scene, nullptr);
        const std::string open = c.open;
        if (open == "menu") {
            Tap("MenuButton");
        } else {
            Tap("CollectionButton");
        }
        h.Step(2);
        ASSERT_TRUE(scene->_IsActive());

        scene->OnClickLeft();
        scene->OnClickBuy();
        h.Step(2);
        EXPECT_EQ(scene->targetPage, 1);
        EXPECT_FALSE(scene->purchaserController->IsFlowActive());
        if (open == "menu") {
            scene->OnClickCollection();
            EXPECT_FALSE(CollectionOpen());
        } else {
            scene->OnClickMenu();
            EXPECT_FALSE(MenuOpen());
        }
        // Taps on the map do not get through the open cover.
        Tap(Frame(31));
        Tap("LeftButton");
        h.Step(2);
        EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 0);
        EXPECT_EQ(scene->targetPage, 1);
        scene->OnClick(31);
        EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), c.frameRefused ? 0 : 31);
        TearDown();
    }
    SetUp();
}

TEST_F(MapMenus, AfterTheCollectionTutorialTheButtonOpensTheCollection) {
    MarkRead("Opening");
    ASSERT_NE(Open(20, Tutorials::Unread), nullptr);
    ASSERT_EQ(PlayingLabel(), "StageSelectSceneStage20");
    TapThroughTalk();
    ASSERT_TRUE(StepUntil([] { return SpotOpen(); }, 240));
    Tap("CollectionButton");   // the spot takes it
    ASSERT_TRUE(StepUntil([] { return !ScriptRunning(); }, 240));
    h.Step(5);
    EXPECT_FALSE(CollectionOpen());
    EXPECT_EQ(Gifts(), 1);

    Tap("CollectionButton");
    ASSERT_TRUE(StepUntil([] { return CollectionOpen() && Scene()->collectionDialog->IsBuilt(); }, 120));
    EXPECT_FALSE(Scene()->collectionDialog->buttonCubeList.empty());
    h.Step(30);   // the open animation
    Tap("CloseButton");
    ASSERT_TRUE(StepUntil([] { return !CollectionOpen(); }, 120));
    EXPECT_EQ(Gifts(), 1);
}

}  // namespace
}  // namespace StageSelectTest
