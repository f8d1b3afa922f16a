// The animal collection viewer: pages by model (a missing model leaves no
// page, and the chosen animal is found by its record id), the current page's
// model large, a locked animal's mission and gauge, an unlocked one's name
// and select button, models that follow the scrolling pages and turn, and
// how it looks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/UI/ScrollSnapSelector.h"
#include "Client/Game/Containers/Collections/CollectionContainer.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "Client/Scenes/AnimalTemplates.h"
#include "Client/Scenes/CollectionTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "tests/achievements/meta_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"

namespace AchievementsTest {
namespace {

using Client::Game::Containers::Collections::CollectionContainer;
using Client::Game::Controllers::SkinAchievementController;
using Kind = Master::CollectionModel::AchieveType;

SkinAchievementController* Skins() { return SkinAchievementController::Instance(); }

class Viewer : public MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        Client::Scenes::RegisterResultWidgetTemplates();
        Client::Scenes::RegisterCollectionTemplates();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Client::Framework::Core::ResourceManager::Instance()->LoadSpriteSheets(
            {Client::Scenes::kUiSpriteSheet, Client::Scenes::kAnimalSideSheet});
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        h.Step(5);
    }
    // A viewer built on the table now installed, shown.
    CollectionContainer* Open() {
        auto* viewer = Client::Scenes::InstantiateTemplate<CollectionContainer>(Client::Scenes::kCollectionViewerTemplate, nullptr);
        if (!viewer) return nullptr;
        viewer->Initialize();
        viewer->SetActive(true);
        return viewer;
    }
    static Engine::Vector3 Scale(const CollectionContainer* v, std::size_t page) {
        return v->animalObjectList[page]->GetTransform()->LocalScale();
    }
    static Engine::Color Tint(const CollectionContainer* v, std::size_t page) {
        return v->animalObjectList[page]->GetComponent<Engine::SkinnedMeshRenderer>()->GetMaterial()->Color();
    }
    // Drags the pages from one screen x to another, at the height of the models.
    void DragPages(float from, float to) { h.Drag({from, 568}, {to, 568}, 6); }

    Testing::PackagedTexts texts;
};

