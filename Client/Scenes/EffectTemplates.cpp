/*
 * Registers builder functions for the tap ring and the two explosions under their prefab paths; a
 * builder takes a parent and returns the root of a new object tree. The ring is one image that an
 * animator grows and fades, while an explosion is a container over two particle bursts that differ
 * only in the numbers passed in. Sprites are looked up while a tree is built, so the effect sheet
 * has to be loaded by then.
 */
#include "Client/Scenes/EffectTemplates.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Game/Containers/ExplosionContainer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

namespace {

std::shared_ptr<Engine::Sprite> EffectSprite(const char* name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kGameEffectSheet, name);
}

// Built on the first call and then shared by every ring, so a change here shows in all of them.
std::shared_ptr<const Engine::AnimatorController> TapController() {
    static const auto controller = [] {
        auto clip = std::make_shared<Engine::AnimationClip>("TapStart");
        // One curve drives both x and y, so the ring stays round. Halfway, at 0.175 s, the scale
        // is 0.75 (96 pixels) and alpha is 0.5.
        const auto grow = Engine::AnimationCurve::Linear(0, kTapStartScale, kTapSeconds, kTapEndScale);
        clip->AddCurve("", Engine::AnimatedProperty::LocalScaleX, grow);
        clip->AddCurve("", Engine::AnimatedProperty::LocalScaleY, grow);
        clip->AddCurve("", Engine::AnimatedProperty::ColorA, Engine::AnimationCurve::Linear(0, 1, kTapSeconds, 0));
        // Comes at the end of the fade, when alpha is 0, so hiding the ring then cuts off nothing
        // visible.
        clip->AddEvent(kTapSeconds, "ActiveFalse");
        auto c = std::make_shared<Engine::AnimatorController>();
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Idle", nullptr);
        base.AddState("Start", clip);
        return c;
    }();
    return controller;
}

Engine::GameObject* TapEffect(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("TapEffect", parent);
    rect->SetSizeDelta({kTapRingSize, kTapRingSize});
    // Equals the curve's first key, so the ring does not jump when Start begins.
    rect->SetLocalScale({kTapStartScale, kTapStartScale, 1});
    Engine::GameObject* go = rect->GetGameObject();
    auto* ring = go->AddComponent<Engine::Image>();
    ring->SetSprite(EffectSprite("tap_ring"));
    ring->SetColor({1, 0.82f, 0.3f, 1});
    ring->SetRaycastTarget(false);   // taps go through it to what is below
    go->AddComponent<Engine::Animator>()->SetController(TapController());
    go->AddComponent<Framework::Observerss::AnimationObserver>();
    return go;
}

// Filled by position in RegisterEffectTemplates, so moving a field means changing the lists there.
// The end colours there have alpha 0: particles fade out instead of vanishing.
struct Burst {
    const char* name;
    int count;
    float speed, size, lifetime;
    Engine::Color from, to;
    Engine::Vector3 gravity;
    std::uint32_t seed;
};

// A one-shot system: it plays only when its container plays it, and its
// duration covers its particles' life, so "still playing" means "still seen".
void AddBurst(Engine::Transform* parent, const Burst& b) {
    auto* p = Engine::GameObject::Create(b.name, parent)->AddComponent<Engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = b.lifetime;
    p->startLifetime = b.lifetime;
    p->burstCount = b.count;
    p->startSpeed = b.speed;
    p->startSize = b.size;
    p->startColor = b.from;
    p->endColor = b.to;
    p->gravity = b.gravity;
    p->randomSeed = b.seed;
    p->sprite = EffectSprite("spark");
}

Engine::GameObject* Explosion(Engine::Transform* parent, const char* name, const Burst& first, const Burst& second) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Game::Containers::ExplosionContainer>();   // before its systems: it sees them stop a frame later
    AddBurst(go->GetTransform(), first);
    AddBurst(go->GetTransform(), second);
    return go;
}

}  // namespace

// Has to run before EffectsDemo::Build, which looks the explosions up by path.
void RegisterEffectTemplates() {
    Engine::Templates::Register(kTapEffectPrefab, TapEffect);
    Engine::Templates::Register(kExplosionSparkPrefab, [](Engine::Transform* parent) {
        return Explosion(parent, "ExplosionSpark",
                         {"Flash", 24, 1.5f, 0.9f, 0.35f, {1, 0.95f, 0.7f, 1}, {1, 0.55f, 0.1f, 0}, {}, 11},
                         {"Sparks", 64, 6, 0.3f, 0.8f, {1, 0.75f, 0.2f, 1}, {0.9f, 0.2f, 0.1f, 0}, {0, -9.8f, 0}, 12});
    });
    Engine::Templates::Register(kExplosionSmokePrefab, [](Engine::Transform* parent) {
        return Explosion(parent, "ExplosionSmoke",
                         {"Smoke", 32, 1.2f, 1.4f, 1.0f, {0.75f, 0.75f, 0.8f, 0.9f}, {0.4f, 0.4f, 0.45f, 0}, {0, 1.5f, 0}, 21},
                         {"Embers", 48, 4, 0.25f, 0.7f, {0.5f, 0.8f, 1, 1}, {0.2f, 0.3f, 1, 0}, {0, -6, 0}, 22});
    });
}

}  // namespace Client::Scenes
