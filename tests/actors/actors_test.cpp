// The actor state machine: shared states registered by key, the order of a
// change, ids, and the pool that steps and removes actors. A recorder state
// logs every call with what the actor showed at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Pools/ActorPool.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Controllers/CubeActor.h"
#include "Client/Game/Controllers/State/FSMManager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using Client::Framework::Actors::Base3DActor;
using Client::Framework::Actors::BaseFSM;
using Client::Framework::Pools::ActorPool;
using Client::Framework::Pools::ObjectPool;
using Client::Game::Controllers::State::FSMManager;
using Client::Game::Controllerss::CubeActor;
using State = CubeActor::State;

// One journal is shared by the fixture and its recorders, so lines from different states stand in
// the true order of the calls.
struct Journal {
    std::vector<std::string> lines;
};

// Logs "<name>.<call> <uniqId> current=<n> request=<n>"; its hooks may act
// on the actor in each call.
class Recorder : public BaseFSM {
public:
    Recorder(std::string name, std::shared_ptr<Journal> journal) : name_(std::move(name)), journal_(std::move(journal)) {}
    std::string_view ClassName() const override { return name_; }

    // Either hook may be left empty, in which case the call is only logged. A test may set or
    // clear them between steps.
    std::function<void(Base3DActor*)> onStart, onUpdate;

    // The hook runs between the two notes. A state change made inside it therefore logs its lines
    // between "OnStart" and "OnStart.end", which makes nesting visible.
    void OnStart(Base3DActor* self) override {
        BaseFSM::OnStart(self);
        Note("OnStart", self);
        if (onStart) onStart(self);
        Note("OnStart.end", self);
    }
    void OnUpdate(Base3DActor* self) override {
        Note("OnUpdate", self);
        if (onUpdate) onUpdate(self);
    }
    void OnDestroy(Base3DActor* self) override { Note("OnDestroy", self); }

private:
    void Note(const std::string& call, Base3DActor* self) {
        std::string line = name_ + "." + call + " " + std::to_string(self->uniqId);
        // Only a CubeActor has these two fields. For a plain Base3DActor, as in the pool tests,
        // the line ends after the id. The states print as numbers: CubeNone is 0, CubeIdle 2 and
        // CubeMove 3.
        if (auto* cube = dynamic_cast<CubeActor*>(self))
            line += " current=" + std::to_string(static_cast<int>(cube->currentState)) +
                    " request=" + std::to_string(static_cast<int>(cube->requestState));
        journal_->lines.push_back(std::move(line));
    }
    std::string name_;
    std::shared_ptr<Journal> journal_;
};

// Registers a recorder for each of two states in the shared manager and hands out cubes with known
// ids. Tests clear the journal after their preparations, so that they compare only the lines of
// the step under test.
class Actors : public ::testing::Test {
protected:
    void SetUp() override {
        fsm = FSMManager::Instance();
        // The manager holds the shared pointer; idle and move are borrowed and stay usable only
        // while their recorder is kept alive, which a second registration under the same key may
        // end.
        idle = fsm->AddState("CubeIdle", std::make_shared<Recorder>("Idle", journal));
        move = fsm->AddState("CubeMove", std::make_shared<Recorder>("Move", journal));
    }
    CubeActor* NewCube() {
        auto* cube = Engine::GameObject::Create("Cube")->AddComponent<CubeActor>();
        // Set by hand instead of through Initialize, so the first cube of each test is 101 and the
        // expected journal lines can be written out in full.
        cube->uniqId = ++ids;
        return cube;
    }
    std::vector<std::string>& Lines() { return journal->lines; }
    // A missing line yields a text that matches no expectation, so the test fails instead of
    // reading past the end.
    std::string Line(std::size_t i) { return i < Lines().size() ? Lines()[i] : std::string("(none)"); }

    Engine::Testing::Harness h;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    FSMManager* fsm = nullptr;
    Recorder* idle = nullptr;
    Recorder* move = nullptr;
    int ids = 100;
};

