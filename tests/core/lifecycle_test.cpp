/*
 * Checks the order in which components receive their hooks, and how objects are built, found,
 * messaged and destroyed. Recorder components write "name:Hook" lines into one shared Journal,
 * which the tests compare with the expected order and clear between phases. Adding or activating a
 * component runs its first hooks at once, while Start, the updates and the final destruction
 * happen only when the Harness steps a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/core/recorder.h"

using namespace Engine;
using CoreTest::Journal;
using CoreTest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Adds a Recorder from inside its own Update, to show what happens to a component that arrives
// while a frame is running. The flag keeps it to a single one.
struct Spawner : Component {
    ENGINE_COMPONENT(Spawner, "CoreTest.Spawner")
public:
    void Update() override {
        if (!spawned) GetGameObject()->AddComponent<Recorder>("late");
        spawned = true;
    }
    bool spawned = false;
};

// Looks for a sibling in Awake, so the flag tells whether the Recorder was already attached at
// that moment.
struct Needy : Component {
    ENGINE_COMPONENT(Needy, "CoreTest.Needy")
public:
    void Awake() override { sawRecorder = GetComponent<Recorder>() != nullptr; }
    bool sawRecorder = false;
};

struct Special : Recorder {};

class Lifecycle : public ::testing::Test {
protected:
    // The Journal outlives a single test, so it has to start empty here.
    void SetUp() override { Journal().clear(); }
    Testing::Harness h;
};

TEST_F(Lifecycle, HooksRunInFrameOrderAndStartWaitsForTheNextFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Journal(), (Strings{"a:Awake", "a:OnEnable"}));
    Journal().clear();
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"a:Start", "a:Update", "a:LateUpdate", "a:OnGUI"}));
    Journal().clear();
    go->SetActive(false);
    h.Step();
    go->SetActive(true);
    // The step in between left no line, as an inactive object gets no frame hooks. Coming back
    // runs OnEnable only, not Awake a second time.
    EXPECT_EQ(Journal(), (Strings{"a:OnDisable", "a:OnEnable"}));
    Journal().clear();
    World::Get().SetPaused(true);
    World::Get().SetPaused(false);
    EXPECT_EQ(Journal(), (Strings{"a:Pause", "a:Resume"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"late:Awake", "late:OnEnable"}));
    Journal().clear();
    h.Step();
    EXPECT_EQ(Journal().front(), "late:Start");
}

// Outside a batch Awake runs inside AddComponent, and Needy, added first, would miss the Recorder.
// The batch holds the hooks back until the lambda returns.
TEST_F(Lifecycle, BuildBatchAwakensAfterEveryComponentIsThere) {
    Needy* needy = nullptr;
    BuildBatch([&] {
        GameObject* go = GameObject::Create("b");
        needy = go->AddComponent<Needy>();
        go->AddComponent<Recorder>("b");
        EXPECT_TRUE(Journal().empty());
    });
    EXPECT_TRUE(needy->sawRecorder);
    EXPECT_EQ(Journal(), (Strings{"b:Awake", "b:OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectAwakensWhenFirstActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->GetTransform());
    child->AddComponent<Recorder>("c");
    // The child is active itself, but its inactive parent holds back even Awake.
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"c:Awake", "c:OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off after AddComponent, so Awake and OnEnable are still recorded, but the frame
    // hooks no longer clutter the Journal.
    parent->AddComponent<Recorder>("p")->recordFrames = false;
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    Recorder* childRec = child->AddComponent<Recorder>("c");
    childRec->recordFrames = false;
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(childRec);
    h.Step();
    Journal().clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent->IsDestroying());
    // A lookup by name already skips an object marked for destruction, although handles to it
    // still hold.
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    h.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Both objects are disabled before either is destroyed, with the parent first in each round.
    EXPECT_EQ(Journal(), (Strings{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObjectAndTheTransformCannotGo) {
    GameObject* go = GameObject::Create("x");
    Recorder* r = go->AddComponent<Recorder>("x");
    r->recordFrames = false;
    LogCapture log;
    Destroy(go->GetTransform());
    // The refusal is only logged; the transform is still there after the step below.
    EXPECT_TRUE(log.Contains("Destroy refused"));
    Destroy(r);
    h.Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetTransform(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("late");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 29 and 31 frames lie on either side of the half second, so rounding in the summed frame
    // times does not decide the result.
    h.Step(29);
    EXPECT_TRUE(ref);
    h.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, NamedMessagesReachOnlyRegisteredHandlers) {
    GameObject* go = GameObject::Create("m");
    Recorder* r = go->AddComponent<Recorder>();
    std::string got;
    r->RegisterMessage("OnSubmit", [&](const std::string& arg) { got = arg; });
    EXPECT_TRUE(go->SendMessage("OnSubmit", "yes"));
    EXPECT_EQ(got, "yes");
    LogCapture log;
    // Hook names are not messages: without a registered handler even "Update" reaches nobody, and
    // the call returns false.
    EXPECT_FALSE(go->SendMessage("Update"));
    EXPECT_TRUE(log.Contains("SendMessage Update has no receiver"));
}

TEST_F(Lifecycle, LookupsFindDerivedExactAndByName) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->GetTransform());
    GameObject* grand = GameObject::Create("grand", child->GetTransform());
    auto* special = grand->AddComponent<Special>();
    // A plain lookup accepts a derived type, so Special answers for Recorder; the exact one below
    // does not.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), special);
    EXPECT_EQ(grand->GetComponentExact<Recorder>(), nullptr);
    EXPECT_EQ(grand->GetComponentExact<Special>(), special);
    EXPECT_EQ(grand->GetComponentInParent<Transform>(), grand->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("child/grand"), grand->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("grand"), nullptr);  // direct children only
    EXPECT_EQ(GameObject::Find("grand"), grand);
    child->SetActive(false);
    // Switching off the middle object hides everything under it from lookups, unless inactive
    // objects are asked for with true.
    EXPECT_EQ(GameObject::Find("grand"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), special);
    EXPECT_EQ(FindObjectOfType<Special>(), nullptr);
    EXPECT_NE(grand->GetInstanceID(), child->GetInstanceID());
}

TEST_F(Lifecycle, TemplatesRunTheirFactory) {
    Templates::Register("Prefabs/Cell", [](Transform* parent) {
        GameObject* go = GameObject::Create("Cell", parent);
        go->AddComponent<Recorder>("cell")->recordFrames = false;
        return go;
    });
    GameObject* holder = GameObject::Create("holder");
    auto tmpl = Templates::Find("Prefabs/Cell");
    ASSERT_TRUE(tmpl);
    GameObject* copy = tmpl->Instantiate(holder->GetTransform());
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(Journal(), (Strings{"cell:Awake", "cell:OnEnable"}));
    EXPECT_EQ(Templates::Find("Prefabs/None"), nullptr);
    // The registry is shared, so the template is removed to keep it out of later tests.
    Templates::Clear();
}

}  // namespace
