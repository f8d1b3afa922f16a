#pragma once
// An animation wherever the screen is touched.
//
// When its object wakes it asks the resource cache for the template at
// effectPrefabName (an object with an AnimationObserver). In each frame in
// which a touch begins and no resource load is pending, the first effect of
// touchEffectList whose object is inactive is reused, or a new copy is made
// under this object; it is activated, placed, and plays its animator state
// "Start", whose clip ends with the "ActiveFalse" event that frees it again.
// So the list grows to the largest number of effects seen at once.
//
// Placement (the manager sits on a screen-space canvas, where world units
// are screen pixels): at (x, y, 0) of the touch's screen position; for
// WorldSpace, at (x, y, 0) of the screen point that uguiCamera (else the
// main camera) sees at the touch's world point through that camera.
//
// A template that failed to load (or has no AnimationObserver) is logged
// once; taps then show nothing.

#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Observers/AnimationObserver.h"
#include "engine/render/camera.h"

namespace Engine {
class PointerEventData;
}

namespace Client::Game::Controllers::Effect {

enum class CanvasType { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class TapEffectManager : public Framework::Core::SceneSingleton<TapEffectManager> {
    ENGINE_COMPONENT(TapEffectManager, "Client.Game.Controllers.Effect.TapEffectManager")

public:
    std::string effectPrefabName;
    Engine::Ref<Engine::Camera> uguiCamera;
    CanvasType canvasType = CanvasType::ScreenSpaceOverlay;
    std::vector<Engine::Ref<Framework::Observerss::AnimationObserver>> touchEffectList;

    // Does nothing: the effect runs from the per-frame touch test.
    void OnTap(const Engine::PointerEventData& /*eventData*/) {}

    // Where an effect goes for the current touch.
    Engine::Vector3 EffectPosition() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Framework::Observerss::AnimationObserver* FreeEffect();
    bool warned = false;
};

}  // namespace Client::Game::Controllers::Effect