// The second registration replaces the entry and does not append one, so the list stays at two.
// The state also learns its key on being added.
TEST_F(Actors, AKeyRegisteredTwiceKeepsTheSecondStateUnderThatKey) {
    auto second = std::make_shared<Recorder>("Idle2", journal);
    fsm->AddState("CubeIdle", second);
    EXPECT_EQ(fsm->GetState("CubeIdle"), second);
    EXPECT_EQ(second->key, "CubeIdle");
    EXPECT_EQ(fsm->fsmList().size(), 2u);
    EXPECT_TRUE(fsm->IsState("CubeMove"));
    EXPECT_FALSE(fsm->IsState(""));
    EXPECT_FALSE(fsm->IsState("CubeFallDelete"));
}

// There is no shortcut for a change to the current state: it is left and entered again, in that
// order, on the same object. The state before then equals the current one.
TEST_F(Actors, AChangeToTheSameStateLeavesAndEntersTheOneObject) {
    CubeActor* cube = NewCube();
    cube->ChangeState(State::CubeIdle);
    Lines().clear();
    cube->ChangeState(State::CubeIdle);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Idle.OnDestroy 101 current=2 request=0", "Idle.OnStart 101 current=2 request=0",
                                                 "Idle.OnStart.end 101 current=2 request=0"}));
    EXPECT_EQ(cube->state.get(), idle);
    EXPECT_EQ(cube->beforeState, State::CubeIdle);
}

// One change made while a request for CubeMove is pending. Both request fields are given because
// the value is checked during the old state's OnDestroy and again after the change.
struct RequestCase {
    const char* name;
    State to;
    int requestAtOldDestroy;   // what the leaving state's OnDestroy sees
    State requestAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
    // dumping its bytes.
    friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class Requests : public Actors, public ::testing::WithParamInterface<RequestCase> {};

// The cube's own front: the change records before/current first, so the old
// state's OnDestroy already sees the new current state; a request for the
// state changed to is consumed before that OnDestroy, any other is kept.
TEST_P(Requests, AChangeConsumesOnlyTheRequestForItsOwnState) {
    const RequestCase& c = GetParam();
    CubeActor* cube = NewCube();
    cube->ChangeState(State::CubeIdle);
    cube->RequestState(State::CubeMove);
    Lines().clear();
    cube->ChangeState(c.to);
    const int to = static_cast<int>(c.to);
    // For ToMove the request matches the target, so the line reads "Idle.OnDestroy 101 current=3
    // request=0". For ToIdle it does not match and the line ends in "current=2 request=3".
    EXPECT_EQ(Line(0), "Idle.OnDestroy 101 current=" + std::to_string(to) + " request=" + std::to_string(c.requestAtOldDestroy));
    EXPECT_EQ(cube->requestState, c.requestAfter);
    EXPECT_EQ(cube->beforeState, State::CubeIdle);
    EXPECT_EQ(cube->currentState, c.to);
}

INSTANTIATE_TEST_SUITE_P(CubeActorFront, Requests,
                         ::testing::Values(RequestCase{"ToIdleKeepsIt", State::CubeIdle, 3, State::CubeMove},
                                           RequestCase{"ToMoveClearsIt", State::CubeMove, 0, State::CubeNone}),
                         [](const auto& info) { return std::string(info.param.name); });

// The inner change runs to its end before the outer one returns from OnStart. The outer one must
// write nothing to the actor's state after that call, or it would overwrite Idle with Move
// although Move has already been left.
TEST_F(Actors, AChangeFromInsideOnStartCompletesInsideTheOuterOne) {
    CubeActor* cube = NewCube();
    cube->ChangeState(State::CubeIdle);
    move->onStart = [](Base3DActor* self) { static_cast<CubeActor*>(self)->ChangeState(State::CubeIdle); };
    Lines().clear();
    cube->ChangeState(State::CubeMove);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Idle.OnDestroy 101 current=3 request=0",
                           "Move.OnStart 101 current=3 request=0",
                           "Move.OnDestroy 101 current=2 request=0",   // the inner change
                           "Idle.OnStart 101 current=2 request=0",
                           "Idle.OnStart.end 101 current=2 request=0",
                           "Move.OnStart.end 101 current=2 request=0",   // then the outer one returns
                       }));
    EXPECT_EQ(cube->state.get(), idle);
    // The inner change started from Move, so Move is recorded as the state before, not the Idle
    // from which the outer one began.
    EXPECT_EQ(cube->beforeState, State::CubeMove);
}

