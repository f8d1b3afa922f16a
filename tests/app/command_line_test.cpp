// The game's command line: help, version, bad flags, scene names and the profile folder,
// all answered before any window opens.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with args (already quoted for the shell); a run that would
// open the window is cut off after a few seconds.
Outcome RunGame(const Testing::TempDir& dir, const std::string& args) {
    const std::string command = "timeout 10 '" KANAGRID_EXE "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(dir / "out");
    run.err = ReadAll(dir / "err");
    return run;
}

TEST(CommandLine, AnswersLikeACommandLineProgram) {
    Testing::TempDir dir;
    dir.Write("a-file", "");
    struct Case {
        std::string args;
        int status;
        const char* out;   // expected in stdout ("" = stdout empty)
        const char* err;   // expected in stderr ("" = stderr empty)
    };
    const Case cases[] = {
        {"--help", 0, "Usage: kanagrid [OPTION]...", ""},
        {"-h", 0, "--profile DIR", ""},
        {"--version", 0, "kanagrid " KANAGRID_VERSION "\n", ""},
        {"--bogus", 2, "", "kanagrid: unknown option '--bogus'\nUsage: kanagrid"},
        {"stray", 2, "", "unknown option 'stray'"},
        {"--help", 0, "Scenes: BootScene", ""},
#ifdef KANAGRID_DEBUG
        {"--help", 0, ", CollisionRouteDemo", ""},
#endif
        {"--scene", 2, "", "kanagrid: --scene needs a scene name (BootScene"},
        {"--scene=", 2, "", "kanagrid: --scene needs a scene name"},
        {"--scene Nowhere", 2, "", "kanagrid: unknown scene 'Nowhere'; scenes: BootScene"},
        {"--scene=bootscene", 2, "", "unknown scene 'bootscene'"},
        {"--profile", 2, "", "kanagrid: --profile needs a folder"},
        {"--profile=", 2, "", "kanagrid: --profile needs a folder"},
        // A file where the folder should be: refused before the game starts.
        {"--profile '" + (dir / "a-file").string() + "'", 1, "", "as the profile folder"},
        {"--profile='" + (dir / "a-file" / "sub").string() + "'", 1, "", "as the profile folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = RunGame(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        if (*c.out) {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.out, "");
        }
        if (*c.err) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
        }
    }
}

}  // namespace
