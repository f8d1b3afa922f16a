/*
 * Keeps a UI text in step with a localisation key. Start, Update and SetLocalizeKey all go through
 * WriteWhenReady, which calls the virtual GetText and UpdateText, so a derived widget can change
 * the lookup or the output and leave the polling alone.
 */
#include "Client/Framework/Localizations/LocalizeObserver.h"

#include <algorithm>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "engine/core/log.h"

namespace Client::Framework::Localizations {

std::string LocalizeObserver::localizeKey() const {
    std::string key = _localizeKey;
    // Breaks inside the key go too, not only trailing ones: "a\tb\r\n" becomes "ab". Spaces stay.
    std::erase_if(key, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    return key;
}

void LocalizeObserver::SetLocalizeKey(std::string key) {
    _localizeKey = std::move(key);
    // Before the service is ready the key is only kept: writing now would
    // write "" and stop the polling that fills it later.
    initialized = false;
    WriteWhenReady();
}

std::string LocalizeObserver::GetText() { return LocalizeManager::Instance()->GetText(localizeKey()); }

void LocalizeObserver::OverrideText(const std::string& text) { UpdateText(text); }

void LocalizeObserver::UpdateText(const std::string& str) {
    if (Engine::Text* text = textComponent()) {
        text->SetText(str);
    } else if (!missingTextLogged) {
        missingTextLogged = true;
        Engine::Log::Warning("LocalizeObserver: " + GetGameObject()->Name() + " has no Text");
    }
    // Set even when no Text was found, so such an object does not retry every frame. An
    // OverrideText before the service is ready also ends the polling and so is not overwritten by
    // it.
    initialized = true;
}

void LocalizeObserver::Start() { WriteWhenReady(); }

void LocalizeObserver::Update() {
    if (!initialized) WriteWhenReady();
}

void LocalizeObserver::WriteWhenReady() {
    if (LocalizeManager::Instance()->IsReady()) UpdateText(GetText());
}

Engine::Text* LocalizeObserver::textComponent() {
    if (Engine::Text* cached = _textComponent.Get()) return cached;
    if (auto* go = GetGameObject()) _textComponent = go->GetComponent<Engine::Text>();
    return _textComponent.Get();
}

}  // namespace Client::Framework::Localizations
