// Paid units survive a killed process whole: a child plays a fixed sequence
// in MergeBattleDemo on a save file (units bought, moved, merged, merges
// refused, stats bought with coins) and is ended before each write and
// after each commit of the save, or SIGKILLed at random moments. The save a
// fresh process then reads must be that of n or n + 1 whole operations of
// the same sequence played on a memory store (n: the operations the child
// reported done), and coins, units and bought levels must add up to the
// starting balance.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Containers/LevelupContainer.h"
#include "Client/Game/Containers/MergeTableContainer.h"
#include "Client/Game/Controllers/MergeController.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/MergeBattleDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Game::Containers::LevelupContainer;
using Client::Game::Controllers::CharaData;
using Client::Game::Controllers::MergeController;

constexpr int kStartCoins = 3000;
constexpr int kParallel = 6;   // children run at once in the exit-at-every-moment pass

// One process of the game: MergeBattleDemo started on the installed store.
class MergeRig {
public:
    explicit MergeRig(const std::filesystem::path& dataFolder) {
        Engine::Application::SetPersistentDataPath(dataFolder);
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
        ok = h.LoadScene("MergeBattleDemo");
        demo = Engine::FindObjectOfType<Client::Scenes::MergeBattleDemo>();
        ok = ok && demo && h.StepUntil([this] { return demo->IsStarted(); }, 600);
        h.Step(2);
    }
    ~MergeRig() {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Application::SetPersistentDataPath({});
    }
    MergeRig(const MergeRig&) = delete;
    MergeRig& operator=(const MergeRig&) = delete;

    Engine::Vector2 CellPoint(int cell) const {
        return demo->table->GetCell(cell)->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }
    Engine::Vector2 PartPoint(const std::string& name) const {
        for (auto* t : Engine::GameObject::Find("Canvas")->GetComponentsInChildren<Engine::RectTransform>(true))
            if (t->GetGameObject()->Name() == name) return t->ScreenRect().center();
        return {-100, -100};
    }
    std::vector<CharaData>& Table() const { return MergeController::Instance()->charaDataList; }

    bool ok = false;
    Testing::PackagedTexts texts;
    Engine::Testing::Harness h;
    Client::Scenes::MergeBattleDemo* demo = nullptr;
};

struct Operation {
    std::string name;
    std::function<bool(MergeRig&)> run;
    bool changes = true;   // false: refused, nothing is written
};

std::string UnitIn(const MergeRig& rig, int cell) {
    const CharaData& r = rig.Table()[static_cast<std::size_t>(cell)];
    return r.Is(CharaData::State::Null) ? "" : r.weapon + std::to_string(r.charaLevel);
}

// A tap on the buy button of the weapon: the first free cell gets it.
Operation Buy(const std::string& weapon, int cell) {
    return {"buy " + weapon + " into " + std::to_string(cell), [=](MergeRig& rig) {
                const int coins = CoinManager::Instance()->Coins();
                rig.h.Tap(rig.PartPoint("Buy_" + weapon));
                return UnitIn(rig, cell) == weapon + "1" && CoinManager::Instance()->Coins() == coins - 100;
            }};
}

// A drag from one cell to another; expect the unit the end cell then holds
// (for a refused drop: both cells as they were).
Operation Drag(int from, int to, const std::string& expect, const char* what) {
    return {std::string(what) + " " + std::to_string(from) + " -> " + std::to_string(to), [=](MergeRig& rig) {
                rig.h.Drag(rig.CellPoint(from), rig.CellPoint(to));
                return UnitIn(rig, to) == expect && UnitIn(rig, from).empty();
            }};
}

Operation Refused(int from, int to) {
    Operation op{"refused merge " + std::to_string(from) + " -> " + std::to_string(to), [=](MergeRig& rig) {
                     const auto before = rig.Table();
                     rig.h.Drag(rig.CellPoint(from), rig.CellPoint(to));
                     return rig.Table() == before;
                 },
                 false};
    return op;
}

