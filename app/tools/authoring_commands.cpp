// The authoring commands: the authoring scene in a window, and its batches
// run headless.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/commands.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Word/DecimalText.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "Client/Scenes/CreateQuestionScene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_shell.h"
#include "engine/prefs/prefs.h"

namespace Tools {
namespace {

using Client::Game::Word::ParseDecimal;
using Client::Scenes::AuthoringBatch;

// Used when --seed is absent, so two plain runs draw from the same starting state. The help text
// in tools_main.cpp repeats this number and the round limit below.
constexpr std::uint32_t kDefaultSeed = 2100;
constexpr int kDefaultMaxRounds = 50;
// Also the offset into the shipped counts, which start at index 0 for this word count. The error
// message for --words and the help text spell out both limits, so a change here needs a change
// there.
constexpr int kLowestWordCount = 3;
constexpr int kHighestWordCount = 14;

// The start-up switches the engine log off in release builds; the tools keep
// it on, so a developer sees what the scene reports.
class KeepLogOn : public Engine::Component {
    ENGINE_COMPONENT(KeepLogOn, "Tools.KeepLogOn")

protected:
    void Update() override {
        // Checked in each frame, because the start-up runs inside the frames and may switch the
        // log off after this object was made.
        if (!Engine::Log::Enabled()) Engine::Log::SetEnabled(true);
    }
};

// A profile of its own for the run: an in-memory save store and a temporary
// data folder (the start-up keeps its master copies there), so a developer's
// own saves are untouched. Removed at the end.
class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kanagrid-tools-XXXXXX").string();
        // mkdtemp makes the folder and writes its real name over the X's in the string, which is
        // why the pattern is a modifiable string. If it fails, dir_ stays empty, Ok() turns false
        // and the commands stop before doing any work.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        Engine::Prefs::UseMemory();
        if (!dir_.empty()) Engine::Application::SetPersistentDataPath(dir_);
    }
    ~ScratchProfile() {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the destructor; a leftover
        // temporary folder is accepted.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // The object owns its folder: a copy would delete it while the other one still uses it.
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;
    bool Ok() const { return !dir_.empty(); }

private:
    std::filesystem::path dir_;
};

// Run after the ScratchProfile exists, so that whatever the start-up saves lands in the scratch
// folder, and before the authoring scene is loaded, which needs its registration.
void PrepareAuthoring() {
    Client::Game::Model::Master::RegisterGameMasters();
    Client::Scenes::RegisterCreateQuestionScene();
    Engine::GameObject* keeper = Engine::GameObject::Create("KeepLogOn");
    keeper->AddComponent<KeepLogOn>();
    // Batches load the scene anew, and without this the keeper would go with the first scene
    // change and the log could stay off.
    Engine::DontDestroyOnLoad(keeper);
}

int BadArgument(const std::string& message) {
    std::fprintf(stderr, "kanagrid-tools puzzles: %s (see kanagrid-tools puzzles --help)\n", message.c_str());
    return 2;
}

struct PuzzleArgs {
    std::vector<AuthoringBatch> batches;
    std::uint32_t seed = kDefaultSeed;
    int maxRounds = kDefaultMaxRounds;
};

// The batches and settings of the command line, or the exit status 2 (the
// message printed).
std::optional<PuzzleArgs> ParsePuzzleArgs(const Args& args, int& status) {
    // Preset to 2 so that each early return already carries the right status; only the end of the
    // function sets it to 0. That is why the return value of BadArgument is ignored here.
    status = 2;
    PuzzleArgs parsed;
    std::optional<std::pair<int, int>> words;
    std::optional<int> count;
    bool shipped = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--shipped") {
            shipped = true;
            continue;
        }
        if (a != "--words" && a != "--count" && a != "--seed" && a != "--max-rounds") {
            UnknownArgument("puzzles", a);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            BadArgument(a + " needs a value");
            return std::nullopt;
        }
        // Moves i onto the value, so the loop goes on with the argument after it.
        const std::string& v = args[++i];
        if (a == "--words") {
            const auto dash = v.find('-');
            // Split at the first dash: "5-7" gives 5 and 7. Without a dash both halves are empty
            // optionals, so "5" ends in the same message as a range that is out of bounds or
            // reversed.
            const auto low = dash == std::string::npos ? std::nullopt : ParseDecimal(std::string_view(v).substr(0, dash));
            const auto high = dash == std::string::npos ? std::nullopt : ParseDecimal(std::string_view(v).substr(dash + 1));
            if (!low || !high || *low < kLowestWordCount || *high > kHighestWordCount || *low > *high) {
                BadArgument("--words takes MIN-MAX with 3 <= MIN <= MAX <= 14, not '" + v + "'");
                return std::nullopt;
            }
            words = std::make_pair(*low, *high);
        } else if (a == "--count") {
            count = ParseDecimal(v);
            if (!count || *count < 1) {
                BadArgument("--count takes a whole number of 1 or more, not '" + v + "'");
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const auto seed = ParseDecimal<std::uint32_t>(v);
            if (!seed) {
                BadArgument("--seed takes a whole number from 0 to 4294967295, not '" + v + "'");
                return std::nullopt;
            }
            parsed.seed = *seed;
        } else {
            const auto rounds = ParseDecimal(v);
            if (!rounds || *rounds < 1) {
                BadArgument("--max-rounds takes a whole number of 1 or more, not '" + v + "'");
                return std::nullopt;
            }
            parsed.maxRounds = *rounds;
        }
    }
    // Equal means either both forms or neither. With --shipped and --count both sides are true;
    // with only --seed both are false. A lone --words or --count passes this test and is caught
    // further down.
    if (shipped == (words || count)) {
        BadArgument(shipped ? "--shipped takes neither --words nor --count" : "give --words and --count, or --shipped");
        return std::nullopt;
    }
    if (shipped) {
        // One batch per word count, the scene loaded anew for each.
        const Client::Game::Word::StageIndexConverter counts;
        for (int w = kLowestWordCount; w <= kHighestWordCount; ++w)
            parsed.batches.push_back({w, w, counts.GetMaxIndex(w - kLowestWordCount)});
    } else {
        // The test above lets one of the two through, but a batch needs its range and its count.
        if (!words || !count) {
            BadArgument("--words and --count go together");
            return std::nullopt;
        }
        // One batch covers the whole range, and the count holds for each word count in it:
        // "--words 5-7 --count 10" asks for 30 puzzles.
        parsed.batches.push_back({words->first, words->second, *count});
    }
    status = 0;
    return parsed;
}

}  // namespace

