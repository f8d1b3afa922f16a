/*
 * Checks how three kinds of singleton are found, created and dropped across scene loads, and when
 * delayed callbacks run. A game singleton survives a scene change, a scene singleton is made anew
 * in each scene, and a plain one belongs to no scene at all. The delayed calls follow the game
 * clock, and those bound to an owner are skipped once it is gone. Time and scene changes move on
 * through the harness, so each test first sets up its objects and then steps frames.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "engine/testing/harness.h"

using namespace Engine;
using Client::Framework::Core::GameSingleton;
using Client::Framework::Core::SceneSingleton;
using Client::Framework::Core::Singleton;
using Client::Framework::Core::SystemBehaviour;
using Client::Framework::Vender::CoroutineCommon;

namespace Sample {

// The registered name has several dotted parts so that the tests can tell the full name, used in
// the logs, from its last part, used for the created object.
class Manager : public GameSingleton<Manager> {
    ENGINE_COMPONENT(Manager, "Sample.Sub.Manager")
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

class PerScene : public SceneSingleton<PerScene> {
    ENGINE_COMPONENT(PerScene, "Sample.PerScene")
public:
    // Runs the base step first and then counts, so a second initialization of the same instance
    // would show as 2.
    void Initialize() override {
        SceneSingleton<PerScene>::Initialize();
        ++initialized;
    }
    int initialized = 0;
};

struct Plain {
    int value = 0;
};

}  // namespace Sample

namespace {

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRegistry::Register("A", [](Scene&) {});
        // Puts a manager in the scene before anyone asks for the instance, so that Instance() has
        // one to adopt.
        SceneRegistry::Register("WithManager", [](Scene&) {
            GameObject::Create("Placed")->AddComponent<Sample::Manager>();
        });
    }
    // The scene registry is static and does not belong to the harness, so its entries are removed
    // here.
    void TearDown() override { SceneRegistry::Clear(); }
    Testing::Harness h;
};

// Instance() makes the object on first use and logs it, but leaves Initialize() uncalled, so code
// that relies on it must call it itself.
TEST_F(Singletons, GameSingletonCreatesOnceLogsAndNeverInitializes) {
    h.LoadScene("A");
    LogCapture log;
    Sample::Manager* m = Sample::Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject()->Name(), "Manager");
    EXPECT_TRUE(log.Contains("create SingletonBehaviour<Sample.Sub.Manager>"));
    EXPECT_TRUE(log.Contains("Sample.Sub.Manageris nothing"));
    EXPECT_EQ(m->initialized, 0);
    // Cleared so that the empty log checked below speaks only for the second load and lookup.
    log.Clear();
    h.LoadScene("A");
    EXPECT_EQ(Sample::Manager::Instance(), m);
    EXPECT_TRUE(log.Lines().empty());

    // Destroyed: the next use binds again.
    Destroy(m->GetGameObject());
    // The step lets the destruction take effect; the next lookup must then notice that its
    // remembered instance is gone.
    h.Step();
    Sample::Manager* again = Sample::Manager::Instance();
    // Not compared with m, since a new object could get the old address. The creation line in the
    // log is the proof.
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(log.Contains("create SingletonBehaviour<Sample.Sub.Manager>"));
}

// A component already in the scene is taken over instead of a new one being made, and its object
// is moved to the persistent scene so that the next load does not remove it.
TEST_F(Singletons, GameSingletonAdoptsAPlacedComponentAndKeepsIt) {
    h.LoadScene("WithManager");
    LogCapture log;
    Sample::Manager* m = Sample::Manager::Instance();
    EXPECT_EQ(m->GetGameObject()->Name(), "Placed");
    EXPECT_FALSE(log.Contains("is nothing"));
    h.LoadScene("A");
    EXPECT_EQ(Sample::Manager::Instance(), m);
    EXPECT_EQ(m->GetGameObject()->GetScene(), &SceneLoader::PersistentScene());
}

TEST_F(Singletons, SceneSingletonInitializesOncePerScene) {
    h.LoadScene("A");
    LogCapture log;
    Sample::PerScene* first = Sample::PerScene::Instance();
    EXPECT_EQ(Sample::PerScene::Instance(), first);
    EXPECT_EQ(first->initialized, 1);
    EXPECT_TRUE(log.Contains("PerScene is Initialized"));
    // The weak reference is what can still be asked after the load; the raw pointer first must not
    // be used by then.
    Ref<Sample::PerScene> firstRef(first);
    h.LoadScene("A");
    EXPECT_FALSE(firstRef);
    Sample::PerScene* second = Sample::PerScene::Instance();
    // The counter belongs to the new instance and starts at 0, so 1 means that it was initialized
    // once in its own right.
    EXPECT_EQ(second->initialized, 1);
}

TEST_F(Singletons, PlainSingletonIsMadeOnFirstUse) {
    Sample::Plain* p = Singleton<Sample::Plain>::Instance();
    p->value = 7;
    EXPECT_EQ(Singleton<Sample::Plain>::Instance()->value, 7);
    // The instance is static, so without this the value 7 would carry over to later tests.
    Singleton<Sample::Plain>::ResetInstanceForTests();
}

TEST_F(Singletons, SystemBehaviourHelpers) {
    GameObject* parent = GameObject::Create("parent");
    // The parent is moved and turned so that resetting local values and resetting world values
    // give different results.
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 30));
    parent->GetTransform()->SetPosition({1, 2, 3});
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    auto* sb = child->AddComponent<SystemBehaviour>();
    child->GetTransform()->SetLocalPosition({5, 5, 5});
    child->GetTransform()->SetLocalScale({3, 3, 3});
    sb->InitializeTransform();
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3::One());
    // The rotation is reset in world space, so the child ends up cancelling its parent's turn.
    // Position and scale are reset locally, which puts the child at the parent's position.
    EXPECT_TRUE(child->GetTransform()->Rotation() == Quaternion::Identity());

    sb->SetActive(false);
    EXPECT_FALSE(child->ActiveSelf());
    Destroy(child);
    h.Step();
    // The component is gone with its object; the weak cache keeps nothing alive.
}

class Delayed : public ::testing::Test {
protected:
    Testing::Harness h{0.1f};
};

// No frame is stepped, so both callbacks must have run inside the calls themselves. Callers cannot
// count on a delay when the time is 0 or less.
TEST_F(Delayed, ZeroOrNegativeSecondsRunBeforeReturning) {
    int runs = 0;
    CoroutineCommon::CallWaitForSeconds(0, [&] { ++runs; });
    CoroutineCommon::CallWaitForSeconds(-1, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

// The value -1 stands for "has not run"; frame 0 makes the call and frame 1 runs it.
TEST_F(Delayed, OneFrameNeverRunsInTheCallingFrame) {
    int ranAt = -1;
    CoroutineCommon::CallWaitForOneFrame([&] { ranAt = Time::FrameCount(); });
    EXPECT_EQ(ranAt, -1);
    h.Step();
    EXPECT_EQ(ranAt, 1);
}

TEST_F(Delayed, SecondsFollowTheTimeScaleAndSurviveSceneLoads) {
    SceneRegistry::Register("S", [](Scene&) {});
    int runs = 0;
    CoroutineCommon::CallWaitForSeconds(0.5f, [&] { ++runs; });
    h.LoadScene("S");
    Time::SetTimeScale(0.5f);
    h.Step(9);  // 0.45 s of game time
    EXPECT_EQ(runs, 0);
    // Two more frames bring the game time to 0.55 s. Stopping at exactly 0.5 s would leave the
    // result to float rounding.
    h.Step(2);
    EXPECT_EQ(runs, 1);
    SceneRegistry::Clear();
}

// The wait is two frames and five are stepped, so time enough passes in both halves. The second
// half shows that the same call does run while its owner lives.
TEST_F(Delayed, OwnerBoundCallSkipsOnceTheOwnerIsGone) {
    GameObject* owner = GameObject::Create("owner");
    int runs = 0;
    CoroutineCommon::CallWaitForSeconds(owner, 0.2f, [&] { ++runs; });
    Destroy(owner);
    h.Step(5);
    EXPECT_EQ(runs, 0);
    GameObject* kept = GameObject::Create("kept");
    CoroutineCommon::CallWaitForSeconds(kept, 0.2f, [&] { ++runs; });
    h.Step(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(Delayed, OwnerBoundOneFrameCallSkipsAnOwnerGoneByThen) {
    SceneRegistry::Register("Next", [](Scene&) {});
    struct Case {
        const char* name;
        std::function<void(GameObject*)> after;   // what happens to the owner after the call
        int runs;
    };
    // In the last row the 0.05 s delay runs out during the next 0.1 s frame, but the object stays
    // until that frame ends, so the callback still finds it.
    const Case cases[] = {
        {"kept", [](GameObject*) {}, 1},
        {"a scene change before the next frame", [&](GameObject*) { h.LoadScene("Next"); }, 0},
        {"destroyed in the same frame", [](GameObject* o) { Destroy(o); }, 0},
        {"asked to go, gone at the end of the next frame", [](GameObject* o) { Destroy(o, 0.05f); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* owner = GameObject::Create("owner");
        int runs = 0;
        CoroutineCommon::CallWaitForOneFrame(owner, [&] { ++runs; });
        // Happens after the call is queued and before any frame passes, so the owner has to be
        // checked when the callback is due.
        c.after(owner);
        h.Step(2);
        EXPECT_EQ(runs, c.runs);
    }
    int runs = 0;
    GameObject* doomed = GameObject::Create("doomed");
    // Here the owner is condemned before the call is made, the reverse order of the table's third
    // row; the callback is skipped all the same.
    Destroy(doomed);
    CoroutineCommon::CallWaitForOneFrame(doomed, [&] { ++runs; });
    h.Step(2);
    EXPECT_EQ(runs, 0);
    SceneRegistry::Clear();
}

}  // namespace
