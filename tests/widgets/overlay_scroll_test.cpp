// The loading overlay of the scene data, the page-snapping scroll view and
// the list scroller, dragged and tapped through the event system.
#include <cmath>
#include <vector>

#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/Observers/UI/ScrollContainer.h"
#include "Client/Framework/Observers/UI/ScrollSnapSelector.h"
#include "Client/Framework/Observers/UI/UIEffectManager.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "engine/render/camera.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using Client::Framework::Observerss::UI::LoadingContainer;
using Client::Framework::Observerss::UI::ScrollContainer;

using Overlay = WidgetsFixture;

TEST_F(Overlay, LoadingStaysUpUntilEveryShowIsMatchedAndTakesTheTapsMeanwhile) {
    LoadUiSheet();
    Engine::Button* button = MakeButton("Under", {220, 500, 200, 80});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    LoadingContainer* loading = Client::Scenes::AddLoadingOverlay(canvas);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LoadingContainer::Instance(), loading);
    Engine::GameObject* cover = loading->rootImage.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->ActiveSelf());

    loading->SetActive(true);
    loading->SetActive(true);
    loading->SetActive(false);
    EXPECT_EQ(loading->count, 1);
    EXPECT_TRUE(cover->ActiveSelf());
    h.Tap(Middle(button));
    EXPECT_EQ(clicks, 0);   // the cover takes it

    // The circle turns.
    Engine::Transform* circle = cover->GetTransform()->Find("Circle");
    ASSERT_NE(circle, nullptr);
    const float before = circle->LocalEulerAngles().z;
    h.Step(10);
    EXPECT_GT(std::abs(circle->LocalEulerAngles().z - before), 30);

    loading->SetActive(false);
    EXPECT_EQ(loading->count, 0);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_TRUE(loading->GetGameObject()->ActiveSelf());   // the container stays
    h.Tap(Middle(button));
    EXPECT_EQ(clicks, 1);

    // An extra hide goes below 0; the next show still shows.
    loading->SetActive(false);
    EXPECT_EQ(loading->count, -1);
    loading->SetActive(true);
    EXPECT_EQ(loading->count, 0);
    EXPECT_TRUE(cover->ActiveSelf());
}

// A horizontal page view 100 wide over a content 500 wide: 400 units of
// scrolling, so a normalised x of p is p x 400 units dragged.
class Snap : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        Engine::RectTransform* view = Client::Scenes::Box("Pages", canvas, {500, 500, 100, 100});
        view->GetGameObject()->AddComponent<Engine::Image>();
        selector = view->GetGameObject()->AddComponent<ScrollSnapSelector>();
        Engine::RectTransform* content = Client::Scenes::NewRect("Content", view);
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({500, 100});
        content->SetAnchoredPosition({0, 0});
        content->GetGameObject()->AddComponent<Engine::Image>();
        selector->SetContent(content);
        selector->SetVertical(false);
        selector->onEndDrag = [this](int hPage, int vPage) { ends.push_back({hPage, vPage}); };
    }
    // Drags the content left by `units` after the drag threshold, releases.
    void DragLeft(float units) {
        const Engine::Vector2 from{590, 550};
        Press(from);
        MoveTo(from - Engine::Vector2{20, 0});   // the drag begins here
        MoveTo(from - Engine::Vector2{20 + units, 0});
        Release(from - Engine::Vector2{20 + units, 0});
    }
    float X() const { return selector->HorizontalNormalizedPosition(); }

    ScrollSnapSelector* selector = nullptr;
    std::vector<std::pair<int, int>> ends;
};

TEST_F(Snap, AReleaseTakesTheNearestPageAndEasesThere) {
    struct Case {
        int pages;
        float releasedAt;
        int page;
        float settles;
    };
    const Case cases[] = {
        {5, 0.62f, 2, 0.5f},     // 2.48 pages
        {5, 0.625f, 2, 0.5f},    // 2.5: the even page
        {5, 0.875f, 4, 1.0f},    // 3.5: the even page
        {1, 0.62f, 0, 0.0f},     // a single page has no step: page 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pages << " pages, released at " << c.releasedAt);
        selector->Initialize(c.pages, 0, 0, 3);
        selector->SetHorizontalNormalizedPosition(0);
        h.Step();
        ends.clear();
        DragLeft(c.releasedAt * 400);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0], std::make_pair(c.page, 3));   // the vertical page is left as it was
        EXPECT_EQ(selector->hIndex, c.page);
        EXPECT_FALSE(std::isnan(selector->targetPosition.x));
        // Easing: a tenth of a second in it has moved, but not arrived.
        h.Step(6);
        EXPECT_GT(std::abs(X() - c.releasedAt), 0.01f);
        EXPECT_GT(std::abs(X() - c.settles), 1e-3f);
        ASSERT_TRUE(StepUntil([&] { return std::abs(X() - c.settles) < 1e-4f; }, 120));
        h.Step(10);
        EXPECT_NEAR(X(), c.settles, 1e-4f);
    }
}

