#pragma once
// The base of text widgets bound to a localisation key: writes the key's
// text into the UI text of its object once the text service is ready.
//
// The text is written once: at Start when the service is ready then, else in
// the first frame's Update after it becomes ready; and again whenever the key
// is set while the service is ready. A key set before that is only kept, and
// the polling writes it. Without the localisation table the widget keeps the
// text of its scene data. Derived widgets (line-breaking texts) override the
// three virtual operations.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client::Framework::Localizations {

class LocalizeObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(LocalizeObserver, "Client.Framework.Localizations.LocalizeObserver")

public:
    // The key with every carriage return, line feed and tab removed (scene
    // data often carries a trailing line break).
    std::string localizeKey() const;
    void SetLocalizeKey(std::string key);

    // LocalizeManager::Instance()->GetText(localizeKey()), without arguments.
    virtual std::string GetText();
    // Writes text instead of the key's text.
    virtual void OverrideText(const std::string& text);
    // Sets the UI text to str and marks the widget written.
    virtual void UpdateText(const std::string& str);

    bool initialized = false;   // the text has been written once

protected:
    void Start() override;
    void Update() override;
    // The UI text of the same object, cached on first use; null without one.
    Engine::Text* textComponent();

private:
    void WriteWhenReady();

    std::string _localizeKey;
    Engine::Ref<Engine::Text> _textComponent;
    bool missingTextLogged = false;
};

}  // namespace Client::Framework::Localizations
