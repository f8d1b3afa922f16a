/*
 * Converts a 3D position to a canvas position by way of screen space, using the scene's camera and
 * canvas rectangle.
 */
#include "Client/Framework/Observers/UI/UIEffectManager.h"

Engine::Vector3 UIEffectManager::SpritePosition2UIPosition(Engine::Vector3 position) const {
    const Engine::Camera* camera = camera3D.Get();
    const Engine::RectTransform* canvas = canvasRect.Get();
    if (!camera || !canvas) {
        Engine::Log::Warning("UIEffectManager: no camera3D or canvasRect");
        return {};
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(position);
    Engine::Vector2 local;
    // A failed conversion also gives the zero vector, but without a warning.
    if (!canvas->ScreenPointToLocalPoint({screen.x, screen.y}, local)) return {};
    return {local.x, local.y, 0};
}
