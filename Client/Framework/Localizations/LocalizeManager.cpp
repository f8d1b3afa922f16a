/*
 * Turns a key into display text: the table finds the record, the chosen language picks the column,
 * then line breaks and arguments are applied. Initialize must have succeeded before GetText gives
 * any text, while IsExist needs only the table. The language chosen here also drives the font, so
 * the two are changed together.
 */
#include "Client/Framework/Localizations/LocalizeManager.h"

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "engine/core/log.h"
#include "engine/render/fonts.h"

namespace Client::Framework::Localizations {

namespace {
constexpr const char* kSelectSystemLanguage = "SelectSystemLanguage";

// Every backslash followed by "n" becomes a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    // The result is never longer than the input, so one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds check lets a backslash at the very end through unchanged. The four characters
        // a, backslash, n, b become three: a, a line break, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

Game::Model::Master::LocalizationMaster* LocalizeManager::_master() {
    // Looked up each time rather than kept: the registry owns the table.
    return Dao::MasterManager::Get<Game::Model::Master::LocalizationMaster>();
}

void LocalizeManager::Initialize() {
    if (isReady) return;
    auto* master = _master();
    // Returns without becoming ready, so a later call can try again once the table is registered.
    if (!master) return;
    Engine::Log::Info(fmt::format("Localize Count[{}]", master->allList().size()));
    const std::string saved = Core::PlayerPrefsEx::GetString(kSelectSystemLanguage);
    // The saved text is only compared with the language names.
    const auto parsed = saved.empty() ? std::nullopt : Engine::ParseSystemLanguage(saved);
    // An empty or unrecognised saved name falls back to the device's language.
    _selectLanguage = parsed ? *parsed : Engine::Application::Language();
    Engine::Fonts::SetLanguage(_selectLanguage);
    isReady = true;
}

std::string LocalizeManager::GetText(const std::string& key, std::span<const Core::FormatArg> replacement) {
    if (!isReady || key.empty()) return "";
    auto* master = _master();
    const Game::Model::Master::LocalizationModel* record = master ? master->Get(key) : nullptr;
    if (!record) {
#ifdef KANAGRID_DEBUG
        // The insert succeeds only the first time a key is missed, which keeps a text requested
        // repeatedly from flooding the log.
        if (missingLogged.insert(key).second) Engine::Log::Warning("LocalizeManager: key[" + key + "] がありません");
#endif
        return "";
    }
    const std::string& text = record->Get(_selectLanguage);
    if (text.empty()) return "";
    // Breaks are converted before the arguments go in, so a backslash and "n" inside an argument
    // are not converted.
    std::string lines = WithLineBreaks(text);
    // Skipping the formatter leaves an item such as "{0}" in the text as it stands.
    if (replacement.empty()) return lines;
    return Core::CompositeFormat::Format(lines, replacement);
}

bool LocalizeManager::IsExist(const std::string& key) {
    auto* master = _master();
    return master && master->Get(key) != nullptr;
}

void LocalizeManager::SetLanguage(Engine::SystemLanguage systemLanguage) {
    _selectLanguage = systemLanguage;
    // Saved by name because Initialize parses that name on the next start.
    Core::PlayerPrefsEx::SetString(kSelectSystemLanguage, std::string(Engine::ToString(systemLanguage)), true);
    Engine::Fonts::SetLanguage(systemLanguage);
}

std::string LocalizeManager::GetCurrentShortLang() const {
    switch (_selectLanguage) {
        case Engine::SystemLanguage::Japanese: return "jp";
        case Engine::SystemLanguage::Korean: return "kr";
        case Engine::SystemLanguage::Chinese:
        case Engine::SystemLanguage::ChineseSimplified: return "cn";
        case Engine::SystemLanguage::ChineseTraditional: return "tw";
        // Spanish has a short code but no text column, so GetText shows the English text while
        // this gives "es".
        case Engine::SystemLanguage::Spanish: return "es";
        default: return "en";
    }
}

}  // namespace Client::Framework::Localizations
