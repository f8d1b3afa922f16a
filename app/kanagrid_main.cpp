// kanagrid: the game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/platform/desktop_shell.h"
#include "engine/prefs/prefs.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: kanagrid [OPTION]...\n"
                 "A kana crossword puzzle game.\n"
                 "\n"
                 "  --profile DIR   keep saves and settings in DIR instead of\n"
                 "                  $XDG_DATA_HOME/kanagrid\n"
                 "  --windowed      play in a window (the default)\n"
                 "  --fullscreen    play fullscreen on the desktop\n"
                 "  --help          show this help and exit\n"
                 "  --version       show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    Engine::ShellOptions options;
    options.firstScene = "BootScene";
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
        } else if (arg == "--profile" || arg.rfind("--profile=", 0) == 0) {
            std::string dir;
            if (arg == "--profile") {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "kanagrid: --profile needs a folder\n");
                    return 2;
                }
                dir = argv[++i];
            } else {
                dir = arg.substr(std::strlen("--profile="));
            }
            if (dir.empty()) {
                std::fprintf(stderr, "kanagrid: --profile needs a folder\n");
                return 2;
            }
            // A profile folder that can't be made stops the game here rather
            // than letting it run without saving anything.
            std::error_code ec;
            std::filesystem::path profile = std::filesystem::absolute(dir, ec);
            if (ec) profile = dir;
            std::filesystem::create_directories(profile, ec);
            if (!std::filesystem::is_directory(profile, ec)) {
                std::fprintf(stderr, "kanagrid: can't use '%s' as the profile folder\n", dir.c_str());
                return 1;
            }
            Engine::Application::SetPersistentDataPath(profile);
        } else {
            std::fprintf(stderr, "kanagrid: unknown option '%s'\n", arg.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }

    std::error_code resourcesError;
    if (!std::filesystem::is_directory(Engine::Application::ResourceRoot(), resourcesError)) {
        std::fprintf(stderr, "kanagrid: the game's resources are missing (looked for %s)\n",
                     Engine::Application::ResourceRoot().string().c_str());
        return 1;
    }

    // The game runs on without its save file, but the player is told (the
    // engine log is off in release builds).
    const std::filesystem::path prefs = Engine::Application::PersistentDataPath() / "prefs.sqlite3";
    if (!Engine::Prefs::UseFile(prefs))
        std::fprintf(stderr, "kanagrid: can't open %s; progress will not be saved\n", prefs.c_str());
    Client::Scenes::RegisterAll();
    return Engine::DesktopShell::Run(options);
}
