// The contact observers over the engine's physics phase, the sprite touch
// observer picked by harness drags through an orthographic camera, the
// particle watcher and the HUD follower.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Observers/Collision2DObserver.h"
#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Framework/Observers/HUDOverlay.h"
#include "Client/Framework/Observers/ParticleObserver.h"
#include "Client/Framework/Observers/SpriteTouchEvent.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace ObserversTest {
namespace {

using namespace Client::Framework::Observerss;
using Client::Framework::Observers::HUDOverlay;
using Client::Framework::Observers::SpriteTouchEvent;
using Strings = std::vector<std::string>;

// The object is placed before it is returned, so a collider or body added afterwards is already in
// position when the next physics step runs.
Engine::GameObject* At(const std::string& name, Engine::Vector3 position) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    return go;
}

// The observers' callbacks append to heard, which makes a test's expectation both the set of
// events and their order. Objects live in the engine's world and not in the fixture, so they have
// to be cleared between tests.
class PhysicsObservers : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the objects whose callbacks
    // write to heard go while heard still exists.
    void TearDown() override { Engine::World::Reset(); }
    Engine::Testing::Harness h;
    Strings heard;
};

// One moving body visits a trigger and then a solid collider, each with its own observer. The
// object carrying the observer is the one that hears the contact, and the callback's argument
// names the other side.
TEST_F(PhysicsObservers, CollisionObserverForwardsTriggerAndSolidEntersAndItsColliderSwitchesThemOff) {
    Engine::GameObject* gate = At("Gate", {0, 0, 0});
    gate->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* gateObserver = gate->AddComponent<CollisionObserver>();
    gateObserver->onTriggerEnter = [&](Engine::Collider* other) { heard.push_back("gate<" + other->GetGameObject()->Name()); };
    Engine::GameObject* wall = At("Wall", {10, 0, 0});
    wall->AddComponent<Engine::BoxCollider>();
    wall->AddComponent<CollisionObserver>()->onCollisionEnter = [&](const Engine::Collision& c) {
        heard.push_back("wall<" + c.gameObject->Name() + (c.contacts.empty() ? "" : " touching"));
    };

    Engine::GameObject* arrow = At("Arrow", {-3, 0, 0});
    arrow->AddComponent<Engine::SphereCollider>();
    // A kinematic body goes where its transform is set and is not pushed by gravity or contacts,
    // so each position below is exactly the one tested.
    arrow->AddComponent<Engine::Rigidbody>()->isKinematic = true;
    // The first step runs with everything apart, which shows that merely having observers and
    // colliders reports nothing.
    h.Step();
    EXPECT_TRUE(heard.empty());
    arrow->GetTransform()->SetPosition({0, 0, 0});
    // Three steps are spent inside the gate, yet the list below holds a single gate entry: an
    // enter is reported when contact starts and not again on each step.
    h.Step(3);
    arrow->GetTransform()->SetPosition({10.9f, 0, 0});   // 0.1 into the wall
    h.Step();
    EXPECT_EQ(heard, (Strings{"gate<Arrow", "wall<Arrow touching"}));

    // The collider is reached through the observer, so switching it off also checks that
    // collider() gives the gate's own one. The arrow then returns to the spot that was heard
    // before, and the count stays at 2.
    gateObserver->collider()->SetEnabled(false);
    arrow->GetTransform()->SetPosition({0, 0, 0});
    h.Step(2);
    EXPECT_EQ(heard.size(), 2u);
}

// Zone is a trigger and Block is solid, but both get all six callbacks. An event sent through the
// wrong family would therefore appear in heard instead of being lost.
TEST_F(PhysicsObservers, Collision2DObserverForwardsAllSixEvents) {
    Engine::GameObject* zone = At("Zone", {0, 0, 0});
    zone->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    Engine::GameObject* block = At("Block", {10, 0, 0});
    block->AddComponent<Engine::BoxCollider2D>();
    for (Engine::GameObject* go : {zone, block}) {
        auto* o = go->AddComponent<Collision2DObserver>();
        const std::string name = go->Name();
        // The inner lambda takes auto&& because trigger and collision callbacks receive different
        // argument types. The name is copied into it, since the local string ends with its loop
        // pass while the callbacks run later; what points to a string literal, which lasts for the
        // whole program.
        auto note = [this, name](const char* what) { return [this, name, what](auto&&) { heard.push_back(name + " " + what); }; };
        o->onTriggerEnter = note("TriggerEnter");
        o->onTriggerStay = note("TriggerStay");
        o->onTriggerExit = note("TriggerExit");
        o->onCollisionEnter = note("CollisionEnter");
        o->onCollisionStay = note("CollisionStay");
        o->onCollisionExit = note("CollisionExit");
        EXPECT_EQ(o->colliderComponent(), go->GetComponent<Engine::Collider2D>());
    }
    Engine::GameObject* ball = At("Ball", {-5, 0, 0});
    ball->AddComponent<Engine::CircleCollider2D>();
    // The ball is the only object here with a body, and that is enough for both bodiless colliders
    // to receive their events.
    ball->AddComponent<Engine::Rigidbody2D>();
    // Each position gets one step, so each yields one event: 0.0 enters Zone, 0.2 stays in it, 5.0
    // leaves it, 10.8 enters Block, 10.9 stays and 20.0 leaves. Skipping a position would drop or
    // change an event in the list.
    for (float x : {0.0f, 0.2f, 5.0f, 10.8f, 10.9f, 20.0f}) {
        ball->GetTransform()->SetPosition({x, 0, 0});
        h.Step();
    }
    EXPECT_EQ(heard, (Strings{"Zone TriggerEnter", "Zone TriggerStay", "Zone TriggerExit", "Block CollisionEnter",
                              "Block CollisionStay", "Block CollisionExit"}));
}

