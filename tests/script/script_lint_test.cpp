// The script checker: one finding per fault with its row id, in the engine
// and in `kanagrid-tools scripts`.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/core/file_io.h"
#include "tests/script/script_fixture.h"
#include "tests/support/temp_dir.h"

namespace ScriptTest {

using Client::Framework::Scripts::ScriptFinding;
using Client::Framework::Scripts::ScriptLint;

// Without KANAGRID_SOURCE_DIR the path is relative to the working directory, so the tests must
// then run from the top of the source tree.
std::filesystem::path Fixture(const std::string& name) {
    const char* source = std::getenv("KANAGRID_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/script/fixtures" / name;
}

// A file that cannot be read gives an empty list of rows, while a file with broken JSON throws
// from parse.
nlohmann::json ReadFixture(const std::string& name) {
    return nlohmann::json::parse(Engine::ReadFile(Fixture(name)).value_or("[]"));
}

class Checker : public ScriptScene {
protected:
    void SetUp() override {
        ScriptScene::SetUp();
        // The table holds only id 10, so an AddItem row naming 10 can fail only on its other
        // arguments, and one naming 999 fails on the id.
        Client::Framework::Dao::Heap::Instance()->data["ItemMaster"] =
            std::make_unique<Client::Game::Model::Master::ItemMaster>(nlohmann::json::parse(R"([{"id": 10, "type": "Gem"}])"));
        Client::Game::Controllers::Items::ScriptItems::Install();
    }
    // The Heap outlives the test, so the table is taken out again here; the base then removes the
    // installed item service.
    void TearDown() override {
        Client::Framework::Dao::Heap::Instance()->data.erase("ItemMaster");
        ScriptScene::TearDown();
    }
};

// The expected findings stand in the order Check returns them, which is not row order: the
// repeated id 9 comes before the findings for rows 2 to 16. Changing the order of the checks means
// reordering this table.
TEST_F(Checker, FindsEachFaultOnceWithItsRowId) {
    ScriptCommandMaster master(ReadFixture("faults.json"));
    auto* scenario = NewContainer("Scenario");
    const auto findings = ScriptLint::Check(master, scenario, Client::Framework::Scripts::ScriptItemGrant::Installed());
    struct Expected {
        bool error;
        int id;
        const char* message;
    } const expected[] = {
        {true, 9, "the row id appears again (element 10)"},
        {true, 2, "unknown command [Jump]"},
        {true, 3, "arg1 [soon] is not a number"},
        {true, 4, "LoadSound: the bank [Voice] is not BGM or SE"},
        {true, 5, "the template [../x] breaks the path rule"},
        {true, 6, "AddItem: the item table has no id [999]"},
        {false, 7, "command [TextClose] has no handler"},
        {false, 8, "the container never goes on from this Text row"},
        {true, 10, "a Label row has no name"},
        {true, 12, "the label [A] appears again"},
        {true, 13, "ResourcePreLoad: no End row follows"},
        {true, 16, "a run can go past this last row"},
    };
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(findings[i].message);
        EXPECT_EQ(findings[i].IsError(), expected[i].error);
        EXPECT_EQ(findings[i].rowId, expected[i].id);
        // Each expected message is only a part of the real one, so wording around it may change
        // without breaking the test.
        EXPECT_NE(findings[i].message.find(expected[i].message), std::string::npos);
    }
    EXPECT_EQ(ScriptLint::ErrorCount(findings), 10);
}

// Two halves: a clean master gives no findings at all, warnings included, and setting rows on the
// engine runs the same checker and sends its findings to the log.
TEST_F(Checker, AcceptsACleanScriptAndRunsWhenTheRowsAreSet) {
    ScriptCommandMaster clean(ReadFixture("clean.json"));
    EXPECT_TRUE(ScriptLint::Check(clean, NewContainer("Scenario"), Client::Framework::Scripts::ScriptItemGrant::Installed()).empty());

    // The engine logs what the checker finds, row ids included.
    Load({{"Label", "A"}, {"Wiat"}, {"Text", "Talk"}, {"End"}});
    // Rows numbers from 1, so the misspelt Wiat is row 2 and Text is row 3. Nothing is played
    // here; Load alone produces these lines.
    EXPECT_TRUE(log.Contains("ScriptLint [2] unknown command [Wiat]"));
    EXPECT_TRUE(log.Contains("ScriptLint [3] the container never goes on from this Text row"));
}

TEST_F(Checker, AddItemCountsOutsideOneTo9999AreRefused) {
    // The first three counts are numbers outside 1 to 9999 and x is no number. Exactly one error
    // is wanted for each, so x must not be reported both as unreadable and as out of range.
    for (const char* count : {"0", "-5", "10000", "x"}) {
        ScriptCommandMaster master(Rows({{"Label", "A"}, {"AddItem", "10", "Inventory", count}, {"End"}}));
        const auto findings = ScriptLint::Check(master, nullptr, Client::Framework::Scripts::ScriptItemGrant::Installed());
        EXPECT_EQ(ScriptLint::ErrorCount(findings), 1) << count;
    }
}

// ---- kanagrid-tools scripts ----------------------------------------------------

struct ToolRun {
    // Stays -1 when the tool did not exit by itself, which no expected exit code equals.
    int status = -1;
    std::string out;
};

// The arguments are pasted into a shell command as they are, so a caller has to quote its own
// paths. Standard output goes to a file in a temporary folder, read back while that folder is
// still in scope, and standard error is dropped.
ToolRun Tool(const std::string& args) {
    Testing::TempDir dir;
    const std::string command = "'" KANAGRID_TOOLS_EXE "' scripts " + args + " >'" + (dir / "out").string() + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code, so it has to be unpacked; a run ended by a
    // signal has no exit code and gives -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Engine::ReadFile(dir / "out").value_or("")};
}

// The exit codes keep three outcomes apart: 0 without errors, 1 for script errors or a file that
// cannot be read, 2 for more than one file.
TEST(ScriptsTool, ExitsOneOnAnErrorAndZeroOnACleanMaster) {
    const ToolRun faults = Tool("'" + Fixture("faults.json").string() + "'");
    EXPECT_EQ(faults.status, 1);
    EXPECT_NE(faults.out.find("error: [2] unknown command [Jump]"), std::string::npos) << faults.out;
    EXPECT_NE(faults.out.find("warning: [8] the container never goes on"), std::string::npos);
    // The same totals as the table in the first test, 10 errors and 2 warnings, so a new fault in
    // faults.json changes both places.
    EXPECT_NE(faults.out.find("16 rows: 10 errors, 2 warnings"), std::string::npos);

    const ToolRun clean = Tool("'" + Fixture("clean.json").string() + "'");
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(Tool("").status, 0);   // the packaged master
    EXPECT_EQ(Tool("/no/such/file.json").status, 1);
    EXPECT_EQ(Tool("a.json b.json").status, 2);
}

}  // namespace ScriptTest
