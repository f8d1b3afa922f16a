// The collection dialog: building, looks, frames, purchases and their
// checks, the points counter and the tutorial's operations.

#include "tests/collection/collection_fixture.h"

#include "Client/Game/Model/StageInfo.h"

namespace CollectionTest {
namespace {

// Adds nothing to the fixture; it only gives the tests their suite name.
class Collection : public CollectionFixture {};

TEST_F(Collection, ButtonsAreBuiltOnceAfterEverySheetHasLoaded) {
    auto* resources = Client::Framework::Core::ResourceManager::Instance();
    dialog->Show(nullptr);
    EXPECT_TRUE(dialog->buttonCubeList.empty());   // the sheets load a frame apart
    ASSERT_TRUE(StepUntil([&] { return dialog->IsBuilt(); }));
    for (const char* sheet : {"Sprites/Bg/CubeStandard", "Sprites/Bg/CubeLemon", "Sprites/BackGrounds/BgNight"})
        EXPECT_TRUE(resources->IsGet(sheet)) << sheet;
    // Every row of the small tables gets a button, including skin 5, which is not for sale, and
    // skin 6, whose sheet is refused.
    ASSERT_EQ(dialog->buttonCubeList.size(), 6u);
    ASSERT_EQ(dialog->buttonBgList.size(), 3u);
    EXPECT_NE(Cube(3)->itemImage->GetSprite(), nullptr);
    // A skin is pictured by the sprite cube4 of its own sheet, while a background uses the sprite
    // that bears the sheet's name.
    EXPECT_EQ(Cube(3)->itemImage->GetSprite()->name, "cube4");
    EXPECT_EQ(Bg(2)->itemImage->GetSprite()->name, "BgSunset");
    EXPECT_EQ(Cube(3)->itemNameText->GetText(), "さくら");
    EXPECT_EQ(Cube(3)->costText->GetText(), "150");

    dialog->Close();
    h.Step(20);
    // Changing the points while the dialog is closed shows that the second Show refreshes the
    // total although it builds no buttons.
    SetPoints(40);
    dialog->Show(nullptr);
    h.Step(20);
    EXPECT_EQ(dialog->buttonCubeList.size(), 6u);   // not built again
    EXPECT_EQ(dialog->totalPointText->GetText(), "40");
    // The children are counted as well as the list, since a second build could leave extra buttons
    // in the scroll view that the list no longer knows.
    EXPECT_EQ(dialog->scrollCubeRoot->ChildCount(), 6);
}

TEST_F(Collection, LooksFollowThePointsAndWhatIsBought) {
    PlayerPrefsEx::SetInt("BuiedCubeItem4", 2, true);   // any value above 0 is bought
    Open();
    // With 150 points, skin 3 at exactly 150 can be bought. Skin 4 costs 151 but counts as bought,
    // since the flag goes before the price. A negative price is never affordable, and a refused
    // sheet name does not stop skin 6 from being buyable.
    struct Case {
        int id;
        State state;
    } cases[] = {{1, State::Buied}, {2, State::Buiable}, {3, State::Buiable}, {4, State::Buied},
                 {5, State::UnBuy}, {6, State::Buiable}};
    for (const auto& c : cases) EXPECT_EQ(Cube(c.id)->state(), c.state) << c.id;
    PlayerPrefsEx::SetInt("BuiedCubeItem4", 0, true);
    // Writing the setting alone does not repaint a button; _UpdateCost reads flags and points
    // again.
    dialog->_UpdateCost();
    EXPECT_EQ(Cube(4)->state(), State::UnBuy);   // 151 > 150
}

TEST_F(Collection, ABuyOfEveryPointLeavesNoneAndSelectsTheItem) {
    Open();
    dialog->_OnClickCubeButtons(3);
    h.Step();
    EXPECT_EQ(OpenMessage(), "150ポイントで購入しますか？");
    Answer(true);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(Saved("BuiedCubeItem3"), 1);
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 3);
    EXPECT_EQ(Cube(3)->state(), State::Buied);
    // With 0 points left, the 30 for skin 2 is out of reach, so a purchase has to refresh the
    // other buttons too.
    EXPECT_EQ(Cube(2)->state(), State::UnBuy);
    EXPECT_TRUE(Cube(3)->IsFrameActive());
    EXPECT_EQ(LitFrames(dialog->buttonCubeList), 1);
    h.Step();
    EXPECT_EQ(OpenMessage(), "購入しました！");
    CloseOk();
}

TEST_F(Collection, FlagSelectionAndPointsAreOneCommit) {
    Open();
    dialog->_OnClickCubeButtons(2);
    auto* question = manager->yesNoDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
    h.Step(15);
    // Reading the count also resets it, so the commits made while the dialog was built are not
    // charged to the purchase.
    record->CommitsSinceLastCall();
    question->OnClickedYes();   // the answer comes once the dialog has closed
    ASSERT_TRUE(StepUntil([&] { return Saved("BuiedCubeItem2") == 1; }));
    // One commit for all three values means a failure cannot take the points without giving the
    // skin. The points go from 150 to 120.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_EQ(Points(), 120);
}

TEST_F(Collection, TooFewPointsGiveTheCannotMessageAndChangeNothing) {
    Open();
    dialog->_OnClickCubeButtons(4);
    h.Step();
    EXPECT_EQ(OpenMessage(), "ポイントが足りません。");
    // The refusal comes in the OK dialog, as there is nothing to say yes or no to.
    EXPECT_EQ(manager->currentDialog, manager->okDialog);
    CloseOk();
    EXPECT_EQ(Points(), 150);
    EXPECT_EQ(Saved("BuiedCubeItem4"), 0);
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 1);
}