Operation LevelUp(LevelupContainer::SaveKey key) {
    return {std::string("level up ") + LevelupContainer::KeyName(key) + " with coins", [=](MergeRig& rig) {
                const int before = LevelupContainer::GetStored(key);
                LevelupContainer* panel = rig.demo->panel.Get();
                switch (key) {
                    case LevelupContainer::SaveKey::SpeedLevel: panel->_OnClickSpeedButton(false); break;
                    case LevelupContainer::SaveKey::PowerLevel: panel->_OnClickPowerButton(false); break;
                    case LevelupContainer::SaveKey::GrowthLevel: panel->_OnClickGrowthButton(false); break;
                }
                return LevelupContainer::GetStored(key) == before + 1;
            }};
}

const std::vector<Operation>& Sequence() {
    using Key = LevelupContainer::SaveKey;
    static const std::vector<Operation> operations{
        {"starting balance", [](MergeRig&) {
             CoinManager::Instance()->Set(kStartCoins);
             return CoinManager::Instance()->Coins() == kStartCoins;
         }},
        Buy("sword", 0),
        Buy("sword", 1),
        Buy("spear", 2),
        Drag(1, 0, "sword2", "merge"),
        Buy("sword", 1),
        Refused(2, 0),
        Buy("sword", 3),
        Drag(3, 1, "sword2", "merge"),
        LevelUp(Key::PowerLevel),
        Drag(1, 0, "sword3", "merge"),
        Drag(0, 7, "sword3", "move"),
        Refused(2, 7),
        LevelUp(Key::SpeedLevel),
        LevelUp(Key::PowerLevel),
        Buy("magic", 0),
    };
    return operations;
}

// What a player owns: coins, the units by cell and the stored levels.
struct State {
    int coins = 0;
    int cellNum = 0;
    std::vector<std::string> units;   // weapon + level by cell, "" empty
    std::vector<int> places;          // each record's mergePlaceIndex
    int speed = 0, power = 0, growth = 0;
    bool unreadable = false;
    friend bool operator==(const State&, const State&) = default;
};

State ReadState() {
    State s;
    s.coins = PlayerPrefsEx::GetInt("Coins", -1);
    s.cellNum = PlayerPrefsEx::GetInt("MergeCellNum", -1);
    for (const CharaData& r : PlayerPrefsEx::GetList<CharaData>("CharaData")) {
        s.units.push_back(r.Is(CharaData::State::Null) ? "" : r.weapon + std::to_string(r.charaLevel));
        s.places.push_back(r.mergePlaceIndex);
    }
    s.speed = PlayerPrefsEx::GetInt("SpeedLevel", 0);
    s.power = PlayerPrefsEx::GetInt("PowerLevel", 0);
    s.growth = PlayerPrefsEx::GetInt("GrowthLevel", 0);
    s.unreadable = PlayerPrefsEx::HasKey(MergeController::UnreadableKey) ||
                   Engine::Prefs::Store().HasKey(MergeController::UnreadableKey);
    return s;
}

std::string Describe(const State& s) {
    std::string text = "coins " + std::to_string(s.coins) + ", levels " + std::to_string(s.speed) + "/" +
                       std::to_string(s.power) + "/" + std::to_string(s.growth) + ", cells";
    for (const auto& u : s.units) text += " [" + u + "]";
    return text;
}

// Coins + 100 x 2^(level - 1) for each unit + what the bought levels cost.
int Worth(const State& s) {
    int worth = s.coins;
    for (const auto& u : s.units)
        if (!u.empty()) worth += 100 << (std::stoi(u.substr(u.find_first_of("0123456789"))) - 1);
    for (int stored : {s.speed, s.power, s.growth}) worth += LevelupContainer::CoinIncrement * stored * (stored + 1) / 2;
    return worth;
}

void ExpectOneRecordPerCell(const State& s) {
    ASSERT_EQ(s.units.size(), 10u);
    for (std::size_t i = 0; i < s.places.size(); ++i) EXPECT_EQ(s.places[i], static_cast<int>(i));
    EXPECT_FALSE(s.unreadable);
}

