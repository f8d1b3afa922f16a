#pragma once
// The text service: texts by key in the chosen language, with their items
// filled by the composite formatter (Client/Framework/Core/CompositeFormat.h).
//
// Initialize (the start-up sequence, then every scene start) chooses the
// language once the localisation table is registered: the language saved
// under "SelectSystemLanguage" when it is exactly the name of one
// (Engine::ToString), else the device's (LC_ALL, LC_MESSAGES, LANG). It also
// gives the font the face of that language. Without the table it stays not
// ready, and every GetText answers "".
//
// GetText(key, args...) answers "" when not ready, for an empty key, a key no
// record has (logged once per key in debug builds) and an empty text. Else a
// backslash followed by "n" becomes a line break; with arguments the items
// are then filled (a text used without arguments keeps its braces as they
// are). Arguments: integers, reals, texts and truth values.

#include <span>
#include <string>
#include <unordered_set>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/Singletons.h"
#include "engine/core/application.h"

namespace Client::Game::Model::Master {
class LocalizationMaster;
}

namespace Client::Framework::Localizations {

class LocalizeManager : public Core::GameSingleton<LocalizeManager> {
    ENGINE_COMPONENT(LocalizeManager, "Client.Framework.Localizations.LocalizeManager")

public:
    enum class SaveKey { SelectSystemLanguage };   // the member name is the key

    bool IsReady() const { return isReady; }
    // Chooses the language and becomes ready; a ready manager ignores it.
    void Initialize() override;

    std::string GetText(const std::string& key, std::span<const Core::FormatArg> replacement);
    std::string GetText(const std::string& key) { return GetText(key, std::span<const Core::FormatArg>()); }
    template <class... Args>
        requires(sizeof...(Args) > 0 && (std::is_constructible_v<Core::FormatArg, const Args&> && ...))
    std::string GetText(const std::string& key, const Args&... replacement) {
        const Core::FormatArg list[] = {Core::FormatArg(replacement)...};
        return GetText(key, std::span<const Core::FormatArg>(list));
    }

    // Whether a record has the key (false without the table).
    bool IsExist(const std::string& key);
    // The chosen language from now on, saved by name and flushed at once.
    // Texts already shown keep their language until they are written again.
    void SetLanguage(Engine::SystemLanguage systemLanguage);
    Engine::SystemLanguage SelectLanguage() const { return _selectLanguage; }
    // "jp", "kr", "cn" (Chinese, ChineseSimplified), "tw", "es", else "en".
    std::string GetCurrentShortLang() const;

private:
    static Game::Model::Master::LocalizationMaster* _master();

    bool isReady = false;
    Engine::SystemLanguage _selectLanguage = Engine::SystemLanguage::Unknown;
#ifdef KANAGRID_DEBUG
    std::unordered_set<std::string> missingLogged;
#endif
};

}  // namespace Client::Framework::Localizations
