// Purchases under kills: a child process buys skins and backgrounds through
// the dialog on a save file and ends at random moments of its writes and
// commits, as after a kill. After every kill the file holds whole
// purchases only: the points plus the costs of the items bought equal the
// points at the start, and the items in use are bought.

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "engine/prefs/pref_store.h"
#include "tests/collection/collection_fixture.h"
#include "tests/support/temp_dir.h"

namespace CollectionTest {
namespace {

constexpr int kStartPoints = 400;
struct Purchase {
    bool cube;
    int id;
    int cost;
};
// Within kStartPoints, in this order (costs from the fixture's tables).
constexpr Purchase kPurchases[] = {{true, 2, 30}, {false, 2, 50}, {true, 3, 150}, {false, 3, 100}};

// The purchases of one child, on the save file, through the dialog and its questions.
class Buyer : public CollectionFixture {
public:
    void TestBody() override {}
    // Never returns: exits 0 when every purchase is done, with the store's
    // exit code at its moment, or 2..5 on a fault of the run itself.
    [[noreturn]] void Run(const std::filesystem::path& file, long exitAt, const std::filesystem::path& momentsFile) {
        SetUp();
        if (HasFatalFailure()) _exit(2);
        auto store = Engine::OpenPrefFile(file);
        if (!store) _exit(3);
        auto exiting = std::make_unique<Testing::ExitingPrefStore>(std::move(store), exitAt);
        Testing::ExitingPrefStore* counter = exiting.get();
        Engine::Prefs::Use(std::move(exiting));
        Open();
        for (const Purchase& p : kPurchases) {
            if (p.cube) dialog->_OnClickCubeButtons(p.id);
            else dialog->_OnClickBgButtons(p.id);
            Answer(true);
            if (HasFatalFailure()) _exit(4);
            if (!StepUntil([&] { return Saved(std::string(p.cube ? "BuiedCubeItem" : "BuiedBgItem") + std::to_string(p.id)) > 0; }))
                _exit(5);
            CloseOk();
        }
        if (!momentsFile.empty()) std::ofstream(momentsFile) << counter->Moments();
        _exit(0);
    }
};

void WriteStart(const std::filesystem::path& file) {
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    PlayerPrefsEx::SetInt("CurrentPoint", kStartPoints, true);
    PlayerPrefsEx::SetInt("BuiedCubeItem1", 1, true);
    PlayerPrefsEx::SetInt("CurrentCubeSheetIndex", 1, true);
    PlayerPrefsEx::SetInt("BuiedBgItem1", 1, true);
    PlayerPrefsEx::SetInt("CurrentBackGroundIndex", 1, true);
    Engine::Prefs::UseMemory();   // the child must not inherit an open database
}

// Runs one child to its end; answers its exit code.
int RunChild(const std::filesystem::path& file, long exitAt, const std::filesystem::path& momentsFile = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(60);
        Buyer().Run(file, exitAt, momentsFile);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(CollectionKills, PurchasesAreWholeAfterAKillAtAnyMoment) {
    Testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    WriteStart(file);
    ASSERT_EQ(RunChild(file, 0, dir / "moments"), 0);
    long moments = 0;
    std::ifstream(dir / "moments") >> moments;
    ASSERT_GT(moments, 10);

    std::mt19937 random(2612);
    std::uniform_int_distribution<long> moment(1, moments);
    for (int kill = 0; kill < 10; ++kill) {
        const long at = moment(random);
        SCOPED_TRACE("killed at moment " + std::to_string(at) + " of " + std::to_string(moments));
        std::filesystem::remove(file);
        WriteStart(file);
        ASSERT_EQ(RunChild(file, at), Testing::ExitingPrefStore::kExitCode);

        ASSERT_TRUE(Engine::Prefs::UseFile(file));
        int spent = 0;
        for (const Purchase& p : kPurchases)
            if (PlayerPrefsEx::GetInt(std::string(p.cube ? "BuiedCubeItem" : "BuiedBgItem") + std::to_string(p.id), 0) > 0)
                spent += p.cost;
        const int points = PlayerPrefsEx::GetInt("CurrentPoint", -1);
        EXPECT_GE(points, 0);
        EXPECT_EQ(points + spent, kStartPoints);
        EXPECT_GT(PlayerPrefsEx::GetInt("BuiedCubeItem" + std::to_string(PlayerPrefsEx::GetInt("CurrentCubeSheetIndex", 0)), 0), 0);
        EXPECT_GT(PlayerPrefsEx::GetInt("BuiedBgItem" + std::to_string(PlayerPrefsEx::GetInt("CurrentBackGroundIndex", 0)), 0), 0);
        Engine::Prefs::UseMemory();
    }
}

}  // namespace
}  // namespace CollectionTest
