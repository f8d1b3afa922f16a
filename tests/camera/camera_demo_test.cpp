// The debug scene CameraDemo played by taps: Battle, two stages on, and a
// double shake that is one; offscreen pictures kept for a look.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include "Client/Scenes/CameraDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Client::Scenes::CameraDemo;
using Engine::Vector3;

// Drives the debug camera scene through its own buttons and checks the rig after the taps. A tap
// lands on the centre of a named button, the scene changes plugin or stage or starts a shake, and
// the test reads the rig, the root's position, the label and the count of running tweens. The
// scenes must be registered before one can be loaded by name.
class CameraDemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Scenes::RegisterAll();
        ASSERT_TRUE(h.LoadScene("CameraDemo"));
        demo = Engine::FindObjectOfType<CameraDemo>();
        ASSERT_NE(demo, nullptr);
    }
    void Tap(const char* button) { h.Tap(CameraDemo::ButtonCentre(button)); }
    Engine::Transform* Root() const { return demo->Rig()->cameraRoot.Get(); }

    Engine::Testing::Harness h;
    ::Testing::Offscreen shot;
    CameraDemo* demo = nullptr;
};

TEST_F(CameraDemoScene, BattleEasesTwoStagesOnAndADoubleShakeIsOne) {
    h.Step(2);
    EXPECT_EQ(demo->Rig()->GetCurrentPluginName(), "NormalCameraPlugin");
    EXPECT_EQ(demo->Label()->GetText(), "NormalCameraPlugin  stage 0");
    shot.Keep("camera_demo.png");

    Tap("Battle");
    EXPECT_EQ(demo->Rig()->GetCurrentPluginName(), "BattleCameraPlugin");
    Tap("Stage +");
    Tap("Stage +");
    EXPECT_EQ(demo->Stage(), 2);
    float x = Root()->LocalPosition().x;
    for (int frame = 0; frame < 240; ++frame) {
        h.Step();
        ASSERT_GT(Root()->LocalPosition().x, x) << frame;   // easing on, never past
        ASSERT_LT(Root()->LocalPosition().x, 13);
        x = Root()->LocalPosition().x;
    }
    // Each frame takes 1/60 of the gap, so a gap of 30, as from stage 0's x of -17, shrinks to 30
    // x (59/60)^240, about 0.53, which is inside the tolerance.
    EXPECT_NEAR(Root()->LocalPosition().x, 13, 0.6f);
    EXPECT_EQ(Root()->LocalPosition().z, 17);
    h.Step();
    EXPECT_EQ(demo->Label()->GetText(), "BattleCameraPlugin  stage 2");
    shot.Keep("camera_demo_stage2.png");

    Tap("Shake");
    EXPECT_TRUE(demo->Rig()->shaking);
    Tap("Shake");
    // A tap during a shake adds no second tween, so the count stays 1.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    h.StepSeconds(0.4f);
    EXPECT_FALSE(demo->Rig()->shaking);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);

    // Each plugin's button makes it current.
    for (const char* name : CameraDemo::kPluginButtons) {
        // Button names are the plugin names without their ending: Battle gives BattleCameraPlugin.
        Tap(name);
        EXPECT_EQ(demo->Rig()->GetCurrentPluginName(), std::string(name) + "CameraPlugin");
    }
}

}  // namespace

#endif  // KANAGRID_DEBUG