int RunAuthor(const Args& args) {
    if (!args.empty()) return UnknownArgument("author", args[0]);
    // Lives until the function returns, so the folder is removed only after the shell has finished
    // running.
    ScratchProfile profile;
    if (!profile.Ok()) {
        std::fprintf(stderr, "kanagrid-tools author: can't make a temporary folder\n");
        return 1;
    }
    PrepareAuthoring();
    Engine::ShellOptions options;
    options.title = "kanagrid authoring";
    options.firstScene = Client::Scenes::kCreateQuestionScene;
    return Engine::DesktopShell::Run(options);
}

int RunPuzzles(const Args& args) {
    int status = 0;
    // Parsed before anything is created, so a bad command line leaves no folder behind.
    const auto parsed = ParsePuzzleArgs(args, status);
    if (!parsed) return status;
    ScratchProfile profile;
    if (!profile.Ok()) {
        std::fprintf(stderr, "kanagrid-tools puzzles: can't make a temporary folder\n");
        return 1;
    }
    PrepareAuthoring();
    // Seeded after the preparation and directly before the batches, so they start from a known
    // state of the shared generator.
    Engine::Random::InitState(parsed->seed);
    // The callback stands in for a window's main loop: each call advances the world by one frame
    // with a fixed step of a sixtieth of a second.
    const auto result = Client::Scenes::RunAuthoringBatches(parsed->batches, parsed->maxRounds,
                                                            [] { Engine::World::Get().Frame(1.0f / 60.0f); });
    Engine::World::Reset();   // before the engine's statics go
    if (!result.ok) {
        std::fprintf(stderr, "kanagrid-tools puzzles: %s\n", result.error.c_str());
        return 1;
    }
    int stored = 0;
    // Both ends of the range count: 5 to 7 with 10 each is (7 - 5 + 1) * 10 = 30. For the shipped
    // set each factor is 1, so this is the plain sum of the counts.
    for (const auto& b : parsed->batches) stored += (b.maxWords - b.minWords + 1) * b.count;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(Engine::Application::ResourceRoot() / "WordData", ec);
    std::printf("Stored %d puzzles in %s\n", stored, folder.c_str());
    return 0;
}

}  // namespace Tools
