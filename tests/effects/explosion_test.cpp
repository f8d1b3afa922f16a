// One-shot effects: the explosion's callback the frame after its systems
// stop, the pool, and EffectManager's refusals.
#include <gtest/gtest.h>

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/ExplosionContainer.h"
#include "Client/Game/Controllers/EffectManager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using Client::Framework::Pools::ObjectPool;
using Client::Game::Containers::ExplosionContainer;
using Client::Game::Controllers::EffectManager;

Engine::ParticleSystem* OneShot(Engine::Transform* parent, const char* name, float duration) {
    auto* p = Engine::GameObject::Create(name, parent)->AddComponent<Engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = duration;
    p->startLifetime = duration;
    p->burstCount = 8;
    return p;
}

// A container over two one-shot systems (0.2 s and 0.3 s), and a template
// without a container.
std::shared_ptr<const Engine::ObjectTemplate> BoomTemplate() {
    return std::make_shared<Engine::ObjectTemplate>("Test/Boom", [](Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create("Boom", parent);
        go->AddComponent<ExplosionContainer>();
        OneShot(go->GetTransform(), "Flash", 0.2f);
        OneShot(go->GetTransform(), "Sparks", 0.3f);
        return go;
    });
}

TEST(Explosion, CallsBackTheFrameAfterItsSystemsStopAndIsPooled) {
    Engine::Testing::Harness h;
    EffectManager* effects = EffectManager::Instance();
    effects->effectPrefabList = {BoomTemplate()};
    ExplosionContainer* boom = effects->Play(0, {1, 2, 3});
    ASSERT_NE(boom, nullptr);
    Engine::GameObject* copy = boom->GetGameObject();
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(boom->step, 1);
    ASSERT_EQ(boom->particleList.size(), 2u);
    EXPECT_TRUE(boom->particleList[1]->IsPlaying());
    EXPECT_EQ(boom->particleList[1]->Particles().size(), 8u);   // burst where it was put

    int frames = 0;
    while (boom->particleList[1]->IsPlaying() && frames < 100) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_TRUE(copy->ActiveSelf());   // stopped in this frame: the callback is next frame's
    EXPECT_EQ(boom->step, 1);
    h.Step();
    EXPECT_EQ(boom->step, 0);
    EXPECT_TRUE(boom->particleList.empty());
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(ObjectPool::Instance()->IsContain(copy));

    // The next Play reuses the pooled copy and collects its systems again.
    EXPECT_EQ(effects->Play(0, {0, 0, 0}), boom);
    EXPECT_EQ(boom->particleList.size(), 2u);
    EXPECT_TRUE(copy->ActiveSelf());

    // Play with a callback of its own keeps the copy out.
    h.Step(30);
    EXPECT_FALSE(copy->ActiveSelf());
    copy->SetActive(true);
    int calls = 0;
    boom->Play([&] { ++calls; });
    h.Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST(Explosion, EffectManagerRefusesABadIndexAndACopyWithoutAContainer) {
    Engine::Testing::Harness h;
    EffectManager* effects = EffectManager::Instance();
    auto plain = std::make_shared<Engine::ObjectTemplate>("Test/Plain", [](Engine::Transform* parent) {
        return Engine::GameObject::Create("Plain", parent);
    });
    effects->effectPrefabList = {BoomTemplate(), plain};
    Engine::LogCapture log;
    for (int index : {-1, 2}) EXPECT_EQ(effects->Play(index, {}), nullptr) << index;
    EXPECT_EQ(log.Count("no effect"), 2);
    EXPECT_EQ(effects->Play(1, {}), nullptr);
    EXPECT_TRUE(log.Contains("has no ExplosionContainer"));
    Engine::GameObject* given = Engine::GameObject::Find("Plain");
    EXPECT_EQ(given, nullptr);   // inactive: handed back to the pool
}

}  // namespace
