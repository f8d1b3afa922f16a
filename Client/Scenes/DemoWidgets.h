#pragma once
// The debug demo scenes' common parts: a screen-space canvas with its event
// system and labelled buttons, placed by screen rectangles
// (bottom-left origin, 640 x 1136); and a ground camera.
// Labels are UiBuild.h's Label.

#include <functional>
#include <string>

#include "Client/Scenes/UiBuild.h"
#include "engine/render/camera.h"

namespace Client::Scenes {

inline Engine::RectTransform* DemoCanvas() {
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    return canvas->GetTransformAs<Engine::RectTransform>();
}

// A button of the UI sheet at r, its label in white, onClick bound to owner.
inline Engine::Button* DemoButton(const std::string& label, Engine::RectTransform* parent, const Engine::Rect& r,
                                  const Engine::Object* owner, std::function<void()> onClick,
                                  const char* sprite = "button_blue") {
    Engine::RectTransform* rect = Box(label, parent, r);
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    button->onClick.AddListener(owner, std::move(onClick));
    Engine::RectTransform* text = Stretched("Text", rect);
    text->SetAnchoredPosition({0, 3});   // over the face, above the lip
    Label(text, 24, Engine::Color::White)->SetText(label);
    return button;
}

// The mesh pass sorts triangles by their middles, so a wide ground's
// triangles can cover the blocks that stand on it. A second camera that
// draws only the ground layer, first, and follows the main camera's pose and
// field of view each LateUpdate (after the plugins and tweens moved it),
// keeps the ground under everything.
class GroundCamera : public Engine::Component {
    ENGINE_COMPONENT(GroundCamera, "Client.Scenes.GroundCamera")

public:
    Engine::Ref<Engine::Camera> source;

protected:
    void LateUpdate() override {
        Engine::Camera* from = source.Get();
        auto* own = GetComponent<Engine::Camera>();
        if (!from || !own) return;
        GetTransform()->SetPosition(from->GetTransform()->Position());
        GetTransform()->SetRotation(from->GetTransform()->Rotation());
        own->fieldOfView = from->fieldOfView;
    }
};

// Makes `main` skip groundLayer and adds the ground camera before it.
inline void AddGroundCamera(Engine::Camera* main, int groundLayer) {
    main->cullingMask &= ~(1 << groundLayer);
    auto* camera = Engine::GameObject::Create("Ground Camera")->AddComponent<Engine::Camera>();
    camera->cullingMask = 1 << groundLayer;
    camera->depth = main->depth - 1;
    camera->farClipPlane = main->farClipPlane;
    camera->GetGameObject()->AddComponent<GroundCamera>()->source = main;
    camera->GetTransform()->SetPosition(main->GetTransform()->Position());
    camera->GetTransform()->SetRotation(main->GetTransform()->Rotation());
}

}  // namespace Client::Scenes