TEST_F(Snap, SetPageEasesWithoutADrag) {
    selector->Initialize(5, 0, 0, 0);
    h.Step();
    selector->SetPage(3, 0);
    EXPECT_NEAR(selector->targetPosition.x, 0.75f, 1e-6f);
    ASSERT_TRUE(StepUntil([&] { return std::abs(X() - 0.75f) < 1e-4f; }, 120));
    EXPECT_TRUE(ends.empty());
}

// A vertical list of `items` rows of 40 in a view 100 high.
class ListScroll : public WidgetsFixture {
protected:
    ScrollContainer* Build(int items) {
        Engine::RectTransform* view = Client::Scenes::Box("List", canvas, {100, 100, 200, 100});
        view->GetGameObject()->AddComponent<Engine::Image>();
        scroll = view->GetGameObject()->AddComponent<Engine::ScrollRect>();
        Engine::RectTransform* content = Client::Scenes::NewRect("Content", view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 400});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < items; ++i) Client::Scenes::NewRect("Item" + std::to_string(i), content);
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        auto* list = view->GetGameObject()->AddComponent<ScrollContainer>();
        list->scrollRect = scroll;
        list->rootContents = content;
        return list;
    }
    Engine::ScrollRect* scroll = nullptr;
};

TEST_F(ListScroll, AnItemComesIntoViewAFifthOfASecondLater) {
    ScrollContainer* list = Build(10);
    scroll->SetVerticalNormalizedPosition(0);
    h.Step();
    list->SetItemPosition(0);
    h.StepSeconds(0.15f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    h.StepSeconds(0.1f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);   // the top

    // L = 800, 10 items: b = (80 + 15) x 3 / 800.
    list->SetItemPosition(3);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 95.0f * 3 / 800, 1e-4f);
    EXPECT_FLOAT_EQ(list->ItemPosition(8), 1 - 95.0f * 8 / 800);
    EXPECT_FLOAT_EQ(list->ItemPosition(-1), 1);   // b < 0
    EXPECT_FLOAT_EQ(list->ItemPosition(9), 1);    // b > 1
}

TEST_F(ListScroll, AnEmptyListGoesToTheTopAndAGoneListIsLeftAlone) {
    ScrollContainer* list = Build(0);
    EXPECT_FLOAT_EQ(list->ItemPosition(0), 1);
    EXPECT_FLOAT_EQ(list->ItemPosition(4), 1);

    list->SetItemPosition(4);
    Engine::Destroy(list->GetGameObject());   // before the delay is over
    h.StepSeconds(0.3f);                     // nothing runs (ASan would see it)
}

TEST_F(Overlay, EffectPositionsMapThroughTheCameraOntoTheCanvas) {
    Engine::GameObject* eye = Engine::GameObject::Create("Camera3D");
    auto* camera = eye->AddComponent<Engine::Camera>();
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* effects = UIEffectManager::Instance();
    EXPECT_TRUE(Near(effects->SpritePosition2UIPosition({0, 0, 0}), {0, 0, 0}));   // logged: nothing set
    EXPECT_TRUE(log.Contains("UIEffectManager"));
    effects->camera3D = camera;
    effects->canvasRect = canvas;
    h.Step();
    // Straight ahead of the camera: the middle of the screen, the canvas's pivot.
    EXPECT_TRUE(Near(effects->SpritePosition2UIPosition({0, 0, 5}), {0, 0, 0}, 1e-3f));
    const Engine::Vector3 screen = camera->WorldToScreenPoint({1, 2, 5});
    const Engine::Vector3 mapped = effects->SpritePosition2UIPosition({1, 2, 5});
    EXPECT_NEAR(mapped.x, screen.x - 320, 1e-2f);
    EXPECT_NEAR(mapped.y, screen.y - 568, 1e-2f);
    EXPECT_EQ(mapped.z, 0);
}

}  // namespace
}  // namespace WidgetsTest
