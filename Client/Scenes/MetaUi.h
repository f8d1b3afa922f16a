#pragma once
// Helpers of the meta-game's scene data: the widgets' sprite sheet
// "Sprites/MetaUi" (point, frame_lit, heart, fukidashi, gauge_black,
// gauge_white), localised labels, pictures, a panel over a dim cover, and a
// vertical scroll list whose content lays its cells out in a grid.

#include <memory>
#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Scenes/UiBuild.h"

namespace Client::Scenes {

inline constexpr const char* kMetaUiSpriteSheet = "Sprites/MetaUi";

// The sprite from the cached widgets' sheet; null when it isn't loaded.
inline std::shared_ptr<Engine::Sprite> MetaSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kMetaUiSpriteSheet, name);
}

// A Label showing the localised key (sceneText until the text service is ready).
inline Engine::Text* LocalisedLabel(Engine::RectTransform* rect, const char* key, const char* sceneText, int fontSize,
                                    Engine::Color colour, Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter,
                                    Engine::FontStyle style = Engine::FontStyle::Bold) {
    Engine::Text* text = Label(rect, fontSize, colour, anchor, style);
    text->SetText(sceneText);
    rect->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    return text;
}

// An image of sprite on rect, keeping its aspect and taking no taps.
inline Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A dim cover over root that takes every tap, with a panel of the UI sheet
// ("dialog_panel"), panelSize large, in its middle. Returns the panel.
inline Engine::RectTransform* CoverWithPanel(Engine::RectTransform* root, Engine::Vector2 panelSize) {
    root->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.6f});
    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, panelSize);
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    return panel;
}

// A scroll view on rect (vertical, clamped, clipped to rect) whose content
// "Content" spans its width from its top edge, grows with its cells and
// places them `columns` to a row.
struct ScrollList {
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};
inline ScrollList MakeScrollList(Engine::RectTransform* rect, Engine::Vector2 cellSize, int columns,
                                 Engine::Vector2 spacing) {
    Engine::GameObject* go = rect->GetGameObject();
    go->AddComponent<Engine::RectMask2D>();
    auto* hit = go->AddComponent<Engine::Image>();   // drags start anywhere in the view
    hit->SetColor(Engine::Color::Clear);
    auto* scroll = go->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    Engine::RectTransform* content = NewRect("Content", rect);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->GetGameObject()->AddComponent<Engine::GridLayout>();
    grid->cellSize = cellSize;
    grid->columns = columns;
    grid->spacing = spacing;
    grid->top = spacing.y;
    grid->bottom = spacing.y;
    scroll->SetContent(content);
    scroll->SetViewport(rect);
    return {scroll, content};
}

}  // namespace Client::Scenes