struct Reference {
    std::vector<State> states;   // before any operation and after each
    std::vector<int> commits;
    std::chrono::steady_clock::duration runTime{};
};

Reference RunReference(const std::filesystem::path& data) {
    Reference ref;
    auto record = std::make_shared<Testing::PrefStoreRecord>();
    Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
    {
        MergeRig rig(data);
        EXPECT_TRUE(rig.ok);
        ref.states.push_back(ReadState());
        record->CommitsSinceLastCall();
        const auto begin = std::chrono::steady_clock::now();
        for (const Operation& op : Sequence()) {
            EXPECT_TRUE(op.run(rig)) << op.name;
            ref.commits.push_back(record->CommitsSinceLastCall());
            ref.states.push_back(ReadState());
        }
        ref.runTime = std::chrono::steady_clock::now() - begin;
    }
    Engine::Prefs::UseMemory();
    return ref;
}

// The child: the game started on the save file, then the sequence with the
// save path's moments counted from its end, '+' on the pipe after each
// operation. exitAt > 0 ends it at that moment.
[[noreturn]] void RunChild(const std::filesystem::path& dataFolder, long exitAt, int report) {
    alarm(300);
    if (!Engine::Prefs::UseFile(dataFolder / "prefs.sqlite3")) _exit(2);
    MergeRig rig(dataFolder);
    if (!rig.ok) _exit(4);
    // The start-up's writes are done; from here on every write and commit counts.
    auto file = Engine::OpenPrefFile(dataFolder / "prefs.sqlite3");
    if (!file) _exit(2);
    Engine::Prefs::Use(std::make_unique<Testing::ExitingPrefStore>(std::move(file), exitAt));
    const char ready = 'r';
    if (write(report, &ready, 1) != 1) _exit(5);
    for (const Operation& op : Sequence()) {
        if (!op.run(rig)) _exit(3);
        const char done = '+';
        if (write(report, &done, 1) != 1) _exit(5);
    }
    _exit(0);
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::filesystem::path data;
    bool ready = false;
    int done = 0;
    // Reads what the child sent, until it has sent 'r' (when untilReady) or
    // the pipe closes, or the deadline passes.
    void Read(bool untilReady, std::chrono::steady_clock::time_point until) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
            char c = 0;
            if (read(fd, &c, 1) != 1) return;
            if (c == 'r') ready = true;
            if (c == '+') ++done;
            if (untilReady && c == 'r') return;
        }
    }
    int Finish() {
        Read(false, std::chrono::steady_clock::now() + std::chrono::seconds(300));
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        close(fd);
        return status;
    }
};

Child StartChild(const std::filesystem::path& data, long exitAt) {
    Child child;
    child.data = data;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    child.pid = fork();
    EXPECT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(fds[0]);
        RunChild(data, exitAt, fds[1]);
    }
    close(fds[1]);
    child.fd = fds[0];
    return child;
}

// The save a fresh process reads: n or n + 1 whole operations. A full start
// of the game on it (when restart) must then show the same table and coins.
void ExpectWholeOperations(const std::filesystem::path& data, const Reference& ref, int done, bool restart) {
    ASSERT_TRUE(Engine::Prefs::UseFile(data / "prefs.sqlite3"));
    State state = ReadState();
    int whole = -1;
    for (int n = done; n <= done + 1 && n < static_cast<int>(ref.states.size()); ++n)
        if (state == ref.states[static_cast<std::size_t>(n)]) whole = n;
    ASSERT_GE(whole, 0) << done << " operations reported done; the save matches neither " << done << " nor "
                        << done + 1 << " whole operations:\n  " << Describe(state) << "\nexpected after " << done
                        << ":\n  " << Describe(ref.states[static_cast<std::size_t>(done)]);
    ExpectOneRecordPerCell(state);
    if (whole >= 1) {
        EXPECT_EQ(Worth(state), kStartCoins) << Describe(state);
    }
    if (restart) {
        MergeRig rig(data);
        ASSERT_TRUE(rig.ok);
        EXPECT_EQ(ReadState(), state) << Describe(ReadState());
        std::vector<std::string> shown;
        for (int i = 0; i < 10; ++i) shown.push_back(UnitIn(rig, i));
        EXPECT_EQ(shown, state.units);
        EXPECT_EQ(CoinManager::Instance()->Coins(), state.coins);
    }
    Engine::Prefs::UseMemory();
}

