#pragma once
// Facts about the running application and the few things it asks of the
// desktop.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Chinese is the generic setting (script not said); the device language is
// never Chinese, always one of the two scripts.
enum class SystemLanguage {
    Unknown, English, Japanese, Korean, Chinese, ChineseSimplified, ChineseTraditional,
    French, German, Spanish, Italian, Portuguese, Russian,
};

// The member's name ("Japanese", "ChineseSimplified", "Unknown").
std::string_view ToString(SystemLanguage language);
// The member named exactly so (case counts); nothing for any other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

class Application {
public:
    static std::string Version();                 // "0.1.0"
    // From LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" is Japanese).
    static SystemLanguage Language();
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // The folder that holds "Client/Resources" (the source tree in a
    // development build, share/kanagrid once installed).
    static std::filesystem::path DataPath();
    static void SetDataPath(std::filesystem::path path);
    static std::filesystem::path ResourceRoot() { return DataPath() / "Client" / "Resources"; }

    // The player's data folder: $XDG_DATA_HOME/kanagrid, ~/.local/share/kanagrid
    // when XDG_DATA_HOME is unset, empty or relative, or the --profile folder.
    // Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    // Opens an http(s) or mailto address with the current opener; anything
    // else is refused (false) before the opener sees it. The desktop's opener
    // starts xdg-open without a shell and answers true once it has started;
    // the game never waits for it.
    static bool OpenURL(const std::string& url);
    // Replaces the opener (tests record the addresses instead of starting a
    // browser) and returns the one it replaced; null puts the desktop's back.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static UrlOpener SetUrlOpener(UrlOpener opener);

    // Whether this is a debug build (the debug menus and logging are in).
    // Tests may pretend either way; nullopt gives the build's own answer.
    static bool IsDebugBuild();
    static void SetDebugBuildOverride(std::optional<bool> debugBuild);

    static bool IsPaused();
    static void Quit();
    static bool QuitRequested();
    // Asks the shell to start the game again: at the end of the frame it
    // closes the preference store and runs the game anew with the same
    // arguments, so the next start is a fresh process's. Also a quit request.
    static void Restart();
    static bool RestartRequested();
    // Forgets both requests (test harnesses, between worlds).
    static void ClearRequests();
};

}  // namespace Engine
