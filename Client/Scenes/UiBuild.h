#pragma once
// Small helpers of the scene builders and templates: rect transforms placed
// in their parent, sprites of the UI sheet, and copies of templates.

#include <memory>
#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

inline constexpr const char* kUiSpriteSheet = "Sprites/Ui";
inline constexpr Engine::Color kInk{0.16f, 0.18f, 0.26f, 1};   // the texts on paper and on the plates
inline constexpr Engine::Color kPaper{0.98f, 0.965f, 0.933f, 1};   // the scenes' background

// The sprite from the cached UI sheet; null (a plain quad) when it isn't loaded.
inline std::shared_ptr<Engine::Sprite> UiSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kUiSpriteSheet, name);
}

inline Engine::RectTransform* NewRect(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::Create<Engine::RectTransform>(name, parent)->GetTransformAs<Engine::RectTransform>();
}

// A child that covers its parent's rect.
inline Engine::RectTransform* Stretched(const std::string& name, Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// A child at r in the parent's rect, measured from its bottom-left corner,
// with its pivot at its centre.
inline Engine::RectTransform* Box(const std::string& name, Engine::Transform* parent, const Engine::Rect& r) {
    Engine::RectTransform* rect = NewRect(name, parent);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta(r.size());
    rect->SetAnchoredPosition(r.center());
    return rect;
}

// A child pinned to the point `anchor` of its parent (fractions, as the
// pivot), `size` large, its pivot at that same fraction of itself, `offset`
// away from it.
inline Engine::RectTransform* Pinned(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                     Engine::Vector2 size, Engine::Vector2 offset = {}) {
    Engine::RectTransform* rect = NewRect(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

// The frame of a UI scene: the main camera clearing to background, the UI
// sheet loaded, a screen canvas scaled from the reference size and an event
// system. Returns the canvas object.
inline Engine::GameObject* NewSceneCanvas(Engine::Color background) {
    Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>()->backgroundColor = background;
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    return canvas;
}

// A nine-slice image of the UI sheet's sprite on go.
inline Engine::Image* SlicedImage(Engine::GameObject* go, const std::string& sprite) {
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(UiSprite(sprite));
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// A text on the element that takes no taps and is laid out on one line,
// neither wrapped nor cut.
inline Engine::Text* Label(Engine::RectTransform* rect, int fontSize, Engine::Color colour,
                           Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter,
                           Engine::FontStyle style = Engine::FontStyle::Normal) {
    auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

// A copy of the template registered at path, under parent, and its
// component T; null, logged, when there is no such template or the copy has
// no T.
template <class T>
T* InstantiateTemplate(const std::string& path, Engine::Transform* parent) {
    auto found = Engine::Templates::Find(path);
    Engine::GameObject* go = found ? found->Instantiate(parent) : nullptr;
    T* component = go ? go->GetComponent<T>() : nullptr;
    if (!component) Engine::Log::Error("no template " + path + " with a " + std::string(T::kSimpleName));
    return component;
}

}  // namespace Client::Scenes