// Two sprites seen by an orthographic camera at 100 pixels a unit, the
// screen's middle at world (0, 0): Front at z 0 and Back at z 1 behind it,
// half a unit to the right.
class SpriteTouches : public PhysicsObservers {
protected:
    // The camera is made before the sprites, whose observers are expected to find it by
    // themselves: no test assigns spriteCamera.
    void SetUp() override {
        Engine::GameObject* eye = At("Main Camera", {0, 0, -10});
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // An orthographic size is half the view's height in world units. The screen's middle is at
        // pixel 568, so 568 pixels cover 5.68 units, which gives the 100 pixels a unit that Screen
        // relies on.
        camera->orthographicSize = 5.68f;
        front = Sprite("Front", {0, 0, 0});
        back = Sprite("Back", {0.5f, 0, 1});
        // A frame passes before a test reads an observer's camera or collider, or touches the
        // screen.
        h.Step();
    }
    SpriteTouchEvent* Sprite(const std::string& name, Engine::Vector3 at) {
        Engine::GameObject* go = At(name, at);
        // With a width of 2, Front covers x from -1 to 1 and Back from -0.5 to 1.5. So -0.8 hits
        // Front alone, 1.3 hits Back alone, and the points between -0.5 and 1 lie on both.
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 2});
        auto* touch = go->AddComponent<SpriteTouchEvent>();
        // The name is captured by copy because the parameter is a reference that may not outlast
        // this call, while the callbacks fire during later frames.
        touch->onTouchBegan = [this, name] { heard.push_back(name + " Began"); };
        touch->onTouchMove = [this, name] { heard.push_back(name + " Moved"); };
        touch->onTouchEnd = [this, name] { heard.push_back(name + " Ended"); };
        return touch;
    }
    // The screen point of a world point on the sprites' plane.
    static Engine::Vector2 Screen(float x, float y) { return {320 + 100 * x, 568 + 100 * y}; }

    Engine::Camera* camera = nullptr;
    SpriteTouchEvent* front = nullptr;
    SpriteTouchEvent* back = nullptr;
};

TEST_F(SpriteTouches, ADragOnTheFrontSpriteGivesItsPhasesAndTheSpriteBehindNothing) {
    EXPECT_EQ(front->spriteCamera.Get(), camera);
    EXPECT_EQ(front->collision.Get(), front->GetGameObject()->GetComponent<Engine::Collider2D>());
    // Both ends of the drag lie on both sprites, so only depth decides, and the nearer one takes
    // the whole touch. The 3 is the number of moves between press and release, hence three Moved
    // entries.
    h.Drag(Screen(0, 0), Screen(0.4f, 0.2f), 3);
    EXPECT_EQ(heard, (Strings{"Front Began", "Front Moved", "Front Moved", "Front Moved", "Front Ended"}));

    heard.clear();
    h.Drag(Screen(1.3f, 0), Screen(1.3f, 0.5f), 1);   // only Back is there
    EXPECT_EQ(heard, (Strings{"Back Began", "Back Moved", "Back Ended"}));

    heard.clear();
    // World x 3 is pixel 620, still on the 640 pixel wide screen but well past Back's right edge
    // at 1.5.
    h.Tap(Screen(3, 0));   // beside both
    EXPECT_TRUE(heard.empty());
}

