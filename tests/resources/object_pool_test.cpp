/*
 * Checks a pool that hands out copies of object templates and takes them back for reuse.
 * CreateGameObject gives either a returned copy or a new one placed under the pool's transform,
 * and DestroyPool deactivates a copy without destroying it. Looking up by name goes through
 * ResourceManager's cache, so a prefab has to be loaded before its name works. Each test gets its
 * own harness, and the pool instance is tied to the scene, so it must be fetched again after a
 * scene change.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Pools/GameObjectGenerater.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/resources/resource_folder.h"

using namespace Engine;
using Client::Framework::Core::ResourceManager;
using Client::Framework::Pools::GameObjectGenerater;
using Client::Framework::Pools::ObjectPool;

namespace {

// Records in Awake where the copy stood and whether the pool was already its parent, since looking
// after creation could not show the order of these steps.
struct Marker : Component {
    ENGINE_COMPONENT(Marker, "PoolTest.Marker")
public:
    Vector3 positionAtAwake;
    bool underPoolAtAwake = false;

protected:
    void Awake() override {
        positionAtAwake = GetTransform()->Position();
        underPoolAtAwake = GetTransform()->Parent() == ObjectPool::Instance()->GetTransform();
    }
};

// Members are built in declaration order before SetUp runs, so the data folder and harness exist
// when the pool is fetched. They go in reverse, so the folder clears the templates after the
// harness is gone.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Templates::Register("Prefabs/Coin", [](Transform* parent) {
            GameObject* go = GameObject::Create("Coin", parent);
            // A position away from the origin makes it visible that the pool resets new copies.
            go->GetTransform()->SetPosition({5, 6, 7});
            go->AddComponent<Marker>();
            return go;
        });
        coin = Templates::Find("Prefabs/Coin");
        pool = ObjectPool::Instance();
    }
    ResourcesTest::ResourceFolder folder;
    Engine::Testing::Harness h;
    LogCapture log;
    std::shared_ptr<const ObjectTemplate> coin;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, NewCopiesStartAtTheOriginUnderThePool) {
    GameObject* a = pool->CreateGameObject(coin);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_EQ(a->GetTransform()->Position(), Vector3::Zero());
    EXPECT_TRUE(a->ActiveSelf());
    // Awake already sees the copy in place.
    EXPECT_EQ(a->GetComponent<Marker>()->positionAtAwake, Vector3::Zero());
    EXPECT_TRUE(a->GetComponent<Marker>()->underPoolAtAwake);
    EXPECT_TRUE(pool->IsContain(a));
}

TEST_F(ObjectPoolTest, GivenBackCopyIsReusedActiveAgain) {
    GameObject* a = pool->CreateGameObject(coin);
    GameObject* b = pool->CreateGameObject(coin);
    EXPECT_NE(a, b);
    a->GetTransform()->SetPosition({1, 2, 3});
    // Giving back deactivates the copy but keeps it under the pool, at the position it last had.
    pool->DestroyPool(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_EQ(a->GetTransform()->Position(), (Vector3{1, 2, 3}));

    GameObject* again = pool->CreateGameObject(coin);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform()->Position(), (Vector3{1, 2, 3}));  // left as given back
    // Both earlier copies are in use again, so the pool has to make a third.
    EXPECT_NE(pool->CreateGameObject(coin), b);                      // b is still in use
    // Giving back null is accepted.
    pool->DestroyPool(nullptr);
}

TEST_F(ObjectPoolTest, GivenBackCopyMovedElsewhereIsNotReused) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* moved = pool->CreateGameObject(coin);
    pool->DestroyPool(moved);
    // A returned copy is reused only while it is still the pool's child. Once it has another
    // parent it belongs to that owner, and the pool neither activates nor moves it.
    moved->GetTransform()->SetParent(holder->GetTransform());  // taken by its owner
    GameObject* fresh = pool->CreateGameObject(coin);
    EXPECT_NE(fresh, moved);
    EXPECT_FALSE(moved->ActiveSelf());
    EXPECT_EQ(moved->GetTransform()->Parent(), holder->GetTransform());
}

TEST_F(ObjectPoolTest, DestroyedCopyIsSkippedAndDropped) {
    GameObject* a = pool->CreateGameObject(coin);
    GameObject* b = pool->CreateGameObject(coin);
    pool->DestroyPool(a);
    pool->DestroyPool(b);
    // Destroy takes effect at the end of the frame, so the copy is still present when the next
    // request comes. The pool must pass over it and hand out b, and drop its entry by the next
    // step.
    Engine::Destroy(a);  // destroyed by something else, this frame
    EXPECT_EQ(pool->CreateGameObject(coin), b);
    h.Step();
    EXPECT_FALSE(pool->IsContain(a));
    // Dropping the dead entry must leave b's entry usable for another round.
    pool->DestroyPool(b);
    EXPECT_EQ(pool->CreateGameObject(coin), b);
    GameObject* fresh = pool->CreateGameObject(coin);
    EXPECT_NE(fresh, b);
    EXPECT_TRUE(pool->IsContain(fresh));
}

TEST_F(ObjectPoolTest, ByNameUsesTheCachedTemplateAndOtherwiseGivesNull) {
    // The template is registered, but the name is looked up in the resource cache, so the result
    // is null with a log line until LoadPrefabs has run.
    EXPECT_EQ(pool->CreateGameObject(std::string("Prefabs/Coin")), nullptr);  // not loaded yet
    EXPECT_TRUE(log.Contains("[Prefabs/Coin] is not cached"));
    EXPECT_EQ(pool->CreateGameObject(ObjectPool::Template{}), nullptr);

    ResourceManager::Instance()->LoadPrefabs({"Prefabs/Coin", "Prefabs/None"});
    // Two paths need two frames to finish, even though the second one fails.
    h.Step(2);
    // The typed form returns the component on the new copy, so the object is reached through it.
    Marker* marker = pool->CreateGameObject<Marker>(std::string("Prefabs/Coin"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(pool->IsContain(marker->GetGameObject()));
    EXPECT_EQ(pool->CreateGameObject<Transform>(std::string("Prefabs/None")), nullptr);
    EXPECT_NE(GameObjectGenerater::Create<Marker>("Prefabs/Coin"), nullptr);
    EXPECT_EQ(GameObjectGenerater::Create(coin)->Name(), "Coin");
}

TEST_F(ObjectPoolTest, NextSceneStartsWithAnEmptyPool) {
    SceneRegistry::Register("Next", [](Scene&) {});
    GameObject* a = pool->CreateGameObject(coin);
    pool->DestroyPool(a);
    // The Ref turns false once the object is destroyed, which a plain pointer could not tell.
    Ref<GameObject> old(a);
    h.LoadScene("Next");
    h.Step();
    EXPECT_FALSE(old);
    // The fixture's pool pointer belongs to the old scene, so the instance is asked for again.
    ObjectPool* next = ObjectPool::Instance();
    GameObject* b = next->CreateGameObject(coin);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTransform()->Parent(), next->GetTransform());
    // The fixture clears templates but not registered scenes, so this test removes its own.
    SceneRegistry::Clear();
}

}  // namespace
