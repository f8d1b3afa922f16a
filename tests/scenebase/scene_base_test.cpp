// The scene hooks around the start-up: a scene that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "tests/scenebase/scenebase_fixture.h"

namespace SceneBaseTest {
namespace {

// Keeps the order of the one-off hooks in calls. Updates are only counted, so that the frames
// stepped don't fill the list the tests compare.
class RecorderScene : public SceneBase {
    ENGINE_COMPONENT(RecorderScene, "SceneBaseTest.RecorderScene")

public:
    std::vector<std::string> calls;
    int updates = 0;

    void Initialize() override { calls.push_back("Initialize"); }
    void OnUpdate() override { ++updates; }
    void OnSuspend() override { calls.push_back("OnSuspend"); }
    void OnResume() override { calls.push_back("OnResume"); }
};

class SceneHooks : public SceneBaseFixture {
protected:
    RecorderScene* Load() {
        // The component is created by the scene's own builder, so it comes to life with the load,
        // as a packaged scene's would. Elsewhere is an empty scene to leave for.
        Engine::SceneRegistry::Register("Recorder", [](Engine::Scene&) { Engine::GameObject::Create("Scene")->AddComponent<RecorderScene>(); });
        Engine::SceneRegistry::Register("Elsewhere", [](Engine::Scene&) {});
        EXPECT_TRUE(h.LoadScene("Recorder"));
        return Engine::FindObjectOfType<RecorderScene>();
    }
    static void Pause(bool paused) { Engine::World::Get().SetPaused(paused); }
};

TEST_F(SceneHooks, OnUpdateRunsOnlyOnceTheSceneHasStarted) {
    RecorderScene* scene = Load();
    h.Step();
    ASSERT_FALSE(scene->IsStarted()) << "the packaged masters load over later frames";
    EXPECT_EQ(scene->updates, 0);
    ASSERT_TRUE(StepUntil([scene] { return scene->IsStarted(); }));
    EXPECT_EQ(scene->calls, std::vector<std::string>{"Initialize"});
    EXPECT_EQ(scene->updates, 0);   // started during this frame's Update, after its own
    // One OnUpdate for each frame after the one in which the scene started.
    h.Step(3);
    EXPECT_EQ(scene->updates, 3);
}

TEST_F(SceneHooks, APauseBeforeTheStartSuspendsAndItsResumeDoesNothing) {
    RecorderScene* scene = Load();
    h.Step();
    ASSERT_FALSE(scene->IsStarted());
    // OnSuspend is passed on even before the start, while OnResume is held back until the scene
    // has started, so only the first call shows up in the record.
    Pause(true);
    Pause(false);
    EXPECT_EQ(scene->calls, std::vector<std::string>{"OnSuspend"});
    ASSERT_TRUE(StepUntil([scene] { return scene->IsStarted(); }));
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"OnSuspend", "Initialize"}));
}

TEST_F(SceneHooks, AfterTheStartAPauseHoldsTweensAndTheResumeRestartsThemAndResumesOnce) {
    RecorderScene* scene = Load();
    ASSERT_TRUE(StepUntil([scene] { return scene->IsStarted(); }));
    float value = 0;
    // Runs from 0 to 10 in one second after a delay of half a second, which is 30 frames of delay
    // and 60 of movement.
    Engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetDelay(0.5f);
    h.Step(60);   // the delay and half the tween
    EXPECT_NEAR(value, 5.0f, 0.2f);

    Pause(true);
    h.Step(10);
    EXPECT_NEAR(value, 5.0f, 0.2f) << "paused";
    // The resume restarts the tween from its beginning, delay included, rather than going on from
    // 5.
    Pause(false);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"Initialize", "OnSuspend", "OnResume"}));
    h.Step(20);   // within the delay again
    EXPECT_EQ(value, 0.0f);
    h.Step(60);
    // 80 frames have passed since the resume. 30 of them were the delay, which leaves 50 of the
    // tween's 60, or about 8.33.
    EXPECT_NEAR(value, 10.0f * 50 / 60, 0.2f);
}

TEST_F(SceneHooks, ASceneLeftBeforeTheStartUpEndsRunsNoneOfItsStart) {
    Load();
    h.Step();
    // Leaves while the masters are still loading, so the start-up sequence finishes with its scene
    // already gone.
    Engine::SceneLoader::LoadScene("Elsewhere");
    h.Step();
    ASSERT_EQ(Engine::SceneLoader::ActiveScene().Name(), "Elsewhere");
    ASSERT_TRUE(StepUntil([] { return Client::Framework::Scenes::Boot::Instance()->isInitialized; }));
    // Two more frames give a late start the chance to show itself before the checks that nothing
    // ran.
    h.Step(2);
    // -1 means that the launch counter was never written.
    EXPECT_EQ(Int(GameConfig::SaveKey::StartUp), -1);
    EXPECT_FALSE(SceneBase::IsInitalized());
    EXPECT_FALSE(log.Contains("SceneBase [Initialized]"));
}

}  // namespace
}  // namespace SceneBaseTest
