#pragma once
// The six 2D contact events of the object's collider as callbacks, each
// with the engine's argument: solid contacts beginning, lasting and ending
// (a collision record), and colliders entering, staying in and leaving its
// trigger (the other collider; null in a leave after it was destroyed).

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"

namespace Client::Framework::Observerss {

class Collision2DObserver : public Engine::Component, public Engine::ContactHandler2D {
    ENGINE_COMPONENT(Collision2DObserver, "Client.Framework.Observerss.Collision2DObserver")

public:
    using CollisionAction = std::function<void(const Engine::Collision2D&)>;
    using TriggerAction = std::function<void(Engine::Collider2D*)>;

    CollisionAction onCollisionEnter = [](const Engine::Collision2D&) {};
    CollisionAction onCollisionStay = [](const Engine::Collision2D&) {};
    CollisionAction onCollisionExit = [](const Engine::Collision2D&) {};
    TriggerAction onTriggerEnter = [](Engine::Collider2D*) {};
    TriggerAction onTriggerStay = [](Engine::Collider2D*) {};
    TriggerAction onTriggerExit = [](Engine::Collider2D*) {};

    // The object's 2D collider, cached.
    Engine::Collider2D* colliderComponent();

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { Call(onCollisionEnter, collision); }
    void OnCollisionStay2D(const Engine::Collision2D& collision) override { Call(onCollisionStay, collision); }
    void OnCollisionExit2D(const Engine::Collision2D& collision) override { Call(onCollisionExit, collision); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override { Call(onTriggerEnter, other); }
    void OnTriggerStay2D(Engine::Collider2D* other) override { Call(onTriggerStay, other); }
    void OnTriggerExit2D(Engine::Collider2D* other) override { Call(onTriggerExit, other); }

private:
    // From a copy: a callback may replace itself.
    template <class F, class A>
    static void Call(const F& callback, A&& argument) {
        if (auto call = callback) call(std::forward<A>(argument));
    }

    Engine::Ref<Engine::Collider2D> _collider;
};

}  // namespace Client::Framework::Observerss
