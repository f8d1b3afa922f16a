// The stage map: its pages and frames for the saved progress, the arrows and
// the slide, starting a stage, and the purchase listener.
#include <cmath>

#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "engine/core/screen.h"
#include "tests/stageselect/stageselect_fixture.h"

namespace StageSelectTest {
namespace {

using Result = StageInfo::Result;

// Each row gets its own world through the SetUp and TearDown calls inside the loop, so progress
// saved by one row cannot leak into the next.
TEST_F(StageSelectFixture, BuildsThePagesForTheFurthestStage) {
    struct Case {
        int saved;           // "ForwordStage" as written
        int stored;          // "ForwordStage" after the build
        int pages;
        int shownPage;
        int firstOnShown;    // the first stage on the shown page
        int framesOnShown;
        int highlighted;
        bool left, right, collection;
        std::string plays;   // the tutorial started on a fresh profile
    };
    const std::string opening = "Opening", collection = "StageSelectSceneStage20";
    // A page holds 30 frames. 31 stages therefore need 2 pages, and the second, index 1, starts at
    // stage 31 with one frame. The damaged save is cut to 1000 frames: 33 full pages hold 990, so
    // page index 33 starts at 991 and holds the last 10, with 1000 highlighted in place of the
    // saved stage. Values below 1 are stored as 1.
    const Case cases[] = {
        {0, 1, 1, 0, 1, 1, 1, false, false, false, opening},
        {-5, 1, 1, 0, 1, 1, 1, false, false, false, opening},
        {19, 19, 1, 0, 1, 19, 19, false, false, false, ""},
        {20, 20, 1, 0, 1, 20, 20, false, false, true, collection},
        {30, 30, 1, 0, 1, 30, 30, false, false, true, collection},
        {31, 31, 2, 1, 31, 1, 31, true, false, true, collection},
        // A damaged save: a thousand frames are built, the save is kept.
        {10'000'000, 10'000'000, 34, 33, 991, 10, 1000, true, false, true, collection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SetUp();
        log.Clear();
        StageSelectScene* scene = Open(c.saved, Tutorials::Unread);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Saved("ForwordStage"), c.stored);
        EXPECT_EQ(static_cast<int>(scene->pageList.size()), c.pages);
        EXPECT_EQ(scene->currentPage, c.shownPage);
        EXPECT_EQ(Highlighted(), std::vector<int>{c.highlighted});
        // The shown page sits in the middle of the content, the others off it.
        const Engine::RectTransform* shown = scene->pageList[c.shownPage].Get();
        EXPECT_EQ(shown->AnchoredPosition().x, 0);
        int onShown = 0;
        // The frames of all pages are in one list, so the parent tells which page a frame is on.
        for (auto& f : scene->frameList)
            if (f->GetGameObject()->GetTransform()->Parent() == shown) {
                ++onShown;
                EXPECT_GE(f->stageIndex, c.firstOnShown);
            }
        EXPECT_EQ(onShown, c.framesOnShown);
        EXPECT_EQ(Shown("LeftButton"), c.left);
        EXPECT_EQ(Shown("RightButton"), c.right);
        EXPECT_EQ(Shown("CollectionButton"), c.collection);
        // Only a save above the cap logs the cut; exactly one row has one.
        EXPECT_EQ(log.Contains("1000 frames built"), c.saved > StageSelectScene::MaxBuiltStage);
        EXPECT_EQ(PlayingLabel(), c.plays);
        // The banner goes for the collection tutorial only.
        EXPECT_EQ(log.Contains("ApplovinMax.ShowBanner:false"), c.plays == collection);
        TearDown();
    }
    // The loop ended with a TearDown; this gives the framework's own TearDown a world to take
    // down.
    SetUp();
}

// The collection tutorial needs both counts at 0: having read label 10 holds it back even when
// label 20 is unread. The button depends on the stage alone, so it shows in each row.
TEST_F(StageSelectFixture, TheCollectionTutorialWaitsOnLabelTensCount) {
    struct Case {
        int label10, label20;   // their clear counts
        bool plays;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.label10 << " " << c.label20);
        SetUp();
        log.Clear();
        MarkRead("StageSelectSceneStage10", c.label10);
        MarkRead("StageSelectSceneStage20", c.label20);
        ASSERT_NE(Open(20, Tutorials::Unread), nullptr);
        EXPECT_EQ(PlayingLabel(), c.plays ? "StageSelectSceneStage20" : "");
        EXPECT_EQ(log.Contains("ApplovinMax.ShowBanner:false"), c.plays);
        EXPECT_TRUE(Shown("CollectionButton"));
        TearDown();
    }
    SetUp();
}

TEST_F(StageSelectFixture, FramesSitOnTheGridAndShowTheirState) {
    StageInfo::Instance()->SetResult(2, Result::Clear);
    StageInfo::Instance()->SetScore(2, 85);
    // Written straight to the key, because a number outside the known results is wanted, and
    // before Open, because the frames are filled while the map is built.
    PlayerPrefsEx::SetInt("StageResult3", 7, true);   // no state the game writes
    PlayerPrefsEx::SetInt("StageResult4", 0, true);
    StageSelectScene* scene = Open(30);
    ASSERT_NE(scene, nullptr);
    struct Place { int stage; Engine::Vector2 at; };
    // Five columns 125 apart and rows 105 apart, counted from stage 1 at (5, -15). Stage 8 has
    // index 7, so column 2 and row 1: x = 5 + 2 * 125 = 255, y = -15 - 105 = -120. Stage 30 has
    // index 29, so column 4 and row 5: (505, -540).
    for (const Place& p : {Place{1, {5, -15}}, Place{8, {255, -120}}, Place{30, {505, -540}}}) {
        SCOPED_TRACE(p.stage);
        EXPECT_EQ(RectOf(Frame(p.stage))->AnchoredPosition(), p.at);
    }
    // The frames' rectangles do not overlap and stay on the page.
    const Engine::Rect page = RectOf(scene->pageList[0].Get())->ScreenRect();
    // The four corners of the five by six grid; if they are on the page, the frames between them
    // are too.
    for (int s : {1, 5, 26, 30}) {
        const Engine::Rect r = RectOf(Frame(s))->ScreenRect();
        EXPECT_TRUE(r.x >= page.x && r.xMax() <= page.xMax() && r.y >= page.y && r.yMax() <= page.yMax()) << s;
    }

    const auto texts = [](int stage) {
        StageFrameContainer* f = Frame(stage);
        return std::pair{f->scoreText->GetText(), f->statusText->GetText()};
    };
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(texts(2), (Texts{"85%", "Cleared"}));
    EXPECT_EQ(texts(3), (Texts{"", ""}));   // the progress reads a stored 7 as Close
    EXPECT_EQ(texts(4), (Texts{"", ""}));   // Close
    EXPECT_EQ(texts(30), (Texts{"Not cleared", ""}));   // Open: the furthest
    // A state the frame does not know reads as cleared.
    Frame(3)->SetData(3, 85, static_cast<Result>(7));
    // SetData hands the 7 to the frame directly. Above, the progress had turned it into Close
    // before the frame saw it, so the same number gives two different texts.
    EXPECT_EQ(texts(3), (Texts{"85%", "Cleared"}));
    EXPECT_EQ(Frame(30)->stageText->GetText(), "30");
}

TEST_F(StageSelectFixture, ArrowsStopAtTheEndsAndTheSlideSnaps) {
    StageSelectScene* scene = Open(31);
    ASSERT_NE(scene, nullptr);
    // Called directly, since the right arrow is hidden on the last page and could not be tapped.
    scene->OnClickRight();
    EXPECT_EQ(scene->targetPage, 1);   // already the last page

    Tap("LeftButton");
    EXPECT_EQ(scene->targetPage, 0);
    // Larger than any real distance, so the first pass of the loop has something to beat.
    float last = 1e9f;
    int frames = 0;
    // The distance to the middle must shrink on every frame, which fails on a stall as well as on
    // a swing past the place. The limit of 120 frames keeps a slide that never arrives from
    // hanging the test; the check of currentPage after the loop then fails.
    while (scene->currentPage != scene->targetPage && frames < 120) {
        const float left = std::fabs(scene->pageList[0]->AnchoredPosition().x);
        EXPECT_LT(left, last) << "frame " << frames;
        last = left;
        h.Step();
        ++frames;
    }
    EXPECT_EQ(scene->currentPage, 0);
    EXPECT_EQ(scene->pageList[0]->AnchoredPosition().x, 0);
    // Neighbouring pages lie one page width, 640, apart.
    EXPECT_EQ(scene->pageList[1]->AnchoredPosition().x, 640);
    EXPECT_FALSE(Shown("LeftButton"));
    EXPECT_TRUE(Shown("RightButton"));
    scene->OnClickLeft();
    EXPECT_EQ(scene->targetPage, 0);

    // A long frame lands on the place instead of swinging past it.
    h.SetFrameTime(0.5f);
    scene->OnClickRight();
    // Page 1 slides from 640 down to 0, so a negative position would mean it overshot. It has
    // three half-second frames to arrive.
    for (int i = 0; i < 3 && scene->currentPage != 1; ++i) {
        h.Step();
        EXPECT_GE(scene->pageList[1]->AnchoredPosition().x, 0);
        EXPECT_LE(scene->pageList[1]->AnchoredPosition().x, 640);
    }
    EXPECT_EQ(scene->currentPage, 1);
    EXPECT_EQ(scene->pageList[1]->AnchoredPosition().x, 0);
}

TEST_F(StageSelectFixture, AFrameTapStartsItsStageOnce) {
    struct Case { int interval, after; };
    // Starting a stage takes one off the interval, and 0 stays 0 instead of going negative. If the
    // second tap also counted, 3 would end at 1 and the current stage would be 4.
    for (const Case& c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.interval);
        SetUp();
        PlayerPrefsEx::SetInt("MovieInterval", c.interval, true);
        ASSERT_NE(Open(5), nullptr);
        Tap(Frame(3));
        Tap(Frame(4));   // during the fade
        EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 3);
        EXPECT_EQ(Saved("MovieInterval"), c.after);
        EXPECT_EQ(SceneName(), "StageSelectScene");   // the fade is running
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "GameScene"; }, 60));
        // Read again after the load, so a second decrease during the fade or the scene change
        // would show.
        EXPECT_EQ(Saved("MovieInterval"), c.after);
        EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 3);
        TearDown();
    }
    SetUp();
}

