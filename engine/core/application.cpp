/*
 * Answers questions about the running program from process-wide state: where its resources and the
 * player's files are, which language the environment asks for, and whether a quit or restart was
 * requested. Both folders are worked out on first use and then remembered, so a setter has to run
 * before the first read if every caller is to see its path. Quit and Restart just raise flags for
 * other code to poll.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

extern char** environ;

namespace Engine {

namespace Detail {
std::filesystem::path BasePath();  // sdl_base_path.cpp
}

namespace {
std::filesystem::path g_dataPath;
std::filesystem::path g_persistentPath;
bool g_quit = false;
bool g_restart = false;
std::optional<bool> g_debugOverride;

// True means the child was spawned, whatever xdg-open later does with the address.
bool OpenWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("OpenURL: xdg-open could not be started");
        return false;
    }
    // Some openers run the browser in the foreground: reap the child on a
    // thread of its own so the game never waits for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialisation. The reference lets SetUrlOpener replace it in place.
Application::UrlOpener& Opener() {
    static Application::UrlOpener opener = &OpenWithDesktop;
    return opener;
}

bool HasResources(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir / "Client" / "Resources", ec);
}
}  // namespace

namespace {
struct LanguageName {
    SystemLanguage language;
    std::string_view name;
};
// Read in both directions, by ToString and ParseSystemLanguage, so a new enum member needs a row
// here or it prints as Unknown and can't be parsed.
constexpr LanguageName kLanguageNames[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
};
}  // namespace

std::string_view ToString(SystemLanguage language) {
    for (const auto& entry : kLanguageNames)
        if (entry.language == language) return entry.name;
    return "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (const auto& entry : kLanguageNames)
        if (entry.name == name) return entry.language;
    return std::nullopt;
}

std::string Application::Version() { return KANAGRID_VERSION; }

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    // Keeps the text before the territory, encoding or modifier: ja_JP.UTF-8 gives ja. Without a
    // separator the whole string is used, so the locale C ends as Unknown.
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "en") return SystemLanguage::English;
    if (code == "ko") return SystemLanguage::Korean;
    if (code == "zh") {
        // The whole locale is searched because code has already lost the territory: zh_TW.UTF-8 is
        // Traditional, plain zh is Simplified.
        return (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos)
                   ? SystemLanguage::ChineseTraditional
                   : SystemLanguage::ChineseSimplified;
    }
    if (code == "fr") return SystemLanguage::French;
    if (code == "de") return SystemLanguage::German;
    if (code == "es") return SystemLanguage::Spanish;
    if (code == "it") return SystemLanguage::Italian;
    if (code == "pt") return SystemLanguage::Portuguese;
    if (code == "ru") return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::Language() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides, even when it maps to Unknown: LC_ALL=C hides
        // LANG=ja_JP.UTF-8.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

std::filesystem::path Application::DataPath() {
    if (!g_dataPath.empty()) return g_dataPath;
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("KANAGRID_DATA_DIR"); env && *env) candidates.emplace_back(env);
    const std::filesystem::path base = Detail::BasePath();
    candidates.push_back(base);
    candidates.push_back(base / ".." / "share" / "kanagrid");
    if (const char* env = std::getenv("KANAGRID_SOURCE_DIR"); env && *env) candidates.emplace_back(env);
#ifdef KANAGRID_SOURCE_DIR
    candidates.emplace_back(KANAGRID_SOURCE_DIR);
#endif
    // The order is the priority: the data folder from the environment wins, then the executable's
    // folder, the installed layout, and the source tree last.
    for (const auto& c : candidates) {
        if (HasResources(c)) {
            std::error_code ec;
            g_dataPath = std::filesystem::weakly_canonical(c, ec);
            // If the path can't be resolved, the candidate is kept as written, since it did hold
            // the resources.
            if (ec) g_dataPath = c;
            return g_dataPath;
        }
    }
    Log::Error("No resource folder found beside the executable or in the installed data folder");
    g_dataPath = base;
    return g_dataPath;
}

// The path isn't checked for resources. An empty one makes the next DataPath search again.
void Application::SetDataPath(std::filesystem::path path) { g_dataPath = std::move(path); }

std::filesystem::path Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "kanagrid";
    const char* home = std::getenv("HOME");
    // Without HOME the folder lands under the working directory.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "kanagrid";
}

std::filesystem::path Application::PersistentDataPath() {
    if (g_persistentPath.empty()) g_persistentPath = DefaultPersistentDataPath();
    std::error_code ec;
    // Runs on each call, so a folder removed in the meantime is made again; one that already
    // exists is no error. After a failure the path is still returned.
    std::filesystem::create_directories(g_persistentPath, ec);
    if (ec) Log::Error(fmt::format("Can't create the data folder {}: {}", g_persistentPath.string(), ec.message()));
    return g_persistentPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { g_persistentPath = std::move(path); }

bool Application::OpenURL(const std::string& url) {
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    // The desktop opener passes the text on through c_str, which would end at an embedded NUL and
    // so differ from what was checked here.
    if (!allowed || url.find('\0') != std::string::npos) {
        Log::Warning("OpenURL refused an address that is not http(s) or mailto");
        return false;
    }
    Log::Info(fmt::format("OpenURL {}", url));
    return Opener()(url);
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    // An empty std::function throws when called, so null becomes the desktop opener.
    Opener() = opener ? std::move(opener) : UrlOpener(&OpenWithDesktop);
    return previous;
}

bool Application::IsDebugBuild() {
    if (g_debugOverride) return *g_debugOverride;
#ifdef KANAGRID_DEBUG
    return true;
#else
    return false;
#endif
}

void Application::SetDebugBuildOverride(std::optional<bool> debugBuild) { g_debugOverride = debugBuild; }

// World::Exists is asked first, so without a world the answer is false and Get isn't called.
bool Application::IsPaused() { return World::Exists() && World::Get().Paused(); }
void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }

void Application::Restart() {
    Log::Info("Application: restart requested");
    g_restart = true;
    // The quit flag is raised too, so a loop that watches QuitRequested also ends for a restart;
    // RestartRequested tells the two cases apart.
    g_quit = true;
}
bool Application::RestartRequested() { return g_restart; }
void Application::ClearRequests() { g_quit = g_restart = false; }

}  // namespace Engine