TEST_F(Collection, ABoughtItemIsSelectedAtOnceWithoutADialogOrSpending) {
    // The flag is set before the dialog opens, so the button is built as bought. The tap then goes
    // through the button itself and not straight to the handler.
    PlayerPrefsEx::SetInt("BuiedCubeItem3", 1, true);
    Open();
    Tap(Cube(3));
    h.Step();
    EXPECT_FALSE(manager->IsActive());
    EXPECT_TRUE(manager->dialogList.empty());
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 3);
    EXPECT_EQ(Points(), 150);
    EXPECT_TRUE(Cube(3)->IsFrameActive());
    EXPECT_FALSE(Cube(1)->IsFrameActive());
}

TEST_F(Collection, TheCounterShowsEveryValueOncePerFrameDownToTheNewTotal) {
    Open();
    dialog->_OnClickCubeButtons(2);
    auto* question = manager->yesNoDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
    h.Step(15);
    question->OnClickedYes();
    ASSERT_TRUE(StepUntil([&] { return dialog->step == CollectionDialog::Step::BuyAnimation; }));
    std::vector<std::string> shown;
    // The limit of 100 ends the loop if the counter never reaches its target.
    while (dialog->step == CollectionDialog::Step::BuyAnimation && shown.size() < 100) {
        h.Step();
        // Only changes are recorded, so a frame that leaves the text alone adds nothing.
        if (shown.empty() || shown.back() != dialog->totalPointText->GetText()) shown.push_back(dialog->totalPointText->GetText());
    }
    // From 150 down to 120 there are 30 new values, 149 first and 120 last, so no number is left
    // out.
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "149");
    EXPECT_EQ(shown.back(), "120");
}

TEST_F(Collection, TheCounterRunsUpFromBelowAndATextThatIsNoNumberShowsTheTotal) {
    Open();
    // The counter takes its current value from the text on screen and moves it one step towards
    // targetPoint, so setting these three by hand is enough to start it anywhere.
    dialog->targetPoint = 120;
    dialog->totalPointText->SetText("117");
    dialog->step = CollectionDialog::Step::BuyAnimation;
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        h.Step();
        shown.push_back(dialog->totalPointText->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"118", "119", "120", "120", "120"}));
    EXPECT_EQ(dialog->step, CollectionDialog::Step::Idle);

    // Full-width digits do not count as a number, so the counter jumps to the end in one frame.
    // The saved points are still 150 here, so the 120 shown comes from targetPoint.
    dialog->totalPointText->SetText("１２０ points");
    dialog->step = CollectionDialog::Step::BuyAnimation;
    h.Step();
    EXPECT_EQ(dialog->totalPointText->GetText(), "120");
    EXPECT_EQ(dialog->step, CollectionDialog::Step::Idle);
}

TEST_F(Collection, EachListKeepsOneLitFrameAfterSwitchingAndSelecting) {
    PlayerPrefsEx::SetInt("BuiedCubeItem3", 1, true);
    PlayerPrefsEx::SetInt("BuiedBgItem2", 1, true);
    Open();
    EXPECT_EQ(LitFrames(dialog->buttonCubeList), 1);
    EXPECT_EQ(LitFrames(dialog->buttonBgList), 1);
    Tap(dialog->bgButton.Get());
    EXPECT_FALSE(dialog->scrollCubeView->ActiveSelf());
    EXPECT_TRUE(dialog->scrollBgView->ActiveSelf());
    EXPECT_TRUE(dialog->bgButton->pressed);
    EXPECT_FALSE(dialog->cubeButton->pressed);
    // The order of the taps matters: a button can only be tapped while its list is on show, so
    // each selection follows a press of its tab.
    Tap(Bg(2));
    Tap(dialog->cubeButton.Get());
    Tap(Cube(3));
    // Each list keeps its own selection under its own key, so choosing a skin must not put out the
    // frame of the chosen background.
    EXPECT_EQ(LitFrames(dialog->buttonCubeList), 1);
    EXPECT_EQ(LitFrames(dialog->buttonBgList), 1);
    EXPECT_TRUE(Cube(3)->IsFrameActive());
    EXPECT_TRUE(Bg(2)->IsFrameActive());
    EXPECT_EQ(Saved("CurrentBackGroundIndex"), 2);
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 3);
    Tap(dialog->cubeButton.Get());   // the chosen tab pressed again stays chosen
    EXPECT_TRUE(dialog->cubeButton->pressed);
    EXPECT_TRUE(dialog->scrollCubeView->ActiveSelf());
}

