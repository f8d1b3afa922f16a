// The tap effect's placement rule for each canvas type, and a template that
// does not load.
#include <gtest/gtest.h>

#include "Client/Game/Controllers/Effect/TapEffectManager.h"
#include "Client/Scenes/EffectTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using Client::Game::Controllers::Effect::CanvasType;
using Client::Game::Controllers::Effect::TapEffectManager;
using Engine::Vector3;

// The fields are assigned inside the batch; after BuildBatch returns it would be too late for
// anything the component reads as it wakes.
TapEffectManager* MakeManager(const std::string& prefab, CanvasType type, Engine::Camera* camera) {
    TapEffectManager* taps = nullptr;
    Engine::BuildBatch([&] {   // scene data is set before it wakes
        taps = Engine::GameObject::Create("Taps")->AddComponent<TapEffectManager>();
        taps->effectPrefabName = prefab;
        taps->canvasType = type;
        taps->uguiCamera = camera;
    });
    return taps;
}

// The camera gets no tag, so the manager is handed it through uguiCamera.
Engine::Camera* MakeCamera(bool orthographic, Vector3 at) {
    auto* go = Engine::GameObject::Create("UiCamera");
    go->GetTransform()->SetPosition(at);
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->orthographic = orthographic;
    return cam;
}

// Each case gets its own harness, so neither cameras nor rings from an earlier row can affect the
// next.
TEST(TapEffect, EachCanvasTypePlacesTheRingByItsRule) {
    struct Case {
        const char* name;
        CanvasType type;
        int camera;   // 0 none, 1 orthographic, 2 perspective
        Vector3 want;
    };
    // The first two rows pass a perspective camera on purpose: had it been used, the ring would
    // land at (320, 568), so (100, 200) shows that these canvas types ignore it.
    const Case cases[] = {
        {"overlay: the touch", CanvasType::ScreenSpaceOverlay, 2, {100, 200, 0}},
        {"camera canvas: the touch", CanvasType::ScreenSpaceCamera, 2, {100, 200, 0}},
        {"world, orthographic camera: back to the touch", CanvasType::WorldSpace, 1, {100, 200, 0}},
        // A perspective camera's world point at depth 0 is its own position,
        // which it sees at the middle of the screen.
        {"world, perspective camera: the screen's middle", CanvasType::WorldSpace, 2, {320, 568, 0}},
        {"world, no camera at all: the origin", CanvasType::WorldSpace, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Client::Scenes::RegisterEffectTemplates();
        // The camera stands off the origin, so a world point left unconverted would not pass for
        // the touch position.
        Engine::Camera* camera = c.camera == 0 ? nullptr : MakeCamera(c.camera == 1, {3, 4, -10});
        TapEffectManager* taps = MakeManager(Client::Scenes::kTapEffectPrefab, c.type, camera);
        h.Step(2);   // the template's load
        h.Tap({100, 200});
        // Stops the test here when no ring was made, since element 0 is read next.
        ASSERT_EQ(taps->touchEffectList.size(), 1u) << c.name;
        const Vector3 got = taps->touchEffectList[0]->GetTransform()->Position();
        EXPECT_NEAR(got.x, c.want.x, 1e-3) << c.name;
        EXPECT_NEAR(got.y, c.want.y, 1e-3) << c.name;
        EXPECT_NEAR(got.z, c.want.z, 1e-3) << c.name;
        EXPECT_EQ(taps->touchEffectList[0]->currentAnimationKey, "Start") << c.name;
    }
}

// A missing template must not break input: taps go on being accepted and no ring is listed.
TEST(TapEffect, ATemplateThatDidNotLoadIsLoggedOnceAndShowsNothing) {
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    TapEffectManager* taps = MakeManager("Prefabs/Effect/NoSuchEffect", CanvasType::ScreenSpaceOverlay, nullptr);
    h.Step(2);
    h.Tap({100, 200});
    h.Tap({300, 400});
    EXPECT_TRUE(taps->touchEffectList.empty());
    // Two taps were made, so one line means that the failure is not reported again for each tap.
    EXPECT_EQ(log.Count("TapEffectManager: no tap effect"), 1);
}

}  // namespace
