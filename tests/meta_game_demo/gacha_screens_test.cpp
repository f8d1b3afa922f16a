// MetaGameDemo's gacha, dress-up and animal screens played by taps: a paid
// draw from banner to result and back, a draw the wallet cannot pay, a hat
// worn on the doll and still worn after a restart, and an animal unlocked,
// announced, chosen and still chosen after a restart.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include "Client/Framework/Core/ResourceManager.h"

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Observers/SpineObserver.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/Gacha/GachaWidgets.h"
#include "Client/Game/Controllers/Items/EquipmentController.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Game/Containers/Collections/CollectionButton.h"
#include "Client/Game/Containers/Collections/CollectionContainer.h"
#include "Client/Game/Containers/SkinAchievementContainer.h"
#include "Client/Game/Controllers/AchievementManager.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "Client/Scenes/MetaGameAnimals.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/MetaGameGacha.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/meta_game_demo/demo_fixture.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Game::Controllers::Items::EquipmentController;
using Client::Scenes::MetaGameGacha;

// Plays each screen by taps and checks the result in three places: the live objects, the
// controllers' singletons and the PlayerPrefs keys. Launch and Quit together stand for one run of
// the process. Quit drops the world and the singletons but leaves the in-memory preferences and
// the data folder, so Quit followed by Launch shows what was really saved. SetUp makes the
// process-wide settings once, before the first Launch, and TearDown undoes them after the last
// Quit. Launch looks up screens anew, so object pointers taken before a Quit must not be used
// after it.
class GachaScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Set here and not in Launch, so a restart inside a test goes on with the same store.
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        Client::Game::Model::Master::RegisterGameMasters();
        // The offscreen backend is made before the scene loads and stays through a Quit, so a
        // restarted scene draws into the same one.
        shot.emplace();
        Launch();
    }
    void TearDown() override {
        // The world goes first, while the backend, the font metrics and the data path it was
        // started with are still in place.
        Quit();
        shot.reset();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::FontMetrics::SetCurrent(nullptr);
        Engine::Application::SetPersistentDataPath({});
    }
    // A start of the process on the save store kept in memory.
    void Launch() {
        // Launch starts from an empty registry, whatever an earlier test left in it.
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
        ASSERT_TRUE(h.LoadScene("MetaGameDemo"));
        auto* demo = Engine::FindObjectOfType<Client::Scenes::MetaGameDemo>();
        ASSERT_NE(demo, nullptr);
        // A failed ASSERT leaves only Launch. From SetUp gtest then skips the test body, but a
        // test that calls Launch itself runs on with its next line.
        ASSERT_TRUE(h.StepUntil([demo] { return demo->IsStarted(); }));
        screens = Engine::FindObjectOfType<MetaGameGacha>();
        ASSERT_NE(screens, nullptr);
        h.Step(5);   // the sheets
        // The first start of a day shows the login calendar: close it.
        ASSERT_TRUE(h.StepUntil([] { return !Client::Framework::Core::ResourceManager::Instance()->IsLoading(); }));
        h.Step(2);
        // DemoPart also searches inactive children, so the dialog is found whether or not it is
        // showing. ActiveSelf then decides, and a second Launch that shows no calendar passes
        // straight through.
        auto* calendar = Part("Canvas", "LoginBonusDialog")->GetGameObject();
        if (calendar->ActiveSelf()) {
            h.Step(30);   // its open animation
            TapPart(Part("LoginBonusDialog", "CloseButton"));
            ASSERT_TRUE(h.StepUntil([calendar] { return !calendar->ActiveSelf(); }));
        }
    }
    void Quit() {
        // The objects are destroyed before the singletons are reset, and the registry is emptied
        // last. The resets are needed because these instances and flags are static and outlive the
        // world.
        Engine::World::Reset();
        // Without this the next Launch would go on with the item counts of the same object, and a
        // count that was never saved would go unnoticed.
        Client::ItemPossession::ResetInstanceForTests();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Engine::SceneRegistry::Clear();
    }
    static Engine::RectTransform* Part(const std::string& rootName, const std::string& name) {
        return Testing::DemoPart(rootName, name);
    }
    void TapPart(Engine::RectTransform* rect) { Testing::TapRect(h, rect); }
    // Adds up how many of each of the six items are owned, so repeats count too: eleven draws over
    // six ids still give 11, not 6.
    static int OwnedEquipment() {
        int n = 0;
        for (const int id : {1001, 1002, 1003, 2001, 2002, 2003}) n += Client::ItemPossession::Instance()->GetItemCount(id);
        return n;
    }
    void OpenCoinPage() {
        TapPart(Part("Canvas", "GachaEntry"));
        ASSERT_TRUE(screens->GachaPanel()->ActiveSelf());
        // The number in a banner's name is not its place on the screen. Banner1 is the coin gacha
        // and stands below Banner2, since ScreenRect's y grows upward.
        TapPart(Part("GachaPanel", "Banner1"));
        ASSERT_NE(screens->Page(), nullptr);
    }

    Testing::PackagedTexts texts;
    Testing::TempDir data;
    Engine::Testing::Harness h;
    std::optional<Testing::Offscreen> shot;
    MetaGameGacha* screens = nullptr;
};

