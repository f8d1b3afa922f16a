// kanagrid: the game.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Client/Framework/Natives/NativeDialogManager.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "app/StartupProbe.h"
#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/platform/ads.h"
#include "engine/platform/analytics.h"
#include "engine/platform/desktop_shell.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/platform/play_recording.h"
#include "engine/platform/purchase_store.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/review.h"
#include "engine/platform/tracking_prompt.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/prefs.h"

namespace {

// "BootScene, CollisionRouteDemo, ..."
std::string SceneNames() {
    std::string names;
    for (const auto& scene : Client::Scenes::SceneList()) {
        // The separator goes in front of each name but the first, so scenes A and B give "A, B"
        // and an empty list gives an empty string.
        if (!names.empty()) names += ", ";
        names += scene.name;
    }
    return names;
}

// The caller picks the stream: stdout when help was asked for, stderr after an unknown option. The
// scene names are filled in at run time, so the text follows the scene list without an edit here.
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: kanagrid [OPTION]...\n"
                 "A kana crossword puzzle game.\n"
                 "\n"
                 "  --profile DIR   keep saves and settings in DIR instead of\n"
                 "                  $XDG_DATA_HOME/kanagrid\n"
                 "  --scene NAME    start in the scene NAME\n"
                 "  --windowed      play in a window (the default)\n"
                 "  --fullscreen    play fullscreen on the desktop\n"
                 "  --startup-probe print how long the game took to show the first\n"
                 "                  puzzle, then quit\n"
                 "  --help          show this help and exit\n"
                 "  --version       show the version and exit\n"
                 "\n"
                 "Scenes: %s\n",
                 SceneNames().c_str());
}

// The value of "--name VALUE" or "--name=VALUE" at argv[i] (i moves past a
// separate value); "" when the value is missing, nullopt for another argument.
std::optional<std::string> FlagValue(const std::string& arg, const char* name, int& i, int argc, char** argv) {
    const std::string flag = std::string("--") + name;
    if (arg == flag) {
        // A flag at the end of the line gives an empty string, not nullopt: the argument was
        // recognised, and the caller reports the missing value instead of an unknown option.
        if (i + 1 >= argc) return std::string();
        return std::string(argv[++i]);
    }
    // The "=" is part of the match, so a longer option that merely begins with the same letters is
    // not taken. For "--scene=Demo" the flag has 7 characters and the value starts at index 8;
    // "--scene=" gives an empty value, reported like a missing one.
    if (arg.rfind(flag + "=", 0) == 0) return arg.substr(flag.size() + 1);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before any other work, so that the probe's total also covers the option parsing and
    // the set-up below.
    const auto mainStart = std::chrono::steady_clock::now();
    Engine::ShellOptions options;
    bool startupProbe = false;
    options.firstScene = "BootScene";
    options.arguments.assign(argv, argv + argc);   // a restart starts the game again with them
    // Options are handled from left to right: --help and --version end the program at once, an
    // error before them wins, and a repeated option overwrites the earlier one. Exit status 2
    // means a bad command line, 1 a folder that can't be used.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("kanagrid %s\n", Engine::Application::Version().c_str());
            return 0;
        }
        if (arg == "--windowed") {
            options.fullscreen = false;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--startup-probe") {
            startupProbe = true;
        } else if (const auto scene = FlagValue(arg, "scene", i, argc, argv)) {
            if (scene->empty()) {
                std::fprintf(stderr, "kanagrid: --scene needs a scene name (%s)\n", SceneNames().c_str());
                return 2;
            }
            // Checked here so that a mistyped name ends with the list of scenes before any service
            // or save file is set up.
            if (!Client::Scenes::IsSceneName(*scene)) {
                std::fprintf(stderr, "kanagrid: unknown scene '%s'; scenes: %s\n", scene->c_str(), SceneNames().c_str());
                return 2;
            }
            options.firstScene = *scene;
        } else if (const auto profileDir = FlagValue(arg, "profile", i, argc, argv)) {
            const std::string& dir = *profileDir;
            if (dir.empty()) {
                std::fprintf(stderr, "kanagrid: --profile needs a folder\n");
                return 2;
            }
            // A profile folder that can't be made stops the game here rather
            // than letting it run without saving anything.
            std::error_code ec;
            // Made absolute so that the profile stays the same folder if the working directory
            // changes later; if that fails, the path is used as it was given.
            std::filesystem::path profile = std::filesystem::absolute(dir, ec);
            if (ec) profile = dir;
            std::filesystem::create_directories(profile, ec);
            // The result of create_directories is not looked at, because this one test covers all
            // cases: a folder that was already there, one just made, and a failed creation or a
            // plain file of that name.
            if (!std::filesystem::is_directory(profile, ec)) {
                std::fprintf(stderr, "kanagrid: can't use '%s' as the profile folder\n", dir.c_str());
                return 1;
            }
            // Must happen before the save file is opened below, since its path is built from the
            // persistent data path.
            Engine::Application::SetPersistentDataPath(profile);
        } else {
            std::fprintf(stderr, "kanagrid: unknown option '%s'\n", arg.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }

    std::error_code resourcesError;
    // Tested after the options, so --help and --version work without the resources. With the error
    // code passed in, a failing lookup counts as a missing folder and does not throw.
    if (!std::filesystem::is_directory(Engine::Application::ResourceRoot(), resourcesError)) {
        std::fprintf(stderr, "kanagrid: the game's resources are missing (looked for %s)\n",
                     Engine::Application::ResourceRoot().string().c_str());
        return 1;
    }

    // The game runs on without its save file, but the player is told (the
    // engine log is off in release builds).
    const std::filesystem::path prefs = Engine::Application::PersistentDataPath() / "prefs.sqlite3";
    // Two separate cases, both of which let the game go on: the file can't be opened at all, or it
    // opens but only for reading.
    if (!Engine::Prefs::UseFile(prefs))
        std::fprintf(stderr, "kanagrid: can't open %s; progress will not be saved\n", prefs.c_str());
    else if (Engine::Prefs::ReadOnly())
        std::fprintf(stderr, "kanagrid: the save file %s can't be written; this session's progress will not be saved\n",
                     prefs.c_str());
    // The desktop forms of the phone services.
    Engine::Analytics::Use(Engine::MakeDesktopAnalytics());
    Engine::RemoteConfig::Use(Engine::MakeDesktopRemoteConfig());
    Engine::Ads::Use(Engine::MakeDesktopAds());
    Engine::Vibration::Use(Engine::MakeDesktopVibration());
    Engine::PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(Engine::MakePurchaseModal()));
    Engine::PlatformDialogs::Use(Engine::MakeDesktopPlatformDialogs(
        {Client::Scenes::kUiSpriteSheet, "dialog_panel", "button_green", "button_blue"}));
    // The server exchanges' notices are platform submit dialogs.
    Client::Framework::Natives::NativeDialogManager::InstallServerNotice();
    Engine::Review::Use(Engine::MakeDesktopReview(Client::Game::GameConfig::StoreURL()));
    Engine::TrackingPrompt::Use(Engine::MakeDesktopTrackingPrompt());
    Engine::PlayRecording::Use(Engine::MakeDesktopPlayRecording());
    Client::Game::Model::Master::RegisterGameMasters();
    // Scripts grant items through the game's item economy.
    Client::Game::Controllers::Items::ScriptItems::Install();
    Client::Scenes::RegisterAll();
    // The option was only noted while parsing; the probe goes in once the scenes are registered
    // and just before the shell starts.
    if (startupProbe) App::InstallStartupProbe(mainStart);
    return Engine::DesktopShell::Run(options);
}