TEST_F(SpriteTouches, ADestroyedColliderOrCameraLeavesItSilent) {
    // The observer itself stays alive with a reference to a collider that is gone. The step lets
    // the destruction take effect before the tap.
    Engine::Destroy(front->collision.Get());
    h.Step();
    h.Tap(Screen(-0.8f, 0));   // Front only
    EXPECT_TRUE(heard.empty());
    // Back still has its collider and would answer at 1.3, so the silence that follows can only
    // come from the missing camera.
    Engine::Destroy(camera->GetGameObject());
    h.Step();
    h.Tap(Screen(1.3f, 0));
    EXPECT_TRUE(heard.empty());
}

// A system that does not loop is finished once its duration and the lifetime of its last particles
// have passed: 0.5 + 0.25 = 0.75 seconds for burst and 1 + 0.5 = 1.5 for trail. The report has to
// wait for the later one.
TEST_F(PhysicsObservers, ParticleObserverReportsOnceWhenEverySystemHasDied) {
    Engine::GameObject* effect = At("Effect", {});
    auto* burst = effect->AddComponent<Engine::ParticleSystem>();
    burst->loop = false;
    burst->duration = 0.5f;
    burst->startLifetime = 0.25f;
    // The trail sits on a child object, so the count of 2 below shows that the observer gathers
    // systems from its children as well as from its own object.
    auto* trail = Engine::GameObject::Create("Trail", effect->GetTransform())->AddComponent<Engine::ParticleSystem>();
    trail->loop = false;
    trail->duration = 1;
    trail->startLifetime = 0.5f;
    auto* observer = effect->AddComponent<ParticleObserver>();
    Engine::GameObject* bare = At("Bare", {});
    auto* never = bare->AddComponent<ParticleObserver>();
    h.Step();
    EXPECT_EQ(observer->particles.size(), 2u);

    int done = 0;
    observer->Completed([&] { ++done; });
    // Adding 100 instead of 1 makes a false report from the observer without systems stand out in
    // the shared counter.
    never->Completed([&] { done += 100; });
    h.StepSeconds(1.4f);   // the trail's particles still live
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(observer->active);
    // The total is now about 1.6 seconds, just past the trail's 1.5.
    h.StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(observer->active);
    h.StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(never->active);

    // A looping system that is destroyed counts as dead.
    trail->loop = true;
    // Registering again after a report arms the observer anew. The count later goes from 1 to 2
    // and not to 3, so the earlier callback is not called along with this one.
    observer->Completed([&] { ++done; });
    trail->Play();
    h.Step(5);
    EXPECT_EQ(done, 1);
    Engine::Destroy(trail->GetGameObject());
    h.Step(2);
    EXPECT_EQ(done, 2);
}

TEST_F(PhysicsObservers, HudOverlayFollowsItsTargetsScreenPointUntilTargetOrCameraGoes) {
    Engine::GameObject* eye = At("Main Camera", {0, 0, 0});
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* label = Engine::GameObject::Create<Engine::RectTransform>("Name", canvas->GetTransform());
    auto* hud = label->AddComponent<HUDOverlay>();
    // The two offsets act at different stages: offset is added to the target in world units before
    // projection, rectOffset to the projected point in pixels.
    hud->offset = {0, 1, 0};
    hud->rectOffset = {5, -5};
    h.Step();
    const Engine::Vector3 still = label->GetTransform()->Position();   // no target: it stays

    Engine::GameObject* chara = At("Chara", {1, 2, 10});
    hud->SetTarget(chara->GetTransform());
    // The expected place is worked out from the target's current position at each call, so it
    // can't be used once chara is destroyed.
    auto expected = [&] {
        const Engine::Vector3 p = camera->WorldToScreenPoint(chara->GetTransform()->Position() + Engine::Vector3{0, 1, 0});
        return Engine::Vector3{p.x + 5, p.y - 5, 0};
    };
    // Setting a target moves nothing by itself; the label follows on the next frame.
    EXPECT_EQ(label->GetTransform()->Position(), still);
    h.Step();
    EXPECT_LT(Engine::Vector3::Distance(label->GetTransform()->Position(), expected()), 1e-3f);
    chara->GetTransform()->SetPosition({-2, 0, 5});
    h.Step();
    // The value is kept because the checks after the target's destruction compare against this
    // last followed point.
    const Engine::Vector3 followed = expected();
    EXPECT_LT(Engine::Vector3::Distance(label->GetTransform()->Position(), followed), 1e-3f);

    Engine::Destroy(chara);
    h.Step(2);
    EXPECT_EQ(label->GetTransform()->Position(), followed);
    Engine::Destroy(eye);
    h.Step();
    // The new target projects elsewhere, so a label that still followed without a camera would
    // leave the kept point.
    hud->SetTarget(At("Other", {3, 3, 10})->GetTransform());
    h.Step(2);
    EXPECT_EQ(label->GetTransform()->Position(), followed);
}

}  // namespace
}  // namespace ObserversTest
