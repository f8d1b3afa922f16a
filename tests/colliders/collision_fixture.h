#pragma once
// A scene's collision manager over the world (-10, -10)-(138, 138), circles
// owned by the test, and a record of every callback: who was told, of
// whose parent, with which result object.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Client/Framework/Colliders/CollisionManager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace CollidersTest {

using Client::Framework::Colliders::ColliderBase;
using Client::Framework::Colliders::ColliderCircle;
using Client::Framework::Colliders::CollisionConfig;
using Client::Framework::Colliders::CollisionManager;
using Client::Framework::Colliders::CollisionResult;
using Attr = CollisionConfig::AttributeType;

struct Heard {
    int told;                       // uniqId of collider1
    const Engine::Object* parent;   // what it was given
    const CollisionResult* result;
    Engine::Vector3 push;
};

class CollisionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = CollisionManager::Instance();
        manager->Initialize(Attr::Num, Engine::Rect::MinMaxRect(-10, -10, 138, 138));
    }

    // A circle with a parent object of its own, added to the manager, that
    // records what it hears.
    std::shared_ptr<ColliderCircle> Add(float x, float y, float r, int attribute) {
        auto circle = std::make_shared<ColliderCircle>(Engine::Vector2{x, y}, r);
        circle->uniqId = static_cast<int>(circles.size());
        circle->attributeType = attribute;
        Engine::GameObject* owner = Engine::GameObject::Create("owner" + std::to_string(circle->uniqId));
        parents.push_back(owner);
        circle->parent = owner;
        const int id = circle->uniqId;
        circle->onCollision = [this, id](CollisionResult& r) { heard.push_back({id, r.parent.Get(), &r, r.pushVector}); };
        EXPECT_TRUE(manager->AddCollider(circle));
        circles.push_back(circle);
        return circle;
    }

    Engine::Testing::Harness h;
    CollisionManager* manager = nullptr;
    std::vector<std::shared_ptr<ColliderCircle>> circles;
    std::vector<Engine::GameObject*> parents;
    std::vector<Heard> heard;
};

}  // namespace CollidersTest
