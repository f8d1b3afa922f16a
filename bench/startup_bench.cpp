// The game's start, from outside: the built game run with --startup-probe,
// which prints the milliseconds from main to the first frame of the built
// puzzle in Idle and quits. SDL's dummy video driver, and a virtual X server
// too where Xvfb is installed. The first launch runs on a fresh profile each
// time; the second on a profile that has been started once.
//
// Each run's time is its total less the boot scene's fade (0.25 s set by the
// game's data), which is reported apart. Target: under 300 ms. Five runs,
// median.

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace fs = std::filesystem;

namespace {

struct Probe {
    double total = 0, window = 0, startUp = 0, fade = 0, build = 0;
};

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "kanagrid-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// One run of the game on the profile; nothing when it fails or prints no probe line.
std::optional<Probe> RunGame(const fs::path& profile, const std::vector<std::string>& display) {
    const fs::path out = profile / "probe.txt";
    std::error_code ec;
    fs::remove(out, ec);   // the output is appended to
    std::vector<std::string> env = display;
    env.push_back("SDL_AUDIODRIVER=dummy");
    const pid_t pid = Testing::Spawn({KANAGRID_EXE, "--profile", profile.string(), "--startup-probe"}, env, out.string(),
                                     "/dev/null");
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        Probe p;
        if (std::sscanf(line.c_str(),
                        "startup-probe: total %lf ms; window %lf ms; start-up %lf ms; boot fade %lf ms; scene build %lf ms",
                        &p.total, &p.window, &p.startUp, &p.fade, &p.build) == 5)
            return p;
    }
    return std::nullopt;
}

void Startup(benchmark::State& state, bool secondLaunch, bool xvfb) {
    std::optional<Testing::VirtualScreen> screen;
    std::vector<std::string> display{"SDL_VIDEODRIVER=dummy"};
    if (xvfb) {
        screen.emplace();
        if (screen->Name().empty()) {
            state.SkipWithError("no Xvfb");
            return;
        }
        display = {"DISPLAY=" + screen->Name()};
    }
    std::optional<Folder> kept;
    if (secondLaunch) {
        kept.emplace();
        if (!RunGame(kept->Path(), display)) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    Probe sum;
    int runs = 0;
    for (auto _ : state) {
        std::optional<Folder> fresh;
        if (!secondLaunch) fresh.emplace();
        const auto probe = RunGame(secondLaunch ? kept->Path() : fresh->Path(), display);
        if (!probe) {
            state.SkipWithError("the game printed no probe line");
            return;
        }
        state.SetIterationTime((probe->total - probe->fade) / 1000.0);
        sum.total += probe->total;
        sum.window += probe->window;
        sum.startUp += probe->startUp;
        sum.fade += probe->fade;
        sum.build += probe->build;
        ++runs;
    }
    if (runs == 0) return;
    state.counters["total_ms"] = sum.total / runs;
    state.counters["window_ms"] = sum.window / runs;
    state.counters["startup_ms"] = sum.startUp / runs;
    state.counters["fade_ms"] = sum.fade / runs;
    state.counters["build_ms"] = sum.build / runs;
}

void BM_FirstLaunchDummy(benchmark::State& state) { Startup(state, false, false); }
void BM_SecondLaunchDummy(benchmark::State& state) { Startup(state, true, false); }
void BM_FirstLaunchXvfb(benchmark::State& state) { Startup(state, false, true); }
void BM_SecondLaunchXvfb(benchmark::State& state) { Startup(state, true, true); }

#define STARTUP_RUNS UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FirstLaunchDummy)->STARTUP_RUNS;
BENCHMARK(BM_SecondLaunchDummy)->STARTUP_RUNS;
BENCHMARK(BM_FirstLaunchXvfb)->STARTUP_RUNS;
BENCHMARK(BM_SecondLaunchXvfb)->STARTUP_RUNS;

}  // namespace