TEST(MergeKill, PaidUnitsAreNeverLostOrDoubled) {
    Testing::TempDir root;
    const Reference ref = RunReference(root / "reference");
    ASSERT_EQ(ref.commits.size(), Sequence().size());
    for (std::size_t i = 0; i < Sequence().size(); ++i) {
        SCOPED_TRACE(Sequence()[i].name);
        const bool changes = Sequence()[i].changes;
        EXPECT_EQ(ref.commits[i], changes ? 1 : 0);   // one commit per operation, none for a refusal
        EXPECT_EQ(ref.states[i + 1] != ref.states[i], changes);
        ExpectOneRecordPerCell(ref.states[i + 1]);
        EXPECT_EQ(Worth(ref.states[i + 1]), kStartCoins) << Describe(ref.states[i + 1]);
    }

    // An exit at every moment of the save path, a few children at a time,
    // until a run completes.
    long moment = 1;
    bool completed = false;
    while (!completed) {
        std::vector<Child> children;
        for (int k = 0; k < kParallel; ++k)
            children.push_back(StartChild(root / ("exit" + std::to_string(k)), moment + k));
        for (int k = 0; k < kParallel; ++k) {
            SCOPED_TRACE("exit at moment " + std::to_string(moment + k));
            Child& child = children[static_cast<std::size_t>(k)];
            const int status = child.Finish();
            ASSERT_TRUE(WIFEXITED(status)) << status;
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == Testing::ExitingPrefStore::kExitCode) << code;
            ExpectWholeOperations(child.data, ref, child.done, false);
            if (code == 0) {
                EXPECT_EQ(child.done, static_cast<int>(Sequence().size()));
                completed = true;
            }
        }
        moment += kParallel;
        ASSERT_LT(moment, 2000);
    }
    EXPECT_GT(moment, static_cast<long>(2 * Sequence().size()));   // each operation wrote and committed

    // SIGKILL at random moments of the run; a full start of the game restores.
    Engine::RandomStream moments(20241227);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(ref.runTime).count();
    int killedMidway = 0;
    for (int round = 0; round < 2; ++round) {
        std::vector<Child> children;
        for (int k = 0; k < kParallel; ++k) children.push_back(StartChild(root / ("kill" + std::to_string(k)), 0));
        for (Child& child : children) child.Read(true, std::chrono::steady_clock::now() + std::chrono::seconds(120));
        std::vector<long> at;
        for (int k = 0; k < kParallel; ++k) at.push_back(moments.Range(0, static_cast<int>(span)));
        std::sort(at.begin(), at.end());
        const auto begin = std::chrono::steady_clock::now();
        for (int k = 0; k < kParallel; ++k) {
            std::this_thread::sleep_until(begin + std::chrono::microseconds(at[static_cast<std::size_t>(k)]));
            ::kill(children[static_cast<std::size_t>(k)].pid, SIGKILL);
        }
        for (int k = 0; k < kParallel; ++k) {
            SCOPED_TRACE("kill " + std::to_string(round) + "." + std::to_string(k));
            Child& child = children[static_cast<std::size_t>(k)];
            const int status = child.Finish();
            ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
            killedMidway += WIFSIGNALED(status) && child.done < static_cast<int>(Sequence().size()) ? 1 : 0;
            ExpectWholeOperations(child.data, ref, child.done, true);
        }
    }
    EXPECT_GT(killedMidway, 0);
}

}  // namespace

#endif  // KANAGRID_DEBUG