TEST_F(Collection, APressWhileTheQuestionIsOpenDoesNothing) {
    Open();
    dialog->_OnClickCubeButtons(2);
    ASSERT_TRUE(StepUntil([&] { return manager->IsActive(); }));
    // Skin 3 is pressed once unbought and once bought, since the two take different ways: the
    // first would ask a second question, the second would select without asking.
    dialog->_OnClickCubeButtons(3);
    PlayerPrefsEx::SetInt("BuiedCubeItem3", 1, true);
    dialog->_OnClickCubeButtons(3);   // bought: would select at once
    // An empty queue shows that the press was dropped and not kept until the open question closes.
    EXPECT_TRUE(manager->dialogList.empty());
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 1);
    Answer(false);
    EXPECT_EQ(Points(), 150);
    EXPECT_EQ(Saved("BuiedCubeItem2"), 0);
}

TEST_F(Collection, YesChecksAgainSoPointsNeverGoBelowZeroAndNothingIsBoughtTwice) {
    Open();
    dialog->_OnClickCubeButtons(3);
    auto* question = manager->yesNoDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
    // The question was asked with 150 points in hand. Yes must compare the price of 150 with the
    // 100 left now, or the total would fall to -50.
    SetPoints(100);   // spent elsewhere meanwhile
    Answer(true);
    h.Step();
    EXPECT_EQ(OpenMessage(), "ポイントが足りません。");
    CloseOk();
    EXPECT_EQ(Points(), 100);
    EXPECT_EQ(Saved("BuiedCubeItem3"), 0);

    // With 150 points the price of 30 is no obstacle, so the refusal that follows can only come
    // from the skin being bought already. Both cases give the same message.
    SetPoints(150);
    dialog->_OnClickCubeButtons(2);
    ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
    PlayerPrefsEx::SetInt("BuiedCubeItem2", 1, true);   // bought meanwhile
    Answer(true);
    h.Step();
    EXPECT_EQ(OpenMessage(), "ポイントが足りません。");
    EXPECT_EQ(Points(), 150);
}

TEST_F(Collection, DataErrorsAreLoggedAndNeverSell) {
    // The capture starts before Open because the faults in the tables are logged while the buttons
    // are built.
    Engine::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("the sheet name of cube skin 6 is refused"));
    EXPECT_TRUE(log.Contains("cube skin 5 has a negative cost"));
    EXPECT_EQ(Cube(6)->itemImage->GetSprite(), nullptr);   // no picture, the dialog goes on
    EXPECT_EQ(Cube(5)->state(), State::UnBuy);
    // Taking away a cost of -5 would raise the points from 150 to 155, so a negative price has to
    // be refused before any sum is done.
    dialog->_OnClickCubeButtons(5);
    h.Step();
    EXPECT_EQ(OpenMessage(), "ポイントが足りません。");
    CloseOk();
    // An unknown id is only logged: no dialog opens, unlike the refusal for skin 5.
    dialog->_OnClickCubeButtons(99);
    dialog->_OnClickBgButtons(99);
    h.Step();
    EXPECT_TRUE(log.Contains("no cube skin with id 99"));
    EXPECT_TRUE(log.Contains("no background with id 99"));
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(Points(), 150);
}

TEST_F(Collection, APurchaseWhoseCommitFailsKeepsEverythingAsItWas) {
    Open();
    dialog->_OnClickCubeButtons(2);
    auto* question = manager->yesNoDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return manager->currentDialog == question; }));
    h.Step(15);
    // Commits start to fail only once the question is open, so everything saved before it is
    // intact and the purchase alone is hit.
    record->failCommits = true;
    Engine::LogCapture log;
    question->OnClickedYes();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("was not saved"); }));
    record->failCommits = false;
    // The values read back are the old ones, so the failed purchase leaves no trace in memory
    // either, and the counter does not start.
    EXPECT_EQ(Points(), 150);
    EXPECT_EQ(Saved("BuiedCubeItem2"), 0);
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 1);
    EXPECT_TRUE(Cube(1)->IsFrameActive());
    EXPECT_FALSE(Cube(2)->IsFrameActive());
    EXPECT_EQ(dialog->step, CollectionDialog::Step::Idle);
}