TEST_F(Viewer, AMissingModelLeavesNoPageAndTheOthersKeepTheirRecords) {
    Skins()->SetValue(Kind::Result, 2, false);   // unlocks record 4 (count 0), then…
    Skins()->SetValue(Kind::Result, 2, false);   // …record 3 (Bear)
    Skins()->SetCurrentIndex(3);
    Engine::LogCapture cap;
    CollectionContainer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(cap.Contains("CollectionMaster:5"));
    EXPECT_TRUE(cap.Contains("AddAnimal:prefabName=Unicorn is null"));
    ASSERT_EQ(viewer->pageRecords, (std::vector<std::size_t>{0, 1, 2, 3}));
    ASSERT_EQ(viewer->animalObjectList.size(), 4u);
    // The content holds the pages: 4 x 320 + 320, an anchor in the middle of each page's view.
    EXPECT_EQ(viewer->contentRoot->SizeDelta().x, 1600);
    for (std::size_t page = 0; page < 4; ++page)
        EXPECT_EQ(viewer->scrollViewPointList[page]->AnchoredPosition().x, 320.0f * static_cast<float>(page + 1));
    // Opened on the chosen record's page; its model at twice its size.
    EXPECT_EQ(viewer->currentIndex, 3);
    EXPECT_EQ(viewer->scrollSnapSelector->hIndex, 3);
    EXPECT_EQ(Scale(viewer, 3), (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(Scale(viewer, 0), (Engine::Vector3{1, 1, 1}));
    // Tinted by lock, on the layer the viewer's camera draws, child included.
    EXPECT_EQ(Tint(viewer, 0), CollectionContainer::kUnlockedTint);
    EXPECT_EQ(Tint(viewer, 1), CollectionContainer::kLockedTint);
    EXPECT_EQ(Tint(viewer, 3), CollectionContainer::kUnlockedTint);
    const int ui = Engine::LayerMask::NameToLayer("UI");
    for (auto* t : viewer->animalObjectList[2]->GetComponentsInChildren<Engine::Transform>(true))
        EXPECT_EQ(t->GetGameObject()->Layer(), ui) << t->GetGameObject()->Name();
    EXPECT_EQ(viewer->canvasCamera->cullingMask, 1 << ui);
    h.Step();
    EXPECT_EQ(viewer->animalObjectList[1]->GetComponentInChildren<Engine::SpriteRenderer>(true)->color,
              CollectionContainer::kLockedTint);   // the side view follows its mesh's tint

    // Choosing on a page stores the record id, not the page.
    Skins()->SetCurrentIndex(0);
    viewer->_OnEndDrag(3, 0);
    viewer->OnClickSelect();
    EXPECT_EQ(Stored("SkinAchivementCurrentIndex"), 3);
    EXPECT_EQ(Skins()->GetCurrentPrefabPath(), "City/Prefabs/Animals/Bear");
}

TEST_F(Viewer, TheChosenAnimalIsFoundByItsRecordIdAfterARestart) {
    // Record 1's model is missing: Rabbit (id 2) is on page 1.
    Table<Master::CollectionMaster>(R"([
        {"id": 0, "achieveType": "None", "count": 0, "name": "ANIMAL_NAME_CAT", "prefabName": "Cat"},
        {"id": 1, "achieveType": "Login", "count": 3, "name": "ANIMAL_NAME_DOG", "prefabName": "Griffin"},
        {"id": 2, "achieveType": "Login", "count": 5, "name": "ANIMAL_NAME_RABBIT", "prefabName": "Rabbit"},
        {"id": 3, "achieveType": "Login", "count": 9, "name": "ANIMAL_NAME_BEAR", "prefabName": ""},
        {"id": 4, "achieveType": "Login", "count": 9, "name": "ANIMAL_NAME_FOX", "prefabName": "../Fox"}
    ])");
    Skins()->SetValue(Kind::Login, 5, false);
    Skins()->SetValue(Kind::Login, 5, false);
    Engine::LogCapture cap;
    CollectionContainer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(cap.Contains("AddAnimal:i=3 is null string"));
    EXPECT_TRUE(cap.Contains("AddAnimal:i=4 has a model name that is not a plain name"));
    ASSERT_EQ(viewer->pageRecords, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(viewer->currentIndex, 0);   // Cat, the chosen one by default
    int selected = 0, closed = 0;
    viewer->onClickSelect = [&] { ++selected; };
    viewer->onClickClose = [&] { ++closed; };
    DragPages(500, 160);
    h.Step(60);
    ASSERT_EQ(viewer->currentIndex, 1);
    ASSERT_TRUE(viewer->selectButton->ActiveSelf());
    h.Tap(viewer->selectButton->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    EXPECT_EQ(Stored("SkinAchivementCurrentIndex"), 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(viewer->root->ActiveSelf());

    // A new viewer (as after a restart) opens on the Rabbit's page.
    Engine::Destroy(viewer->GetGameObject());
    h.Step();
    viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex, 1);
    EXPECT_EQ(viewer->RecordOfPage(1)->id, 2);
    EXPECT_EQ(Scale(viewer, 1), (Engine::Vector3{2, 2, 2}));
    // A chosen record without a page opens page 0.
    Skins()->SetCurrentIndex(3);
    viewer->Initialize();
    EXPECT_EQ(viewer->currentIndex, 0);

    // No model at all: no page, nothing to choose.
    Table<Master::CollectionMaster>(R"([{"id": 0, "achieveType": "None", "name": "ANIMAL_NAME_CAT", "prefabName": "Griffin"}])");
    viewer->Initialize();
    EXPECT_TRUE(viewer->pageRecords.empty());
    EXPECT_EQ(viewer->contentRoot->SizeDelta().x, 320);
    EXPECT_FALSE(viewer->selectButton->ActiveSelf());
    EXPECT_FALSE(viewer->gaugeContainer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(viewer->missionText->GetText(), "");
    viewer->OnClickSelect();
    EXPECT_EQ(Stored("SkinAchivementCurrentIndex"), 3);
    EXPECT_FALSE(viewer->root->ActiveSelf());
}

// A locked page shows the mission with its count and current value and the
// gauge at value / count (full for a count of 0 or less); an unlocked page
// its name and the select button. A locked animal cannot be chosen.
TEST_F(Viewer, LockedPagesShowTheMissionAndTheGauge) {
    Table<Master::CollectionMaster>(R"([
        {"id": 0, "achieveType": "None", "count": 0, "name": "ANIMAL_NAME_CAT", "prefabName": "Cat"},
        {"id": 1, "achieveType": "Login", "count": 3, "achieveText": "COLLECTION_MISSION_LOGIN", "name": "ANIMAL_NAME_DOG", "prefabName": "Dog"},
        {"id": 2, "achieveType": "Result", "count": 0, "achieveText": "COLLECTION_MISSION_LOGIN", "name": "ANIMAL_NAME_RABBIT", "prefabName": "Rabbit"},
        {"id": 3, "achieveType": "Result", "count": -2, "achieveText": "COLLECTION_MISSION_LOGIN", "name": "ANIMAL_NAME_BEAR", "prefabName": "Bear"}
    ])");
    Skins()->_SetValue(Kind::Login, 2);
    CollectionContainer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    struct Case {
        int page;
        bool unlocked;
        std::string text;
        float bar;
        std::string goal;
    };
    const Case cases[] = {
        {0, true, "ねこ", 0, ""},
        {1, false, "3日ログインしよう（いま2日）", 2 / 3.0f, "3"},
        {2, false, "0日ログインしよう（いま0日）", 1, "0"},
        {3, false, "-2日ログインしよう（いま0日）", 1, "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        viewer->_OnEndDrag(c.page, 0);
        EXPECT_EQ(viewer->selectButton->ActiveSelf(), c.unlocked);
        EXPECT_EQ(viewer->gaugeContainer->GetGameObject()->ActiveSelf(), !c.unlocked);
        EXPECT_EQ(viewer->missionText->GetText(), c.text);
        if (c.unlocked) continue;
        EXPECT_NEAR(viewer->gaugeContainer->barImage->LocalScale().x, c.bar, 1e-5);
        EXPECT_EQ(viewer->gaugeContainer->goalText->GetText(), c.goal);
        EXPECT_EQ(viewer->gaugeContainer->startText->GetText(), "0");
    }
    Engine::LogCapture cap;
    int selected = 0;
    viewer->onClickSelect = [&] { ++selected; };
    viewer->_OnEndDrag(1, 0);
    viewer->OnClickSelect();
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(viewer->root->ActiveSelf());
    EXPECT_EQ(Stored("SkinAchivementCurrentIndex"), -1);
    EXPECT_TRUE(cap.Contains("record 1 is locked"));
}

// Each model stands where its page's anchor is on the screen while the
// pages scroll, and turns about y once every 10 s, however often the viewer
// is built again.
TEST_F(Viewer, ModelsFollowTheirPagesAndTurn) {
    CollectionContainer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t page = 0; page < viewer->animalObjectList.size(); ++page) {
            const Engine::Vector3 seen = viewer->canvasCamera->WorldToScreenPoint(viewer->animalObjectList[page]->GetTransform()->Position());
            EXPECT_NEAR(seen.x, viewer->scrollViewPointList[page]->Position().x, 0.5f) << page;
        }
    };
    h.Step();
    check("opened");
    EXPECT_NEAR(viewer->canvasCamera->WorldToScreenPoint(viewer->animalObjectList[0]->GetTransform()->Position()).x, 320, 0.5f);
    DragPages(500, 260);
    viewer->OnUpdate();
    check("dragged");
    h.Step(60);
    viewer->OnUpdate();
    check("settled");
    EXPECT_EQ(viewer->currentIndex, 1);
    EXPECT_NEAR(viewer->canvasCamera->WorldToScreenPoint(viewer->animalObjectList[1]->GetTransform()->Position()).x, 320, 0.5f);

    viewer->Initialize();   // built again: the old models go, the new ones turn at the same pace
    h.Step();
    h.StepSeconds(2.5f);
    for (const auto& model : viewer->animalObjectList) {
        const Engine::Vector3 forward = model->GetTransform()->Forward();
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg, 90, 3) << model->Name();
    }
    h.StepSeconds(5);
    const Engine::Vector3 forward = viewer->animalObjectList[0]->GetTransform()->Forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg, -90, 4);   // 270 degrees on
    int meshes = 0;   // the first build's models are gone
    for (Engine::Component* c : Engine::World::Get().AllComponents())
        meshes += dynamic_cast<Engine::SkinnedMeshRenderer*>(c) ? 1 : 0;
    EXPECT_EQ(meshes, static_cast<int>(viewer->animalObjectList.size()));
}

