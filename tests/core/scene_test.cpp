/*
 * Drives scene loads, the persistent scene, parenting and teardown through a harness that runs
 * whole frames. The fixture registers its scene builders before each test, and a test then loads
 * by name and looks objects up again with Find. Ref handles show whether an object died, since
 * they turn false once it is destroyed, while raw pointers are kept for objects that must survive.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/core/recorder.h"

using namespace Engine;
using CoreTest::Journal;
using CoreTest::Recorder;

namespace {

struct Loader : Component {
    ENGINE_COMPONENT(Loader, "CoreTest.Loader")
public:
    // Asks for the load in the middle of a frame. The loader belongs to the scene being replaced,
    // so it is gone before it could ask again.
    void Update() override { SceneLoader::LoadScene("Second"); }
};

// Moves another root under its own object as it is switched off.
struct Adopter : Component {
    ENGINE_COMPONENT(Adopter, "CoreTest.Adopter")
public:
    Ref<GameObject> adoptee;

protected:
    void OnDisable() override {
        // The Ref is tested first because the adoptee may already have been destroyed when this
        // hook runs.
        if (adoptee) adoptee->GetTransform()->SetParent(GetTransform());
    }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        builds = 0;
        // The builder captures the fixture to count its runs, so TearDown clears the registry
        // before the fixture goes away.
        SceneRegistry::Register("First", [this](Scene&) {
            ++builds;
            // Frame hooks are muted so that stepping does not fill the journal.
            GameObject::Create("FirstRoot")->AddComponent<Recorder>("first")->recordFrames = false;
        });
        SceneRegistry::Register("Second", [](Scene&) { GameObject::Create("SecondRoot"); });
    }
    void TearDown() override { SceneRegistry::Clear(); }
    Testing::Harness h;
    int builds = 0;
};

TEST_F(Scenes, LoadHappensAtTheSceneStepAndKeepsSurvivors) {
    ASSERT_TRUE(h.LoadScene("First"));
    EXPECT_EQ(SceneLoader::ActiveScene().Name(), "First");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->GetTransform());
    DontDestroyOnLoad(keeperChild);  // applies to its root
    Ref<GameObject> first(GameObject::Find("FirstRoot"));

    Loader* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    Ref<Loader> loaderRef(loader);
    // One step covers both halves: Update asks for "Second", and the scene step later in the same
    // frame tears down "First" and builds the new scene.
    h.Step();
    EXPECT_FALSE(loaderRef);
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneLoader::ActiveScene().Name(), "Second");
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
    // Comparing with the old pointer shows that the same object survived, not a rebuilt one of the
    // same name.
    EXPECT_EQ(GameObject::Find("KeeperChild"), keeperChild);
    EXPECT_EQ(keeper->GetScene(), &SceneLoader::PersistentScene());
    EXPECT_EQ(keeperChild->GetScene(), &SceneLoader::PersistentScene());
}

// Asking for the active scene again is a full reload: the builder runs a second time and the old
// root dies, although a root of the same name exists afterwards.
TEST_F(Scenes, LoadingTheCurrentNameBuildsItAfresh) {
    h.LoadScene("First");
    Ref<GameObject> old(GameObject::Find("FirstRoot"));
    h.LoadScene("First");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
}

TEST_F(Scenes, UnknownNameLogsAndChangesNothing) {
    h.LoadScene("First");
    LogCapture log;
    EXPECT_FALSE(SceneLoader::LoadScene("Nowhere"));
    // The refused request must leave nothing pending, so a frame is run to give a stray load its
    // chance to happen.
    h.Step();
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(SceneLoader::ActiveScene().Name(), "First");
    EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
}

TEST_F(Scenes, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // A move, a turn and a scale together make the parent's space differ from world space in every
    // part, so a conversion that skipped one of them would show.
    a->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->GetTransform()->SetPosition({3, 4, 5});

    // By default the world placement is kept. With a parent scale of 2, the child's local scale
    // has to become 0.5 for the world scale to stay 1.
    b->GetTransform()->SetParent(a->GetTransform());
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(3, 4, 5));
    EXPECT_EQ(b->GetTransform()->LossyScale(), Vector3(1, 1, 1));
    EXPECT_EQ(a->GetTransform()->ChildCount(), 1);

    // With false the local values are kept instead. The child's small local offset is then read
    // first as a world position and, once attached again, through the parent's transform.
    b->GetTransform()->SetParent(nullptr, false);
    b->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_EQ(b->GetTransform()->Position(), a->GetTransform()->TransformPoint(b->GetTransform()->LocalPosition()));

    LogCapture log;
    // The new parent is already a child of this object, so accepting it would close a loop in the
    // hierarchy. The call logs and leaves the object a root.
    a->GetTransform()->SetParent(b->GetTransform());
    EXPECT_TRUE(log.Contains("SetParent refused"));
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(Scenes, SiblingOrderFollowsSetSiblingIndex) {
    GameObject* p = GameObject::Create("p");
    GameObject* c0 = GameObject::Create("c0", p->GetTransform());
    GameObject* c1 = GameObject::Create("c1", p->GetTransform());
    GameObject* c2 = GameObject::Create("c2", p->GetTransform());
    // The order goes from c0, c1, c2 to c2, c0, c1, and the next call makes it c2, c1, c0.
    c2->GetTransform()->SetAsFirstSibling();
    c0->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(p->GetTransform()->GetChild(0), c2->GetTransform());
    EXPECT_EQ(p->GetTransform()->GetChild(1), c1->GetTransform());
    EXPECT_EQ(p->GetTransform()->GetChild(2), c0->GetTransform());
    // An index past the last child answers null.
    EXPECT_EQ(p->GetTransform()->GetChild(3), nullptr);
    EXPECT_EQ(c1->GetTransform()->GetSiblingIndex(), 1);
}

// A's OnDisable hangs B under A while A is already going away. A teardown that trusted a list of
// roots made beforehand could miss B or visit it twice, so B must be gone and its two closing
// hooks must appear exactly once, in order.
TEST_F(Scenes, RootAdoptedByADyingRootGoesWithItsHooksRun) {
    // Both ways a scene's objects go: a scene load and the world's end.
    for (const bool byLoad : {true, false}) {
        SCOPED_TRACE(byLoad ? "scene load" : "world reset");
        Journal().clear();
        SceneRegistry::Register("Tangle", [](Scene&) {
            GameObject* a = GameObject::Create("A");
            GameObject* b = GameObject::Create("B");
            b->AddComponent<Recorder>("b")->recordFrames = false;
            a->AddComponent<Adopter>()->adoptee = b;
        });
        h.LoadScene("Tangle");
        Ref<GameObject> b(GameObject::Find("B"));
        // Drops what building the scene wrote, which leaves just the teardown to compare.
        Journal().clear();
        if (byLoad) {
            h.LoadScene("Second");
            EXPECT_EQ(SceneLoader::ActiveScene().Name(), "Second");
        } else {
            World::Reset();
        }
        EXPECT_FALSE(b);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"b:OnDisable", "b:OnDestroy"}));
    }
}

}  // namespace
