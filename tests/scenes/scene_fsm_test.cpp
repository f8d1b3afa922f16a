/*
 * Exercises a scene's state machine through states that write their hooks to a journal. The owner
 * holds both the journal and the machine; registering a state gives it its name and its entity,
 * through which a state can reach the machine and change it from inside a hook. The tests compare
 * the journal for order and the current and previous states for the outcome. Journals are cleared
 * between steps so that only the change at hand is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Scenes/SceneFSMController.h"
#include "engine/core/log.h"

using Client::Framework::Scenes::FSMState;
using Client::Framework::Scenes::SceneFSMController;

namespace {

// The state's base needs the owner's name while the owner holds the states, so the type is
// declared first. JournalState::OnStart uses the owner's machine and is therefore defined after
// both.
struct OwnerScene;

// Records every hook as "<state>.<hook>" with what the machine shows then.
struct JournalState : FSMState<OwnerScene> {
    // Not owned: it points into an OwnerScene, which has to outlive the state's last hook.
    std::vector<std::string>* journal = nullptr;
    explicit JournalState(std::vector<std::string>* j) : journal(j) {}
    void OnStart(const std::any& param) override;
    void OnUpdate() override { journal->push_back(stateName + ".OnUpdate"); }
    void OnDestroy() override { journal->push_back(stateName + ".OnDestroy"); }
};

// The journal is declared before the machine and so is destroyed after it. The machine gets this
// owner's address, which it hands to its states as entity.
struct OwnerScene {
    std::vector<std::string> journal;
    SceneFSMController<OwnerScene> fsm{this};
    std::shared_ptr<JournalState> Add(const std::string& name) {
        auto state = std::make_shared<JournalState>(&journal);
        fsm.RegisterState(name, state);
        return state;
    }
};

// "Init" hands over to "Idle" from its OnStart, as the puzzle scene does.
void JournalState::OnStart(const std::any& param) {
    // The pointer form of any_cast gives null for an empty or different value instead of throwing,
    // and that is logged as "-".
    const auto* text = std::any_cast<std::string>(&param);
    journal->push_back(stateName + ".OnStart(" + (text ? *text : "-") + ") current=" + entity->fsm.CurrentState()->stateName);
    // The entry is written before the change, because ChangeState runs Init's OnDestroy and Idle's
    // OnStart before it returns.
    if (stateName == "Init") entity->fsm.ChangeState("Idle", std::string("fromInit"));
}

TEST(SceneFSM, ReentrantChangeFromOnStartRunsInOrder) {
    OwnerScene scene;
    auto init = scene.Add("Init");
    auto idle = scene.Add("Idle");
    EXPECT_EQ(init->entity, &scene);
    EXPECT_EQ(init->stateName, "Init");

    scene.fsm.ChangeState("Init", std::string("go"));
    // Init is already current when its OnStart runs. The nested change ends Init before Idle
    // starts, and the outer ChangeState must not put Init back when it resumes.
    const std::vector<std::string> expected{
        "Init.OnStart(go) current=Init",
        "Init.OnDestroy",
        "Idle.OnStart(fromInit) current=Idle",
    };
    EXPECT_EQ(scene.journal, expected);
    EXPECT_EQ(scene.fsm.CurrentState(), idle.get());
    EXPECT_EQ(scene.fsm.PreviousState(), init.get());
}

TEST(SceneFSM, SameStateRestartsAndRevertSwaps) {
    OwnerScene scene;
    auto a = scene.Add("A");
    auto b = scene.Add("B");
    scene.fsm.ChangeState("A");
    scene.journal.clear();
    // Changing to the current state is a full restart, and it makes the state its own predecessor.
    scene.fsm.ChangeState("A");
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"A.OnDestroy", "A.OnStart(-) current=A"}));
    EXPECT_EQ(scene.fsm.PreviousState(), a.get());

    scene.fsm.ChangeState("B");
    // A revert is itself a change, so it records the state it leaves as the previous one. From B
    // it goes to A, and a second revert leads back to B.
    scene.fsm.RevertToPreviousState();
    EXPECT_EQ(scene.fsm.CurrentState(), a.get());
    scene.fsm.RevertToPreviousState();
    EXPECT_EQ(scene.fsm.CurrentState(), b.get());
    EXPECT_EQ(scene.fsm.PreviousState(), a.get());
}

TEST(SceneFSM, ChangeToNoStateLeavesTheMachineEmpty) {
    OwnerScene scene;
    auto a = scene.Add("A");
    scene.fsm.ChangeState("A");
    scene.fsm.OnUpdate();
    scene.journal.clear();
    // The empty pointer is given its full type so that the overload taking a state is chosen, not
    // the one taking a name. A still gets its OnDestroy and is kept as the previous state.
    scene.fsm.ChangeState(std::shared_ptr<FSMState<OwnerScene>>{});
    EXPECT_EQ(scene.journal, std::vector<std::string>{"A.OnDestroy"});
    EXPECT_EQ(scene.fsm.CurrentState(), nullptr);
    EXPECT_EQ(scene.fsm.PreviousState(), a.get());
    scene.fsm.OnUpdate();
    EXPECT_EQ(scene.journal.size(), 1u);

    // Without the reset, A would still be the previous state and the revert would start it again.
    scene.fsm.Reset();
    scene.fsm.RevertToPreviousState();  // no previous state: nothing
    EXPECT_EQ(scene.fsm.CurrentState(), nullptr);
    EXPECT_EQ(scene.journal.size(), 1u);
}

TEST(SceneFSM, UnknownAndDuplicateNamesLogAndChangeNothing) {
    OwnerScene scene;
    auto a = scene.Add("A");
    scene.fsm.ChangeState("A");
    scene.journal.clear();

    Engine::LogCapture log;
    scene.fsm.ChangeState("Missing");
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_TRUE(scene.journal.empty());
    EXPECT_EQ(scene.fsm.CurrentState(), a.get());

    OwnerScene other;
    // Writes to the first scene's journal but is registered with the other machine first, so its
    // entity shows whether the later, refused registration changed it.
    auto duplicate = std::make_shared<JournalState>(&scene.journal);
    EXPECT_EQ(other.fsm.RegisterState("A", duplicate), duplicate);
    EXPECT_EQ(scene.fsm.RegisterState("A", duplicate), nullptr);
    EXPECT_TRUE(log.Contains("already registered"));
    EXPECT_EQ(duplicate->entity, &other);  // the failed registration bound nothing
    // The name still leads to the first state, so this restarts a and not the duplicate.
    scene.fsm.ChangeState("A");
    EXPECT_EQ(scene.fsm.CurrentState(), a.get());
}

TEST(SceneFSM, UnregisteredCurrentStateStaysAliveUntilLeft) {
    OwnerScene scene;
    std::weak_ptr<JournalState> watch;
    {
        // The local pointer ends with the block, so afterwards only the machine can be keeping the
        // state alive.
        auto a = scene.Add("A");
        watch = a;
        scene.fsm.ChangeState("A");
        scene.fsm.UnregisterState(a.get());
    }
    // Unregistering removes the name, but the machine's hold on its current state remains, so
    // updates still reach it.
    ASSERT_FALSE(watch.expired());
    scene.fsm.OnUpdate();
    EXPECT_EQ(scene.journal.back(), "A.OnUpdate");
    Engine::LogCapture log;
    // The lookup goes by registered names only, so even the state that is running can't be
    // restarted by its old name.
    scene.fsm.ChangeState("A");
    EXPECT_TRUE(log.Contains("no state named"));
}

}  // namespace