// The lookup has to succeed before anything else happens. If the old state were left first, the
// actor would have no valid state after a wrong key. Even the pending request for that key
// survives, although a successful change would consume it.
TEST_F(Actors, AChangeToAnUnregisteredKeyIsLoggedAndChangesNothing) {
    CubeActor* cube = NewCube();
    cube->ChangeState(State::CubeMove);
    cube->RequestState(State::CubeFallDelete);
    Lines().clear();
    Engine::LogCapture log;
    cube->ChangeState(State::CubeFallDelete);
    EXPECT_TRUE(log.Contains("no state registered as [CubeFallDelete]"));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(cube->state.get(), move);
    EXPECT_EQ(cube->currentState, State::CubeMove);
    // Still CubeNone from the first change, so the failed one recorded nothing.
    EXPECT_EQ(cube->beforeState, State::CubeNone);
    EXPECT_EQ(cube->requestState, State::CubeFallDelete);
    EXPECT_FALSE(fsm->ChangeState(cube, "Nothing"));
    EXPECT_EQ(fsm->GetState("Nothing"), nullptr);
}

// A new actor has a null state until its first change, and stepping it in that time must be
// harmless.
TEST_F(Actors, AnActorWithoutAStateStepsQuietly) {
    CubeActor* cube = NewCube();
    cube->OnUpdate();
    EXPECT_EQ(cube->state, nullptr);
    EXPECT_TRUE(Lines().empty());
}

// Ids come from a counter that moves on with every Initialize, so a reused actor cannot be
// mistaken for its earlier self by a holder of the old id.
TEST_F(Actors, IdsFollowTheOrderOfInitialisationAndAreNeverReused) {
    auto* a = Engine::GameObject::Create("A")->AddComponent<Base3DActor>();
    auto* b = Engine::GameObject::Create("B")->AddComponent<Base3DActor>();
    a->Initialize(nullptr);
    b->Initialize(nullptr);
    EXPECT_EQ(b->uniqId, a->uniqId + 1);
    EXPECT_TRUE(a->active);

    // Given back to the pool and taken again: a new id, the request cleared,
    // the old state kept until its owner changes it.
    auto parent = Engine::GameObject::Create("Road")->GetTransform();
    a->state = fsm->GetState("CubeIdle");
    // Set before the actor is given back, so that the check after the second Initialize proves
    // that the request is cleared there.
    a->SelfDestroyRequest(true);
    ObjectPool::Instance()->DestroyPool(a->GetGameObject());
    // Giving an actor back leaves its object inactive, so this stands in for taking it out again.
    a->GetGameObject()->SetActive(true);
    const int before = a->uniqId;
    a->Initialize(parent);
    // a was first given the id before b's. Its new one follows b's, so the counter has simply gone
    // on.
    EXPECT_EQ(a->uniqId, b->uniqId + 1);
    EXPECT_NE(a->uniqId, before);
    EXPECT_FALSE(a->IsDestory());
    EXPECT_EQ(a->state.get(), idle);
    EXPECT_EQ(a->cachedTransform()->Parent(), parent);
}

// ---- The actor pool ---------------------------------------------------------------

class Pool : public Actors {
protected:
    // An actor of the pool in the state "CubeIdle" (a recorder).
    Base3DActor* Add(const std::string& type) {
        // A plain Base3DActor has no ChangeState front of its own here, so the id comes from
        // Initialize and the state is entered through the manager.
        auto* actor = Engine::GameObject::Create(type)->AddComponent<Base3DActor>();
        actor->Initialize(nullptr);
        fsm->ChangeState(actor, "CubeIdle");
        pool->AddActor(actor, type);
        return actor;
    }
    std::vector<std::string> Updates() const {
        std::vector<std::string> out;
        // "Idle.OnUpdate " is 14 characters long, so the rest of the line is the id alone:
        // "Idle.OnUpdate 7" gives "7".
        for (const auto& line : journal->lines)
            if (line.rfind("Idle.OnUpdate", 0) == 0) out.push_back(line.substr(14));
        return out;
    }

    // Created after the base fixture's members, so the harness already exists when the object is
    // made.
    ActorPool* pool = Engine::GameObject::Create("ActorPool")->AddComponent<ActorPool>();
};

