#pragma once
// Texts and labelled buttons of the scene builders' widgets. Texts are drawn
// as they stand (no rich-text tags: names and prices come from data) and
// take no taps.

#include <string>

#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Scenes/UiBuild.h"

namespace Client::Scenes {

inline constexpr Engine::Color kWidgetInk{0.16f, 0.18f, 0.26f, 1};

inline Engine::Text* PlainText(Engine::RectTransform* rect, int fontSize, Engine::TextAnchor anchor,
                               Engine::Color colour = kWidgetInk, Engine::FontStyle style = Engine::FontStyle::Normal) {
    auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetSupportRichText(false);
    text->SetRaycastTarget(false);
    return text;
}

// A button on a nine-slice sprite of the UI sheet, its label centred over
// its face: the text of key through LocalizeObserver when key is given
// (label until the text service is ready), else label.
inline Engine::Button* LabelledButton(Engine::RectTransform* rect, const std::string& sprite, const std::string& label,
                                      int fontSize, const std::string& key = {}) {
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    Engine::RectTransform* labelRect = Stretched("Text", rect);
    labelRect->SetAnchoredPosition({0, 3});   // over the button's face, above its lip
    PlainText(labelRect, fontSize, Engine::TextAnchor::MiddleCenter, Engine::Color::White, Engine::FontStyle::Bold)
        ->SetText(label);
    if (!key.empty())
        labelRect->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    return button;
}

}  // namespace Client::Scenes
