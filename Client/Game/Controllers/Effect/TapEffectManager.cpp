/*
 * Shows a reusable animation where a touch begins. Update drives it: it passes over frames without
 * a fresh touch, takes an idle effect from FreeEffect, switches it on, moves it to EffectPosition
 * and starts its clip. The object's active flag is the only record that an effect is in use, so an
 * effect left active is not reused.
 */
#include "Client/Game/Controllers/Effect/TapEffectManager.h"

#include "Client/Framework/Core/InputManager.h"
#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Game::Controllers::Effect {

using Framework::Core::InputManager;
using Framework::Core::ResourceManager;
using Framework::Observerss::AnimationObserver;

void TapEffectManager::Awake() { ResourceManager::Instance()->LoadPrefabs({effectPrefabName}); }

Engine::Vector3 TapEffectManager::EffectPosition() const {
    const InputManager* input = InputManager::Instance();
    if (canvasType == CanvasType::WorldSpace) {
        Engine::Camera* cam = uguiCamera ? uguiCamera.Get() : Engine::Camera::Main();
        const Engine::Vector2 world = input->GetTouchScreenPosition(0, cam);
        if (cam) {
            const Engine::Vector3 screen = cam->WorldToScreenPoint({world.x, world.y, 0});
            return {screen.x, screen.y, 0};
        }
        // With neither uguiCamera nor a main camera, the point is returned without projection.
        return {world.x, world.y, 0};
    }
    const Engine::Vector2 touch = input->GetTouchPosition(0);
    return {touch.x, touch.y, 0};
}

AnimationObserver* TapEffectManager::FreeEffect() {
    // Destroyed effects leave empty references, which the loop below would dereference, so they
    // are removed first.
    std::erase_if(touchEffectList, [](const auto& e) { return !e; });
    for (const auto& effect : touchEffectList)
        if (!effect->GetGameObject()->ActiveSelf()) return effect.Get();
    ResourceManager* resources = ResourceManager::Instance();
    const auto prefab = resources->Get<Engine::ObjectTemplate>(effectPrefabName);
    Engine::GameObject* copy = prefab ? prefab->Instantiate(GetTransform()) : nullptr;
    AnimationObserver* effect = copy ? copy->GetComponent<AnimationObserver>() : nullptr;
    if (!effect) {
        if (copy) Engine::Destroy(copy);
        // Only the message is held back by warned; the template is looked up again at later taps.
        if (!warned) Engine::Log::Warning("TapEffectManager: no tap effect from [" + effectPrefabName + "]");
        warned = true;
        return nullptr;
    }
    copy->GetTransform()->SetPosition(Engine::Vector3::Zero());
    touchEffectList.emplace_back(effect);
    return effect;
}

void TapEffectManager::Update() {
    if (InputManager::Instance()->phase() != InputManager::Touch::Began) return;
    // A touch that begins during a load is dropped, not kept for later.
    if (ResourceManager::Instance()->IsLoading()) return;
    AnimationObserver* effect = FreeEffect();
    if (!effect) return;
    effect->GetGameObject()->SetActive(true);
    effect->GetTransform()->SetPosition(EffectPosition());
    effect->Play("Start");
}

}  // namespace Client::Game::Controllers::Effect
