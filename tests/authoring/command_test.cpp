// `kanagrid-tools puzzles`: reproducible runs, the shipped set's names, bad
// arguments and a word count that never succeeds. Each run gets a data
// folder of its own (KANAGRID_DATA_DIR).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/authoring/authoring_fixture.h"

namespace AuthoringTest {
namespace {

// Runs the puzzles command as a separate process and judges it by its exit status, its two output
// streams and the files it leaves. A test makes a DataFolder, passes it with an argument string to
// RunTools, and compares the returned Outcome and the folder's stored names with what it expects.
// A status of -1 means the process did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments go in unquoted so that the shell splits them into words, while the paths are
// quoted. Output lands in two files in the data folder, overwritten by the next run there, so both
// are read before returning.
Outcome RunTools(const DataFolder& data, const std::string& args) {
    const fs::path out = data.Path() / "out", err = data.Path() / "err";
    const std::string command = "KANAGRID_DATA_DIR='" + data.Path().string() + "' '" KANAGRID_TOOLS_EXE "' puzzles " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    // std::system returns a wait status, not the exit code, so the code has to be unpacked before
    // it can be compared with 0, 1 or 2.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
}

TEST(PuzzlesCommand, TheSameSeedGivesTheSameFiles) {
    DataFolder first, second;
    const std::string args = "--words 5-6 --count 3 --seed 7";
    ASSERT_EQ(RunTools(first, args).status, 0);
    ASSERT_EQ(RunTools(second, args).status, 0);
    const std::vector<std::string> names = {"question5_0.json", "question5_1.json", "question5_2.json",
                                            "question6_0.json", "question6_1.json", "question6_2.json"};
    ASSERT_EQ(first.Stored(), names);
    ASSERT_EQ(second.Stored(), names);
    for (const auto& name : names) EXPECT_EQ(ReadAll(first.WordData() / name), ReadAll(second.WordData() / name)) << name;

    // Equal files alone would also come from a command that ignored its seed; a different seed
    // must change the puzzle.
    DataFolder other;
    ASSERT_EQ(RunTools(other, "--words 5-5 --count 1 --seed 8").status, 0);
    EXPECT_NE(ReadAll(other.WordData() / "question5_0.json"), ReadAll(first.WordData() / "question5_0.json"));
}

TEST(PuzzlesCommand, ShippedWritesExactlyTheShippedNames) {
    DataFolder data(DataFolder::Place::Memory);
    const Outcome run = RunTools(data, "--shipped");
    // Shows the last 2000 characters of the errors; the size test keeps the unsigned subtraction
    // from wrapping on shorter text.
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.out.find("Stored 2100 puzzles"), std::string::npos) << run.out;
    const int counts[] = {100, 100, 300, 300, 300, 300, 200, 200, 100, 100, 50, 50};
    std::vector<std::string> expected;
    for (int w = 3; w <= 14; ++w)
        for (int n = 0; n < counts[w - 3]; ++n) expected.push_back("question" + std::to_string(w) + "_" + std::to_string(n) + ".json");
    // The lists are compared element by element in string order, where question10_0 comes before
    // question3_0.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(data.Stored(), expected);
}

TEST(PuzzlesCommand, BadArgumentsExitTwoBeforeAnythingIsWritten) {
    DataFolder data;
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"", "give --words and --count, or --shipped"},
        {"--words 5-6", "--words and --count go together"},
        {"--count 3", "--words and --count go together"},
        {"--shipped --count 3", "--shipped takes neither"},
        {"--words 2-5 --count 1", "not '2-5'"},
        {"--words 6-5 --count 1", "not '6-5'"},
        {"--words 5-15 --count 1", "not '5-15'"},
        {"--words 5 --count 1", "not '5'"},
        {"--words 5-6 --count 0", "--count takes"},
        {"--words 5-6 --count 3x", "not '3x'"},
        {"--shipped --seed -1", "--seed takes"},
        {"--shipped --seed 4294967296", "--seed takes"},
        {"--shipped --max-rounds 0", "--max-rounds takes"},
        {"--shipped --seed", "--seed needs a value"},
        {"--shipped --bogus", "unknown argument '--bogus'"},
    };
    // The cases share one folder, so the single check after the loop covers them all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = RunTools(data, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_TRUE(data.Stored().empty());
}

TEST(PuzzlesCommand, AWordCountThatNeverSucceedsStopsAfterItsRoundsNamingIt) {
    DataFolder data;
    data.UseWordTable(WordTable(ChainReadings(5)));
    const Outcome run = RunTools(data, "--words 5-6 --count 1 --max-rounds 3");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("kanagrid-tools puzzles: no puzzle of 6 words after 3 rounds"), std::string::npos) << run.err;
    // The five-word puzzle was finished before six words failed, and it stays stored.
    EXPECT_EQ(data.Stored(), std::vector<std::string>{"question5_0.json"});
}

}  // namespace
}  // namespace AuthoringTest