class ViewerShot : public Viewer {
protected:
    void SetUp() override {
        ASSERT_TRUE(Engine::Fonts::Available());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        shot = std::make_unique<Testing::Offscreen>();
        Viewer::SetUp();
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>()->backgroundColor = Client::Scenes::kPaper;
    }
    void TearDown() override {
        shot.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
        Viewer::TearDown();
    }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return Testing::CountPixels(shot->Image(), r, test);
    }

    std::unique_ptr<Testing::Offscreen> shot;
};

// The locked dog in the middle, large and grey, over its mission and a
// gauge two thirds full; the owned cat white at the left edge; both over the
// panel and under the texts.
TEST_F(ViewerShot, AGreyAndAWhiteModelOverThePanelAndTheGauge) {
    Skins()->_SetValue(Kind::Login, 2);
    CollectionContainer* viewer = Open();
    ASSERT_NE(viewer, nullptr);
    DragPages(500, 200);
    h.Step(90);
    ASSERT_EQ(viewer->currentIndex, 1);
    viewer->OnUpdate();
    h.Step();
    shot->Keep("collection_viewer.png");
    const auto grey = [](Engine::Color32 c) {
        return std::abs(c.r - c.g) < 6 && std::abs(c.g - c.b) < 6 && c.r > 90 && c.r < 170;
    };
    const auto white = [](Engine::Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; };   // not the panel's
    const Engine::Rect dog{200, 440, 240, 280}, cat{0, 480, 40, 160};
    EXPECT_GT(Count(dog, grey), 8000);
    EXPECT_EQ(Count(dog, white), 0);
    EXPECT_GT(Count(cat, white), 300);
    EXPECT_EQ(Count({560, 480, 80, 160}, white), 0);   // the locked rabbit at the right edge
    // The gauge two thirds full: the bar's orange over 2/3 of its 428 units.
    const Engine::Rect gauge = viewer->gaugeContainer->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    int orange = 0;
    for (float x = gauge.xMin(); x < gauge.xMax(); ++x) {
        const Engine::Color32 c = Testing::ScreenPixel(shot->Image(), {x, gauge.center().y});
        orange += c.r > 200 && c.g > 110 && c.g < 190 && c.b < 90 ? 1 : 0;
    }
    EXPECT_NEAR(orange, 428 * 2 / 3.0f, 8);
}

}  // namespace
}  // namespace AchievementsTest
