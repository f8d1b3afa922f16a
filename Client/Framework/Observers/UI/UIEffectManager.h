#pragma once
// Maps 3D positions onto the UI canvas (one per scene). The effect
// templates and the Effect values are scene data that no code reads.
//
// SpritePosition2UIPosition(position): the screen point of position seen by
// camera3D, as a local point of canvasRect, (x, y, 0). (0, 0, 0), logged,
// without a camera or a canvas rectangle.

#include <memory>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

class UIEffectManager : public Client::Framework::Core::SceneSingleton<UIEffectManager> {
    ENGINE_COMPONENT(UIEffectManager, "UIEffectManager")

public:
    enum class Effect { Point = 0, Combo = 1 };

    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> effectList;
    Engine::Ref<Engine::Camera> camera3D;
    Engine::Ref<Engine::RectTransform> canvasRect;

    void Initialize() override {}
    Engine::Vector3 SpritePosition2UIPosition(Engine::Vector3 position) const;
};
