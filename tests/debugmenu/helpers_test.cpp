// The on-screen log window, the scene graph's named layers and the camera
// stretch.
#ifdef KANAGRID_DEBUG

#include <string>

#include "Client/Framework/Debugs/DebugLogWindow.h"
#include "Client/Framework/Debugs/StretchScreen.h"
#include "Client/Framework/GameComponent/SceneGraph.h"
#include "Client/Game/Scene/CommonSceneDebug.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/debugmenu/debug_menu_fixture.h"

namespace DebugMenuTest {
namespace {

using Client::Framework::Debugs::DebugLogWindow;
using Client::Framework::GameComponent::SceneGraph;
using Engine::GuiElementType;
using Engine::Vector3;

TEST_F(MenuFixture, LogWindowKeepsTheLast35LinesAndItsXHidesIt) {
    auto* window = DebugLogWindow::Instance();
    for (int i = 0; i < 36; ++i) window->Log("line " + std::to_string(i));
    ASSERT_EQ(window->logMsg.size(), 35u);
    EXPECT_EQ(window->logMsg.front(), "line 1");
    EXPECT_EQ(window->logMsg.back(), "line 35");

    h.Step();
    EXPECT_TRUE(Engine::Gui::Elements().empty());   // hidden until shown
    // This switches the window's own shown state, which activeSelf() reports. The game object's
    // state is checked apart from it, because the X below changes only the first of the two.
    window->SetActive(true);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
    h.Step();
    const auto x = Drawn(GuiElementType::Button, "X");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NEAR(x[0].rect.x, 576, 1e-3);        // 90 % of 640
    EXPECT_NEAR(x[0].rect.y, 34.08f, 1e-3);     // 3 % of 1136
    EXPECT_NEAR(x[0].rect.width, 38.4f, 1e-3);  // 6 % of the width, both sides
    EXPECT_NEAR(x[0].rect.height, 38.4f, 1e-3);
    const auto labels = Drawn(GuiElementType::Label);
    // All lines share one label, each ending in a line break, hence the start and end of its text
    // are compared.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text.rfind("line 1\nline 2\n", 0), 0u);
    EXPECT_EQ(labels[0].text.substr(labels[0].text.size() - 8), "line 35\n");

    h.Tap(Centre(x[0].rect));
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());   // only hidden
    // A further frame is run so that the elements come from a drawing made with the window already
    // hidden.
    h.Step();
    EXPECT_TRUE(Drawn(GuiElementType::Label).empty());
}

TEST_F(MenuFixture, CommonEntriesAndDebugLogTogglingTheWindow) {
    // With a menu type other than TestMenu the fixture sets no setup function, so the items are
    // those the class adds itself.
    auto* menu = MakeMenu<Client::Game::Scene::CommonSceneDebug>();
    std::vector<std::string> names;
    for (const auto& item : menu->debugItems) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"共通メニュー", "Close", "SaveClear", "DebugLog", ""}));
    EXPECT_EQ(menu->debugItems[0].type, DebugMenuBase::DebugItem::Label);
    EXPECT_EQ(menu->debugItems[4].type, DebugMenuBase::DebugItem::Line);

    Open();
    ASSERT_TRUE(TapButton("DebugLog"));
    auto* window = DebugLogWindow::Instance();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(menu->debugOpened);   // the entry leaves the menu open
    // Tapped without opening again, which works only because the first tap left the menu open.
    ASSERT_TRUE(TapButton("DebugLog"));
    EXPECT_FALSE(window->activeSelf());

    Engine::LogCapture log;
    // Called directly on the menu, not through a drawn button; the log line is the only effect
    // checked.
    menu->_ToggleBGM();
    EXPECT_TRUE(log.Contains("BGM On/OFF"));
}

TEST(SceneGraph, NamedLayersFoundOnceWithTheFirstOfTwoNamesKept) {
    Engine::Testing::Harness h;
    auto* root = Engine::GameObject::Create("Graph");
    root->GetTransform()->SetPosition({10, 0, 0});
    auto* firstUi = Engine::GameObject::Create("UI", root->GetTransform());
    Engine::GameObject::Create("UI", root->GetTransform());
    auto* game = Engine::GameObject::Create("Game", root->GetTransform());
    // With the root at (10, 0, 0) this puts the layer at (10, 100, 0) in the world, so a mix-up of
    // local and world positions would show below.
    game->GetTransform()->SetLocalPosition({0, 100, 0});
    root->AddComponent<SceneGraph>();

    // The capture is in place before the graph is first asked for, so the warning about the second
    // "UI" is caught. The count of 1 after two lookups shows that the second does not report it
    // again.
    Engine::LogCapture log;
    SceneGraph* graph = SceneGraph::Instance();
    ASSERT_EQ(graph->GetGameObject(), root);
    EXPECT_EQ(graph->Get("UI"), firstUi->GetTransform());
    EXPECT_EQ(graph->Get("UI"), firstUi->GetTransform());
    EXPECT_EQ(log.Count("SceneGraph内に同一名[UI]が存在します"), 1);
    EXPECT_EQ(graph->Get("Effects"), nullptr);

    auto* thing = Engine::GameObject::Create("Thing");
    thing->GetTransform()->SetPosition({3, 4, 5});
    // The object moves under the layer but keeps its world position: (3, 4, 5) becomes the local
    // (-7, -96, 5). Keeping the local values instead would place it at (13, 104, 5).
    graph->AddObject("Game", thing);
    EXPECT_EQ(thing->Parent(), game);
    const Vector3 kept = thing->GetTransform()->Position();
    EXPECT_NEAR(kept.x, 3, 1e-4);
    EXPECT_NEAR(kept.y, 4, 1e-4);
    EXPECT_NEAR(kept.z, 5, 1e-4);

    auto* stray = Engine::GameObject::Create("Stray");
    // An unknown layer name is not an error for the caller: the object simply stays without a
    // parent.
    graph->AddObject("Effects", stray);
    EXPECT_EQ(stray->Parent(), nullptr);
}

TEST(StretchScreen, OrthographicSizeFromTheDesignHeightOnWake) {
    struct Case {
        float screenHeight, pixelPerUnit, size;
    };
    // The size is half the height divided by the pixels per unit: 1136 / 2 / 0.01 = 56800, 1136 /
    // 2 / 1 = 568 and 960 / 2 / 0.02 = 24000.
    const Case cases[] = {{1136, 0.01f, 56800}, {1136, 1, 568}, {960, 0.02f, 24000}};
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        auto* go = Engine::GameObject::Create("Camera");
        go->SetActive(false);   // woken once the values are in, as scene data does
        auto* camera = go->AddComponent<Engine::Camera>();
        auto* stretch = go->AddComponent<Client::Framework::Debugs::StretchScreen>();
        stretch->screenHeight = c.screenHeight;
        stretch->pixelPerUnit = c.pixelPerUnit;
        // Activation alone must set the size, as no frame is run before the check. Values assigned
        // after this line would come too late for it.
        go->SetActive(true);
        // The float comparison allows a few rounding steps, needed because 0.01 and 0.02 have no
        // exact binary form.
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.screenHeight << " / " << c.pixelPerUnit;
    }
}

}  // namespace
}  // namespace DebugMenuTest

#endif  // KANAGRID_DEBUG
