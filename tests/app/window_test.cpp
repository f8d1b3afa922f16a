// The built game in a real window on a virtual X server: it reaches the
// puzzle, a click on the free-coin button opens its question, and a second
// run on the same profile keeps the coins without a second first-launch gift.
// Pixels are read back from the X server. Skipped where Xvfb or xdotool is
// missing. Also the start-up probe's line, on SDL's dummy video driver, of
// the debug game and, where it has been built, of the release game.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/prefs/prefs.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Client::Framework::Core::PlayerPrefsEx;

bool Installed(const char* program) { return access(program, X_OK) == 0; }

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

// The X server's connection, on a virtual screen.
class XConnection {
public:
    XConnection() {
        // A window that goes while it is read is a failed read, not the end
        // of the test process (Xlib's default handler exits), which would
        // leave the game and the X server running.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (!screen.Name().empty()) display_ = XOpenDisplay(screen.Name().c_str());
    }
    ~XConnection() {
        if (display_) XCloseDisplay(display_);
    }
    const std::string& Name() const { return screen.Name(); }
    Display* X() const { return display_; }

private:
    Testing::VirtualScreen screen;
    Display* display_ = nullptr;
};

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("/usr/bin/Xvfb") || !Installed("/usr/bin/xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
        ASSERT_TRUE(screen.X()) << "Xvfb did not start";
    }

    void StartGame() {
        game = Testing::Spawn({KANAGRID_EXE, "--profile", profile.Path().string(), "--windowed"},
                     {"DISPLAY=" + screen.Name(), "SDL_AUDIODRIVER=dummy",
                      // Sanitized builds: the system libraries' allocations left at exit are not the game's.
                      "ASAN_OPTIONS=detect_leaks=0"}, (profile / "game.log").string());
        ASSERT_GT(game, 0);
        ASSERT_TRUE(WaitFor([this] { return FindWindow(); }, 60s)) << "no game window";
    }
    int EndGame() {
        const int status = Testing::Stop(game);
        game = -1;
        window = 0;
        return status;
    }

    bool FindWindow() {
        const std::string id = Output("DISPLAY=" + screen.Name() + " xdotool search --onlyvisible --name '^kanagrid$' 2>/dev/null");
        window = id.empty() ? 0 : std::stoul(id);
        return window != 0;
    }
    // A point of the 640 x 1136 game view (top-left origin) in the window,
    // which shows the view letterboxed.
    std::optional<std::pair<int, int>> InWindow(int x, int y) {
        XWindowAttributes a;
        // A window id that has gone (the game replaced its window) is looked up once more.
        if (!XGetWindowAttributes(screen.X(), window, &a) && !(FindWindow() && XGetWindowAttributes(screen.X(), window, &a)))
            return std::nullopt;
        if (a.width <= 0 || a.height <= 0) return std::nullopt;
        const float scale = std::min(a.width / 640.0f, a.height / 1136.0f);
        return std::pair{static_cast<int>((a.width - 640 * scale) / 2 + x * scale),
                         static_cast<int>((a.height - 1136 * scale) / 2 + y * scale)};
    }
    // The window's pixel at a point of the game view.
    std::optional<Rgb> Pixel(int x, int y) {
        const auto at = InWindow(x, y);
        XImage* image = at ? XGetImage(screen.X(), window, at->first, at->second, 1, 1, AllPlanes, ZPixmap) : nullptr;
        if (!image) return std::nullopt;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    }
    // Dark pixels on a row of the game view between x0 and x1.
    int InkOnRow(int y, int x0, int x1) {
        int ink = 0;
        for (int x = x0; x < x1; ++x)
            if (auto p = Pixel(x, y); p && p->r < 110 && p->g < 110 && p->b < 130) ++ink;
        return ink;
    }
    // A press and a release a few frames apart.
    void Click(int x, int y) {
        const auto at = InWindow(x, y);
        ASSERT_TRUE(at);
        Output("DISPLAY=" + screen.Name() + " xdotool mousemove --window " + std::to_string(window) + " " +
               std::to_string(at->first) + " " + std::to_string(at->second) +
               " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1");
    }
    // The paper right of the tiles (above the ads' bottom banner), and ink on
    // the stage text's row ("ステージ1" at the top left) right of the debug
    // build's statistics box (10 to 110), which the boot scene shows too; a
    // window not drawn yet is black.
    bool PuzzleShown() {
        const auto paper = Pixel(560, 980);
        return paper && paper->r > 230 && paper->g > 225 && paper->b > 210 && InkOnRow(42, 112, 300) > 20;
    }

    void TearDown() override {
        if (game > 0) EndGame();
    }
    std::string GameLog() const {
        std::ifstream in(profile / "game.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    XConnection screen;
    Testing::TempDir profile;
    pid_t game = -1;
    Window window = 0;
};

TEST_F(GameWindow, PlaysAndKeepsTheCoins) {
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return PuzzleShown(); }, 90s)) << "the puzzle never showed";

    // The free-coin button (top right) opens its question over a dimmed screen.
    const std::optional<Rgb> paper = Pixel(560, 980);
    ASSERT_TRUE(paper);
    Click(584, 40);
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto dimmed = Pixel(560, 980);
            const auto panel = Pixel(78, 568);
            return dimmed && panel && dimmed->r < paper->r - 15 && panel->r > 240 && panel->g > 240 && panel->b > 240;
        },
        20s))
        << "no dialog";
    EXPECT_EQ(EndGame(), 0);

    // The second run on the same profile.
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return PuzzleShown(); }, 90s)) << "the puzzle never showed";
    EXPECT_EQ(EndGame(), 0);

    ASSERT_TRUE(Engine::Prefs::UseFile(profile / "prefs.sqlite3"));
    EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", 0), 100) << "one first-launch gift";
    EXPECT_EQ(PlayerPrefsEx::GetInt("StartUp", 0), 4) << "two scene starts per run\n" << GameLog();
    Engine::Prefs::UseMemory();
}

}  // namespace