TEST_F(GachaScreens, ElevenDrawsFromTheBannerToTheResultAndBack) {
    // Enough for one large draw and no second: 500 - 300 leaves 200, the figure checked in the
    // wallet, in the preferences and on the panel.
    CoinManager::Instance()->Set(500);
    OpenCoinPage();
    // The gem gacha's banner comes first (display order 1), then the coin one.
    EXPECT_LT(Part("GachaPanel", "Banner1")->ScreenRect().y, Part("GachaPanel", "Banner2")->ScreenRect().y);
    EXPECT_EQ(Part("GachaPanel", "Banner3"), nullptr);   // closed
    EXPECT_EQ(screens->Page()->oneCostText->GetText(), "30");
    EXPECT_EQ(screens->Page()->tenCostText->GetText(), "300");
    shot->Keep("gacha_page.png");

    // A fixed seed makes the drawn items, and so the kept pictures, the same on each run.
    Engine::Random::InitState(11);
    TapPart(Part("GachaPage", "TenButton"));
    // The draw is paid, saved and handed out while the movie is still to be watched. The button
    // priced at 300 gives eleven items, one more than ten single draws at 30.
    EXPECT_EQ(CoinManager::Instance()->Coins(), 200);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", -1), 200);
    EXPECT_EQ(OwnedEquipment(), 11);
    ASSERT_TRUE(screens->Movie()->GetGameObject()->ActiveSelf());
    h.Step();
    shot->Keep("gacha_movie.png");
    auto* result = screens->Result();
    ASSERT_TRUE(h.StepUntil([&] { return result->GetGameObject()->ActiveSelf(); }, 150));   // after 2 s
    EXPECT_FALSE(screens->Movie()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(result->workList.size(), 11u);
    // The back button is waited for before the cells are checked, so by the time the player can
    // leave, all eleven must be showing.
    ASSERT_TRUE(h.StepUntil([&] { return result->backButton->ActiveSelf(); }, 400));
    for (const auto& cell : result->workList) EXPECT_TRUE(cell->ActiveSelf());
    h.Step();
    shot->Keep("gacha_demo_result.png");

    TapPart(Part("GachaResult", "BackButton"));
    EXPECT_FALSE(result->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(screens->Page()->GetGameObject()->ActiveSelf());
    // rfind with position 0 is a prefix test: the text must begin with the coin amount and may go
    // on with anything after it.
    EXPECT_EQ(Part("GachaPanel", "Wallet")->GetGameObject()->GetComponent<Engine::Text>()->GetText().rfind("コイン 200", 0), 0u);
}

TEST_F(GachaScreens, TooFewCoinsShowAnOkDialogAndChangeNothing) {
    // 100 lies between the two prices, so the draw at 300 is refused while the one at 30 still
    // goes through later and leaves 70.
    CoinManager::Instance()->Set(100);
    OpenCoinPage();
    TapPart(Part("GachaPage", "TenButton"));
    auto* dialogs = Client::Framework::UI::Dialog::DialogManager::Instance();
    ASSERT_TRUE(h.StepUntil([&] { return dialogs->okDialog->GetGameObject()->ActiveSelf(); }, 60));
    EXPECT_EQ(dialogs->okDialog->messageText->GetText(), "コインが足りません");
    EXPECT_FALSE(screens->Movie()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CoinManager::Instance()->Coins(), 100);
    EXPECT_EQ(OwnedEquipment(), 0);
    // ActiveSelf is already true while the dialog is still opening, so half a second passes before
    // OK is pressed.
    h.StepSeconds(0.5f);
    TapPart(Part("DialogManager", "OkButton"));
    // The dialog has to be closed before the page under it is tapped again.
    ASSERT_TRUE(h.StepUntil([&] { return !dialogs->okDialog->IsActive(); }, 60));
    TapPart(Part("GachaPage", "OneButton"));   // one draw is affordable
    EXPECT_EQ(CoinManager::Instance()->Coins(), 70);
    EXPECT_EQ(OwnedEquipment(), 1);
}

TEST_F(GachaScreens, AWornHatShowsOnTheDollAndStaysAfterARestart) {
    EquipmentController::Instance()->Acquire(1001, 1);
    EquipmentController::Instance()->Acquire(2002, 1);
    TapPart(Part("Canvas", "EquipmentEntry"));
    ASSERT_TRUE(screens->EquipmentPanel()->ActiveSelf());
    h.Step();
    EXPECT_FALSE(Part("Doll", "Hat")->GetGameObject()->ActiveSelf());   // nothing worn yet
    // A cell's name ends in its item id, so the taps pick exactly the two items acquired above.
    TapPart(Part("EquipmentPanel", "Cell1001"));
    TapPart(Part("EquipmentPanel", "Cell2002"));
    h.Step(2);
    shot->Keep("equipment_doll.png");
    // Each slot has its own key holding the worn item's id. The default -1 is no item id, so a key
    // that was never written fails the check.
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentHat0ItemId", -1), 1001);
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentNeck0ItemId", -1), 2002);
    // Gives the sprite's name only when the part is active and has a sprite, otherwise an empty
    // string. It looks the part up on each call, which lets the same lambda serve after the
    // restart, when the doll is a new object.
    const auto worn = [&](const char* part) {
        auto* image = Part("Doll", part)->GetGameObject()->GetComponent<Engine::Image>();
        return image->GetGameObject()->ActiveSelf() && image->GetSprite() ? image->GetSprite()->name : std::string();
    };
    EXPECT_EQ(worn("Hat"), "hat_straw");
    EXPECT_EQ(worn("Neck"), "neck_bowtie");
    EXPECT_EQ(worn("NeckFront"), "neck_bowtie_knot");
    // Two items make three attachments, because the bow tie fills both Neck and NeckFront.
    EXPECT_EQ(screens->Doll()->attachSpriteList.size(), 3u);

    Quit();
    Launch();
    TapPart(Part("Canvas", "EquipmentEntry"));
    h.Step(2);
    EXPECT_EQ(worn("Hat"), "hat_straw");
    EXPECT_EQ(worn("Neck"), "neck_bowtie");
}

TEST_F(GachaScreens, AnUnlockPlaysTheBannerAndTheChosenAnimalIsKept) {
    using Client::Game::Controllers::SkinAchievementController;
    TapPart(Part("Canvas", "AnimalsEntry"));
    auto* animals = Engine::FindObjectOfType<Client::Scenes::MetaGameAnimals>();
    ASSERT_NE(animals, nullptr);
    ASSERT_TRUE(animals->Panel()->ActiveSelf());
    ASSERT_EQ(animals->Buttons().size(), 10u);
    // Buttons are indexed from 0: the cat is 0 and the dog 1, the same numbers GetCurrentIndex
    // returns.
    auto* dog = animals->Buttons()[1].Get();
    EXPECT_NE(dog->frameImage->GetColor(), Engine::Color::White);   // locked
    TapPart(Part("AnimalsPanel", "RaiseLogin"));
    TapPart(Part("AnimalsPanel", "RaiseLogin"));
    // Two logins are one short of the three needed, so nothing may be announced yet.
    EXPECT_FALSE(animals->Banner()->IsPlaying());
    TapPart(Part("AnimalsPanel", "Animal1"));   // locked: not chosen
    EXPECT_EQ(SkinAchievementController::Instance()->GetCurrentIndex(), 0);
    TapPart(Part("AnimalsPanel", "RaiseLogin"));   // the third login unlocks the dog
    EXPECT_TRUE(animals->Banner()->IsPlaying());
    // Progress and result are saved apart: the login count under one key, the unlocked flag of
    // animal 1 under another.
    EXPECT_EQ(PlayerPrefsEx::GetInt("SkinAchievementLogin", -1), 3);
    EXPECT_EQ(PlayerPrefsEx::GetInt("SkinCollectionAchieved1", -1), 1);
    h.StepSeconds(1);
    shot->Keep("animals_banner.png");
    auto* thumbnail = animals->Banner()->animalImage.Get();
    ASSERT_NE(thumbnail->GetSprite(), nullptr);
    EXPECT_EQ(thumbnail->GetSprite()->name, "Dog");
    EXPECT_EQ(animals->Banner()->text->GetText(), "新しいどうぶつがなかまになった！");
    // With the second above this makes 4.2 s since the unlock, by which time the banner must have
    // ended.
    h.StepSeconds(3.2f);
    EXPECT_FALSE(animals->Banner()->IsPlaying());
    EXPECT_EQ(dog->frameImage->GetColor(), Engine::Color::White);
    // The same tap that was refused while the dog was locked is now accepted.
    TapPart(Part("AnimalsPanel", "Animal1"));
    EXPECT_EQ(SkinAchievementController::Instance()->GetCurrentIndex(), 1);

    TapPart(Part("AnimalsPanel", "StageClear"));
    EXPECT_EQ(Client::Game::Controllers::AchievementManager::Instance()->GetAchievementCount(), 1);
    EXPECT_EQ(PlayerPrefsEx::GetInt("AchieveTagStageClear", -1), 1);

    Quit();
    Launch();
    // Read before any panel is opened, so the choice must come back with the start itself and not
    // with the animals screen.
    EXPECT_EQ(SkinAchievementController::Instance()->GetCurrentPrefabPath(), "City/Prefabs/Animals/Dog");
    TapPart(Part("Canvas", "AnimalsEntry"));
    EXPECT_NE(Part("AnimalsPanel", "Status")->GetGameObject()->GetComponent<Engine::Text>()->GetText().find("いぬ"),
              std::string::npos);
}

// An unlock, its banner, then the viewer: it opens on the chosen animal,
// pages to the new one, chooses it and closes; the grid and, after a
// restart, the viewer show it chosen.
TEST_F(GachaScreens, TheViewerChoosesTheUnlockedAnimalAndKeepsIt) {
    using Client::Game::Controllers::SkinAchievementController;
    TapPart(Part("Canvas", "AnimalsEntry"));
    auto* animals = Engine::FindObjectOfType<Client::Scenes::MetaGameAnimals>();
    ASSERT_NE(animals, nullptr);
    for (int i = 0; i < 3; ++i) TapPart(Part("AnimalsPanel", "RaiseLogin"));   // the third login unlocks the dog
    EXPECT_TRUE(animals->Banner()->IsPlaying());
    h.StepSeconds(4.2f);
    ASSERT_FALSE(animals->Banner()->IsPlaying());

    TapPart(Part("AnimalsPanel", "ViewerButton"));
    auto* viewer = animals->Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->root->ActiveSelf());
    EXPECT_EQ(viewer->currentIndex, 0);   // the cat, chosen from the start
    // A drag of 300 to the left, in 6 moves, turns to the next page. The 60 frames after it let
    // the page settle before the index is read.
    h.Drag({500, 568}, {200, 568}, 6);
    h.Step(60);
    ASSERT_EQ(viewer->currentIndex, 1);
    EXPECT_EQ(viewer->missionText->GetText(), "いぬ");
    shot->Keep("animals_viewer.png");
    // The dog stands white in the middle of the screen, over the panel.
    EXPECT_GT(Testing::CountPixels(shot->Image(), {200, 440, 240, 280},
                                   [](Engine::Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; }),
              3000);

    TapPart(Part("CollectionViewer", "SelectButton"));
    // Choosing also closes the viewer, with no tap on its close button.
    EXPECT_FALSE(viewer->root->ActiveSelf());
    EXPECT_EQ(SkinAchievementController::Instance()->GetCurrentIndex(), 1);
    EXPECT_NE(Part("AnimalsPanel", "Status")->GetGameObject()->GetComponent<Engine::Text>()->GetText().find("いぬ"),
              std::string::npos);

    Quit();
    Launch();
    TapPart(Part("Canvas", "AnimalsEntry"));
    TapPart(Part("AnimalsPanel", "ViewerButton"));
    // The old viewer went with Quit, so the pointer is fetched again from the new scene.
    viewer = Engine::FindObjectOfType<Client::Scenes::MetaGameAnimals>()->Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex, 1);
    EXPECT_EQ(viewer->RecordOfPage(1)->id, 1);
    TapPart(Part("CollectionViewer", "CloseButton"));
    EXPECT_FALSE(viewer->root->ActiveSelf());
}

}  // namespace

#endif  // KANAGRID_DEBUG