TEST_F(StageSelectFixture, NothingUnderAnOpenDialogTakesATap) {
    StageSelectScene* scene = Open(31);
    ASSERT_NE(scene, nullptr);
    // A failed restore is simply a short way to bring up a standard dialog.
    scene->OnBuySuccess(std::string(Client::Game::Controllers::PurchaserController::RestoreFailedKey));
    ASSERT_TRUE(StepUntil([] { return DialogOpen(); }, 30));
    // The handlers are called directly, past the dialog's cover, so it is their own refusal that
    // is tested. The stage stays 0, none chosen, and the page stays 1, where a map of 31 stages
    // opens.
    scene->OnClick(3);
    scene->OnClickLeft();
    h.Step(5);
    EXPECT_EQ(StageInfo::Instance()->GetCurrentStage(), 0);
    EXPECT_EQ(scene->targetPage, 1);
    EXPECT_EQ(SceneName(), "StageSelectScene");
}

TEST_F(StageSelectFixture, ThePurchaseListenerOnlyTellsAndRefreshes) {
    using Client::Game::Controllers::PurchaserController;
    StageSelectScene* scene = Open(3);
    ASSERT_NE(scene, nullptr);
    const int items = Saved("FastItemCount");
    EXPECT_EQ(Text("FastItemCountText"), "x" + std::to_string(items));

    // Neither a successful restore nor an unknown key opens a dialog; the unknown key only leaves
    // a log line.
    scene->OnBuySuccess(std::string(PurchaserController::RestoreSuccessKey));
    scene->OnBuySuccess("com.tolvane.brackmere.nothing");
    h.Step(5);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(log.Contains("names no pack"));

    scene->OnBuySuccess(std::string(PurchaserController::RestoreFailedKey));
    ASSERT_TRUE(StepUntil([] { return DialogOpen(); }, 30));
    EXPECT_EQ(OpenDialogMessage(), "Restoring purchases failed.");
    Tap("OkButton");
    ASSERT_TRUE(StepUntil([] { return !DialogOpen(); }, 60));

    // The controller granted the pack already: the listener adds nothing.
    const auto* pack = PurchaserController::GetItemData(PurchaserController::ConsumableItemList[0]);
    ASSERT_NE(pack, nullptr);
    // The test plays the controller's part and writes the granted total itself. With 3 items and a
    // pack of 10 the save would hold 13; a listener that granted again would make it 23 and fail
    // the check at the end.
    PlayerPrefsEx::SetInt("FastItemCount", items + pack->count, true);
    scene->OnBuySuccess(pack->key);
    ASSERT_TRUE(StepUntil([] { return DialogOpen(); }, 30));
    EXPECT_NE(OpenDialogMessage().find(std::to_string(pack->count)), std::string::npos) << OpenDialogMessage();
    EXPECT_EQ(Text("FastItemCountText"), "x" + std::to_string(items));   // until the dialog closes
    Tap("OkButton");
    ASSERT_TRUE(StepUntil([] { return !DialogOpen(); }, 60));
    EXPECT_EQ(Saved("FastItemCount"), items + pack->count);
    // The header catches up only once the dialog has closed.
    EXPECT_EQ(Text("FastItemCountText"), "x" + std::to_string(items + pack->count));
}

