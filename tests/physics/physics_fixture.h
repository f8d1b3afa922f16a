/*
 * Builds objects with one collider each and records what they are told about contacts. A test
 * places colliders with the fixture's static builders, hangs a ContactLog on those it wants to
 * hear from, steps the harness and compares the journal. Every callback, 3D or 2D, ends in
 * ContactLog::Note, so the journal holds one order across all listeners. The journal outlives a
 * test, so the fixture empties it in SetUp.
 */
#pragma once
// Colliders placed by hand and a contact recorder that writes every event
// it hears to one shared journal as "receiver:Event:other".

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/testing/harness.h"

namespace PhysicsTest {

using namespace Engine;
using Strings = std::vector<std::string>;

// A static inside an inline function is one object for the whole program, so every source file
// that includes this header writes to the same list.
inline Strings& Journal() {
    static Strings journal;
    return journal;
}

template <class C>
std::string NameOf(C* c) {
    return c ? c->GetGameObject()->Name() : "null";
}

class ContactLog : public Component, public ContactHandler, public ContactHandler2D {
    ENGINE_COMPONENT(ContactLog, "PhysicsTest.ContactLog")

public:
    // Written after the name: the x of this object at the event, when set.
    bool withX = false;
    // Runs after an event is written (the event's name, e.g. "TriggerEnter").
    std::function<void(const std::string&)> then;
    // Copies of enter, stay and exit contacts, mixed in arrival order; only the journal tells
    // which was which.
    std::vector<Collision> collisions;
    std::vector<Collision2D> collisions2D;

    void OnTriggerEnter(Collider* o) override { Note("TriggerEnter", NameOf(o)); }
    void OnTriggerStay(Collider* o) override { Note("TriggerStay", NameOf(o)); }
    void OnTriggerExit(Collider* o) override { Note("TriggerExit", NameOf(o)); }
    void OnCollisionEnter(const Collision& c) override { Solid("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Solid("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Solid("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter2D", NameOf(o)); }
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay2D", NameOf(o)); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit2D", NameOf(o)); }
    void OnCollisionEnter2D(const Collision2D& c) override { Solid2D("CollisionEnter2D", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Solid2D("CollisionStay2D", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Solid2D("CollisionExit2D", c); }

private:
    // Stores the contact before writing the line, so a then callback can already read it as
    // collisions.back().
    void Solid(const char* what, const Collision& c) {
        collisions.push_back(c);
        Note(what, NameOf(c.collider));
    }
    void Solid2D(const char* what, const Collision2D& c) {
        collisions2D.push_back(c);
        Note(what, NameOf(c.collider));
    }
    void Note(const char* what, const std::string& other) {
        std::string line = GetGameObject()->Name() + ":" + what + ":" + other;
        if (withX) line += fmt::format("@{:.2f}", GetTransform()->Position().x);
        Journal().push_back(line);
        if (then) then(what);
    }
};

// Moves its object along x by `step` each frame, from where it started.
class Mover : public Component {
    ENGINE_COMPONENT(Mover, "PhysicsTest.Mover")

public:
    float step = 0.25f;

protected:
    void Start() override { start_ = GetTransform()->Position(); }
    // Placed from the start and the frame count, not by adding to the last position, so rounding
    // doesn't build up and the place is known: 4 frames at 0.25 give start + 1. It also overwrites
    // a move made by anyone else.
    void Update() override { GetTransform()->SetPosition(start_ + Vector3{step * static_cast<float>(++frames_), 0, 0}); }

private:
    Vector3 start_;
    int frames_ = 0;
};

class PhysicsFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one, or lines from an earlier test
    // stay in the journal.
    void SetUp() override { Journal().clear(); }

    static GameObject* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // The position is local: under a scaled or turned parent it isn't the world position.
        go->GetTransform()->SetLocalPosition(position);
        return go;
    }
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}, bool trigger = false,
                            Transform* parent = nullptr) {
        auto* box = Make(name, position, parent)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f, bool trigger = false) {
        auto* s = Make(name, position)->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }
    static BoxCollider2D* Box2D(const std::string& name, Vector3 position, Vector2 size = {1, 1}, bool trigger = false) {
        auto* box = Make(name, position)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector3 position, float radius = 0.5f, bool trigger = false) {
        auto* c = Make(name, position)->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    template <class C>
    static ContactLog* Listen(C* collider) {
        // The template keyword is needed because the type of collider depends on C.
        return collider->GetGameObject()->template AddComponent<ContactLog>();
    }

    // GoogleTest builds a new fixture for each test, so each gets its own harness, ready before
    // SetUp runs.
    Testing::Harness h;
};

}  // namespace PhysicsTest
