#pragma once
// Texts from data and labelled buttons of the scene builders' widgets.

#include <string>

#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Scenes/UiBuild.h"

namespace Client::Scenes {

// A Label (UiBuild.h) drawn as it stands, tags and all: for names, prices
// and other texts that come from data.
inline Engine::Text* PlainLabel(Engine::RectTransform* rect, int fontSize, Engine::Color colour,
                                Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter,
                                Engine::FontStyle style = Engine::FontStyle::Normal) {
    Engine::Text* text = Label(rect, fontSize, colour, anchor, style);
    text->SetSupportRichText(false);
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
    Label(labelRect, fontSize, Engine::Color::White, Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold)
        ->SetText(label);
    if (!key.empty())
        labelRect->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    return button;
}

}  // namespace Client::Scenes