TEST_F(StageSelectFixture, EntryLeavesFullScreenAndShowsTheCounts) {
    // Set first, so that finding it off afterwards proves the map's entry turned it off.
    Engine::Screen::SetFullScreen(true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Engine::Screen::FullScreen());
    EXPECT_TRUE(log.Contains("TitleScene.Initalize"));
    EXPECT_TRUE(log.Contains("GoogleAnaliticsManager.LogScreen:StageSelectScene"));
    EXPECT_TRUE(log.Contains("ApplovinMax.ShowBanner:true"));
    EXPECT_FALSE(log.Contains("ApplovinMax.ShowBanner:false"));
    // The map's effects and its music are loaded.
    const auto* sounds = Client::Framework::Sounds::SoundManager::Instance();
    for (const std::string& name : Scene()->seList) {
        // A name can be in the table with a null clip, so both the entry and its clip are checked.
        const auto clip = sounds->SEClip.find(name);
        EXPECT_TRUE(clip != sounds->SEClip.end() && clip->second) << name;
    }
    const auto music = sounds->BGM.find("death_sound1");
    EXPECT_TRUE(music != sounds->BGM.end() && music->second);
    EXPECT_EQ(Text("FastItemCountText"), "x3");   // the first launch's gift
    EXPECT_EQ(Text("PointCountText"), ":0");
    EXPECT_NE(Text("InfomationText").find(Engine::Application::Version()), std::string::npos) << Text("InfomationText");
}

}  // namespace
}  // namespace StageSelectTest