namespace {

// --startup-probe of a game executable on SDL's dummy video driver: its
// line, "" when the game did not quit by itself with status 0.
std::string ProbeLine(const std::string& exe) {
    Testing::TempDir profile;
    const std::string out = (profile / "out").string();
    const pid_t game = Testing::Spawn({exe, "--profile", profile.Path().string(), "--startup-probe"},
                                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                                      out, "/dev/null");
    EXPECT_GT(game, 0);
    if (game <= 0) return "";
    int status = -1;
    const bool quit = WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 120s);
    if (!quit) Testing::Stop(game);
    EXPECT_TRUE(quit) << "the game did not quit";
    EXPECT_TRUE(quit && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return line;
}

// The line's GUI part after its element count: "gui 1: Texture[]" →
// (1, " Texture[]"); (-1, "") when there is none.
std::pair<int, std::string> GuiPart(const std::string& line) {
    const size_t at = line.find("; gui ");
    int count = -1;
    if (at == std::string::npos || std::sscanf(line.c_str() + at, "; gui %d:", &count) != 1) return {-1, ""};
    return {count, line.substr(line.find(':', at + 6) + 1)};
}

// The debug game: the split, then the debug menu's statistics among the
// frame's GUI texts; the game quits by itself.
TEST(StartupProbe, PrintsTheSplitAndTheFramesGuiTextsAndQuits) {
    const std::string line = ProbeLine(KANAGRID_EXE);
    double total = 0, window = 0, startUp = 0, fade = 0, build = 0;
    ASSERT_EQ(std::sscanf(line.c_str(),
                          "startup-probe: total %lf ms; window %lf ms; start-up %lf ms; boot fade %lf ms; scene build %lf ms",
                          &total, &window, &startUp, &fade, &build),
              5)
        << line;
    EXPECT_GT(build, 0);
    EXPECT_NEAR(window + startUp + fade + build, total, 0.5) << "the parts add up to the total";
    const auto [count, texts] = GuiPart(line);
    EXPECT_GE(count, 2) << line;   // the open button and the statistics box
    EXPECT_NE(texts.find("Button[]"), std::string::npos) << line;
    EXPECT_NE(texts.find("Box[Mem: "), std::string::npos) << line;
    EXPECT_NE(texts.find(" FPS: "), std::string::npos) << line;
}

// The release game draws nothing of the debug menu: at most the fade's
// cover. It runs where the release game has been built in this tree after
// the debug one (`cmake --build --preset release --target kanagrid`); a
// missing or older one would test other sources, so the test is skipped.
TEST(StartupProbe, TheReleaseGameDrawsNothingOfTheDebugMenu) {
    const std::filesystem::path release = KANAGRID_RELEASE_EXE;
    std::error_code ec;
    if (!std::filesystem::exists(release, ec)) GTEST_SKIP() << "no release game at " << release;
    if (std::filesystem::last_write_time(release, ec) < std::filesystem::last_write_time(KANAGRID_EXE, ec))
        GTEST_SKIP() << "the release game at " << release << " is older than the debug game";
    const std::string line = ProbeLine(release.string());
    ASSERT_EQ(line.rfind("startup-probe: total ", 0), 0u) << line;
    const auto [count, texts] = GuiPart(line);
    ASSERT_GE(count, 0) << line;
    std::string covers;
    for (int i = 0; i < count; ++i) covers += " Texture[]";
    EXPECT_EQ(texts, covers) << line;
    for (const char* menu : {"Mem:", "FPS:", "Close", "共通メニュー"})
        EXPECT_EQ(line.find(menu), std::string::npos) << menu << " in " << line;
}

}  // namespace
