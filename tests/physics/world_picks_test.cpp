// What the pointer picks in the world, driven by taps through the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Core/InputManager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

using namespace Engine;
using Client::Framework::Core::InputManager;

namespace {

// Writes down what the input manager answers in each frame with a touch.
class PickProbe : public Component {
    ENGINE_COMPONENT(PickProbe, "InputTest.PickProbe")

public:
    // One entry in each list per frame with a touch, so the same index means the same frame.
    std::vector<std::string> objects3D, objects2D;
    std::vector<bool> overUI;

protected:
    void Update() override {
        InputManager* input = InputManager::Instance();
        // Frames without a touch add nothing. In the tests below a tap is seen in two frames,
        // which is why each one yields a pair of equal entries.
        if (input->touchCount() == 0) return;
        const auto name = [](GameObject* go) { return go ? go->Name() : std::string("null"); };
        objects3D.push_back(name(input->GetTouchGameObject()));
        objects2D.push_back(name(input->GetTouch2DGameObject()));
        overUI.push_back(input->IsUITouch());
    }
};

class Picks : public ::testing::Test {
protected:
    void SetUp() override {
        input = InputManager::Instance();
        probe = GameObject::Create("probe")->AddComponent<PickProbe>();
    }
    static Camera* MainCamera(bool orthographic) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // Set back from the z 0 plane where the tests put their objects, so they lie in front of
        // the camera.
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->orthographic = orthographic;
        // The size is half the height of the view: 2 * 5.68 * 100 = 1136.
        camera->orthographicSize = 5.68f;   // 100 pixels a unit on the 640 x 1136 screen
        return camera;
    }
    void TapAndForget(Vector2 at) {
        h.Tap(at);
        // Parks the mouse off the screen and gives that a frame, so the next tap doesn't begin
        // with the pointer still at this one.
        InputFeed::MouseMove({-100, -100});
        h.Step();
    }

    Testing::Harness h;
    InputManager* input = nullptr;
    PickProbe* probe = nullptr;
};

TEST_F(Picks, GetTouchGameObjectFindsTheBoxUnderTheTapThroughAPerspectiveCamera) {
    MainCamera(false);
    GameObject::Create("cube")->AddComponent<BoxCollider>();
    h.Tap({320, 568});   // the centre of the view
    h.Tap({30, 30});     // a corner: beside the cube
    EXPECT_EQ(probe->objects3D, (std::vector<std::string>{"cube", "cube", "null", "null"}));
}

TEST_F(Picks, GetTouch2DGameObjectFindsTheSpriteUnderTheTapAndNothingBesideIt) {
    MainCamera(true);
    GameObject* sprite = GameObject::Create("sprite");
    sprite->GetTransform()->SetPosition({1, 2, 0});
    sprite->AddComponent<SpriteRenderer>();
    sprite->AddComponent<BoxCollider2D>();
    // World (1, 2) is 100 and 200 pixels from the view's centre at (320, 568), which gives (420,
    // 768); y grows upwards.
    h.Tap({420, 768});   // the sprite's centre
    // 0.4 right and 0.38 down from the centre, within the half size of 0.5.
    h.Tap({460, 730});   // inside, near its corner
    h.Tap({480, 768});   // 0.1 beyond its right edge
    EXPECT_EQ(probe->objects2D, (std::vector<std::string>{"sprite", "sprite", "sprite", "sprite", "null", "null"}));
}

TEST_F(Picks, IsUITouchOverAButtonAndBesideIt) {
    GameObject* c = GameObject::Create<RectTransform>("Canvas");
    c->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* rt = GameObject::Create<RectTransform>("button", c->GetTransform())->GetTransformAs<RectTransform>();
    // Anchors and pivot at the lower left corner make the button cover x 100 to 300 and y 100 to
    // 180. Of the points tapped, (200, 140) is its centre and (400, 140) lies 100 beyond its right
    // edge.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({100, 100});
    rt->SetSizeDelta({200, 80});
    rt->GetGameObject()->AddComponent<Image>();
    rt->GetGameObject()->AddComponent<Button>();

    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "touch" : "mouse");
        input->SetSmartPhone(phone);
        // The probe lives through both passes, so its list starts afresh for each.
        probe->overUI.clear();
        for (Vector2 at : {Vector2{200, 140}, Vector2{400, 140}}) {
            if (phone) {
                // One frame after the press and another after the release, so the finger is seen
                // twice, as a mouse tap is.
                InputFeed::TouchDown(0, at);
                h.Step();
                InputFeed::TouchUp(0, at);
                h.Step();
            } else {
                TapAndForget(at);
            }
        }
        EXPECT_EQ(probe->overUI, (std::vector<bool>{true, true, false, false}));
    }
}

}  // namespace