TEST_F(Collection, TutorialBuyGivesSkinTwoInUseAtNoCost) {
    Open();
    record->CommitsSinceLastCall();
    dialog->TutorialBuy();
    // The flag and the selection are saved together, without a question and without charging the
    // usual 30 points.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_EQ(Saved("BuiedCubeItem2"), 1);
    EXPECT_EQ(Saved("CurrentCubeSheetIndex"), 2);
    EXPECT_EQ(Points(), 150);
    EXPECT_EQ(Cube(2)->state(), State::Buied);
    EXPECT_EQ(LitFrames(dialog->buttonCubeList), 1);
}

TEST_F(Collection, TutorialLoadSceneMovesOnButTheMissingSceneOnlyLogs) {
    auto* stages = Client::Game::Model::StageInfo::Instance();
    stages->SetForwordStage(7);
    PlayerPrefsEx::SetInt("MovieInterval", 2, true);
    Engine::LogCapture log;
    dialog->TutorialLoadScene();
    h.Step(30);
    // The stage chosen beforehand becomes the current one and the interval drops from 2 to 1, even
    // though the scene itself cannot be loaded.
    EXPECT_EQ(stages->GetCurrentStage(), 7);
    EXPECT_EQ(Saved("MovieInterval"), 1);
    EXPECT_TRUE(log.Contains("ZombieScene"));
    EXPECT_TRUE(dialog->GetGameObject() != nullptr);   // the scene stays
    // The interval stops at 0 and does not go negative.
    PlayerPrefsEx::SetInt("MovieInterval", 0, true);
    dialog->TutorialLoadScene();
    EXPECT_EQ(Saved("MovieInterval"), 0);
}

// The button is put together by hand, without the dialog, so only its own painting is tested.
TEST(CubicItemButtonLooks, EachStatePaintsThePartsAsTheTableSays) {
    Engine::Testing::Harness h;
    Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>("Button");
    auto* plate = go->AddComponent<Engine::Image>();
    auto* b = go->AddComponent<CubicItemButton>();
    b->onButton = go->AddComponent<Engine::Button>();
    b->onButton->SetTargetGraphic(plate);
    auto part = [go](const char* name) { return Engine::GameObject::Create<Engine::RectTransform>(name, go->GetTransform()); };
    b->itemImage = part("Picture")->AddComponent<Engine::Image>();
    b->itemNameText = part("Name")->AddComponent<Engine::Text>();
    b->costImage = part("CostIcon")->AddComponent<Engine::Image>();
    b->costText = part("CostText")->AddComponent<Engine::Text>();
    b->Set(3, nullptr, "さくら", 150, "#FF8040");
    // This is the item colour #FF8040 in bytes. When the item is too dear the picture is shown at
    // half of it, 128, 64, 32, with the alpha kept.
    const Engine::Color32 base{255, 128, 64, 255};
    auto grey = [](std::uint8_t v) { return Engine::Color32{v, v, v, 255}; };
    // Colours are compared as bytes, since the halved float values need not match exactly.
    auto c32 = [](Engine::Color c) { return static_cast<Engine::Color32>(c); };
    struct Case {
        State state;
        Engine::Color32 plate, picture, ink;
        bool iconShown;
    } cases[] = {
        {State::Buiable, grey(222), base, grey(0), true},
        {State::UnBuy, grey(128), {128, 64, 32, 255}, grey(64), true},
        {State::Buied, grey(222), base, grey(0), false},
        {State::Buiable, grey(222), base, grey(0), false},   // hidden by Buied, it stays hidden
        {State::UnBuy, grey(128), {128, 64, 32, 255}, grey(64), false},
    };
    // The cases run in order on one button and build on each other: Buied hides the cost icon for
    // good, which is why Buiable and UnBuy expect it shown before that row and hidden after it.
    for (const auto& c : cases) {
        b->SetState(c.state);
        const auto what = static_cast<int>(c.state);
        EXPECT_EQ(c32(plate->GetColor()), c.plate) << what;
        EXPECT_EQ(c32(b->itemImage->GetColor()), c.picture) << what;
        EXPECT_EQ(c32(b->itemNameText->GetColor()), c.ink) << what;
        EXPECT_EQ(c32(b->costImage->GetColor()), c.ink) << what;
        EXPECT_EQ(c32(b->costText->GetColor()), c.ink) << what;
        EXPECT_EQ(b->costImage->GetGameObject()->ActiveSelf(), c.iconShown) << what;
    }
}

}  // namespace
}  // namespace CollectionTest