// The list still holds two actors in both steps. The request made in the second step is acted on
// only after the loop, so removal cannot disturb the iteration.
TEST_F(Pool, StepsEveryActorThenGivesBackThoseThatAskedAfterThePass) {
    Base3DActor* first = Add("Cube");
    Base3DActor* second = Add("Cube");
    std::vector<std::size_t> listedDuringSteps;
    idle->onUpdate = [&](Base3DActor* self) {
        listedDuringSteps.push_back(pool->GetActors("Cube").size());
        if (self == second) self->SelfDestroyRequest(true);
    };
    journal->lines.clear();
    pool->OnUpdate();
    EXPECT_EQ(Updates(), (std::vector<std::string>{std::to_string(first->uniqId), std::to_string(second->uniqId)}));
    EXPECT_EQ(listedDuringSteps, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(pool->GetActors("Cube"), (std::vector<Base3DActor*>{first}));
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    // A removed actor is not destroyed: it is switched off and parked under the object pool for
    // reuse.
    EXPECT_EQ(second->cachedTransform()->Parent(), ObjectPool::Instance()->GetTransform());
}

// The first actor's step adds to, deletes from and destroys within the list being walked. The pass
// must not skip c, step b, or step an actor that was added on the way.
TEST_F(Pool, ChangesDuringThePassTakeEffectAfterIt) {
    Base3DActor* a = Add("Cube");
    Base3DActor* b = Add("Cube");
    Base3DActor* c = Add("Cube");
    Base3DActor* gone = Add("Cube");
    Base3DActor* added = nullptr;
    Base3DActor* otherType = nullptr;
    idle->onUpdate = [&](Base3DActor* self) {
        if (self != a) return;
        // Adds one of its type and one of a new type, deletes the next actor,
        // and destroys another outright.
        added = Engine::GameObject::Create("New")->AddComponent<Base3DActor>();
        // Initialize gives this actor a new id, which the second pass is checked against. The one
        // of type "Chara" keeps the id it was constructed with.
        added->Initialize(nullptr);
        added->state = fsm->GetState("CubeIdle");
        pool->AddActor(added, "Cube");
        otherType = Engine::GameObject::Create("Chara")->AddComponent<Base3DActor>();
        otherType->state = fsm->GetState("CubeIdle");
        pool->AddActor(otherType, "Chara");
        pool->DeleteActor(b, "Cube");
        // Destruction is deferred to the end of the frame, so this actor is still stepped in the
        // current pass and still listed after it.
        Engine::Destroy(gone->GetGameObject());
    };
    journal->lines.clear();
    pool->OnUpdate();
    // b was given back at once and skipped; the new ones wait a frame.
    EXPECT_EQ(Updates(), (std::vector<std::string>{std::to_string(a->uniqId), std::to_string(c->uniqId),
                                                   std::to_string(gone->uniqId)}));
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->GetActors("Cube"), (std::vector<Base3DActor*>{a, c, gone, added}));

    h.Step();   // the destroyed object goes at the end of the frame
    // Without this, a's step would add two more actors in the second pass.
    idle->onUpdate = nullptr;
    journal->lines.clear();
    pool->OnUpdate();
    EXPECT_EQ(Updates(), (std::vector<std::string>{std::to_string(a->uniqId), std::to_string(c->uniqId),
                                                   std::to_string(added->uniqId), std::to_string(otherType->uniqId)}));
    // Types keep the order in which they were first added: "Cube" at 0, "Chara" at 1.
    ASSERT_EQ(pool->objectDict().size(), 2u);
    EXPECT_EQ(pool->objectDict()[0].actors.size(), 3u);   // the destroyed one dropped
    EXPECT_EQ(pool->objectDict()[1].type, "Chara");
}

// The actor is looked up under the given type only. Naming the wrong type leaves it listed and
// active, and a null actor is neither added nor searched for with any effect.
TEST_F(Pool, DeletingAnActorItDoesNotHoldDoesNothing) {
    Base3DActor* a = Add("Cube");
    pool->DeleteActor(a, "Chara");
    pool->DeleteActor(nullptr, "Cube");
    pool->AddActor(nullptr, "Cube");
    EXPECT_EQ(pool->GetActors("Cube"), (std::vector<Base3DActor*>{a}));
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    pool->DeleteActor(a, "Cube");
    EXPECT_TRUE(pool->GetActors("Cube").empty());
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
}

}  // namespace
