/*
 * Checks the tool that turns a word list into the numbered word table, with or without removing
 * entries that match the NG patterns. The fixture writes the input lists, starts the component and
 * steps frames by hand until it stops, because the work is spread over a worker thread and the
 * main loop. The tests then compare the saved file and the log. Finishing and succeeding are
 * separate: a run may end early with nothing written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>

#include "Client/Game/Word/ForbiddenWordChecker.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "tests/crossword/crossword_fixtures.h"

namespace {

constexpr const char* kCsv = "Texts/Word/WordListMaster.csv";
// Expected at the start of the word table, unlike the stage table, which has none.
constexpr const char* kBom = "\xEF\xBB\xBF";

struct WordListTool : ::testing::Test {
    // Runs the tool on the given lists; false when it did not finish.
    bool Run(const std::string& words, const char* ng, bool filter) {
        res.Write("Texts/Word/WordList.txt", words);
        // A null ng leaves the file out, while an empty string writes an empty file. The tool
        // treats the two differently.
        if (ng) res.Write("Texts/Word/NgWord.txt", ng);
        // Later runs in the same test reuse the component, so state left by one run reaches the
        // next.
        if (!checker) checker = Engine::GameObject::Create("tool")->AddComponent<ForbiddenWordChecker>();
        filter ? checker->CheckForbiddenWord() : checker->CreateCSV();
        // Frames are stepped by hand, so the wait for the worker is bounded in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Both are needed: a step lets the component move on, and the sleep gives the worker real
        // time.
        while (checker->IsRunning() && std::chrono::steady_clock::now() < deadline) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Kept apart from the return value, which is true for a run that ended with an error too.
        succeeded = checker->Succeeded();
        return !checker->IsRunning();
    }
    std::string Csv() const { return res.Read(kCsv); }

    Engine::Testing::Harness h;
    CrosswordTest::ResourceFolder res;
    Engine::LogCapture cap;
    ForbiddenWordChecker* checker = nullptr;   // made by the first Run
    bool succeeded = false;
};

}  // namespace

TEST_F(WordListTool, KatakanaReadingsBecomeHiraganaAndTheWordStays) {
    // ヴ has its own hiragana ゔ, and the long mark ー stays. The NG list is empty but present, since
    // a missing one would end the tool.
    ASSERT_TRUE(Run("アイス ： アイス\nヴァイオリン ： ヴァイオリン\nらーめん ： ラーメン", "", true));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Csv(), std::string(kBom) +
                         "id\treading\tword\n"
                         "1\tあいす\tアイス\n"
                         "2\tゔぁいおりん\tヴァイオリン\n"
                         "3\tらーめん\tラーメン\n");
    EXPECT_TRUE(cap.Contains("Finish Convert"));
}

TEST_F(WordListTool, AnNgWordRemovesEntriesByReadingOrByWord) {
    // A match anywhere is enough: ab is found inside xaby and in the word 仮名ab, and "ぬ." matches
    // ぬき in たぬき. Ids are given after the removal, so ねこ becomes 1.
    ASSERT_TRUE(Run("xaby ： 語\nかな ： 仮名ab\nねこ ： 猫\nたぬき ： 狸", "ab\nぬ.\n", true));
    EXPECT_EQ(Csv(), std::string(kBom) + "id\treading\tword\n1\tねこ\t猫\n");
    EXPECT_TRUE(cap.Contains("xaby ： 語"));   // each removed line is logged
    EXPECT_TRUE(cap.Contains("Finish Remove"));
}

TEST_F(WordListTool, EmptyNgLinesAndCarriageReturnsRemoveNothing) {
    // An empty line taken as a pattern would match everything and leave no entries.
    ASSERT_TRUE(Run("ねこ ： 猫\r\nいぬ ： 犬\r\nさる ： 猿ab\r\n", "ab\r\n\r\n", true));
    EXPECT_EQ(Csv(), std::string(kBom) + "id\treading\tword\n1\tねこ\t猫\n2\tいぬ\t犬\n");
}

TEST_F(WordListTool, AnInvalidNgLineIsLoggedWithItsNumberAndSkipped) {
    ASSERT_TRUE(Run("ねこ ： 猫\nいぬ ： 犬", "ね(\nいぬ", true));
    EXPECT_TRUE(cap.Contains("NgWord line 1 is not a valid pattern"));
    EXPECT_EQ(Csv(), std::string(kBom) + "id\treading\tword\n1\tねこ\t猫\n");
}

TEST_F(WordListTool, WithoutTheFilterEveryEntryIsWrittenAndIdsKeepTheirGaps) {
    // The line without a separator produces no row but uses up id 2. Text after a second separator
    // is dropped.
    ASSERT_TRUE(Run("ab ： 語\nno separator\nかな ： 仮名 ： 余り\n", "ab", false));
    EXPECT_TRUE(cap.Contains("NGワードの除去をスキップします"));
    EXPECT_FALSE(cap.Contains("Finish Remove"));
    EXPECT_EQ(Csv(), std::string(kBom) + "id\treading\tword\n1\tab\t語\n3\tかな\t仮名\n");
}

TEST_F(WordListTool, AMissingListEndsTheToolBeforeAnythingIsWritten) {
    ASSERT_TRUE(Run("ねこ ： 猫", nullptr, true));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(res.Exists(kCsv));
    EXPECT_TRUE(cap.Contains("Texts/Word/NgWord is missing"));
}

TEST_F(WordListTool, AStoppedRunLeavesTheToolFreeForTheNextRun) {
    std::string words;
    for (int i = 0; i < 2000; ++i) words += "ことば" + std::to_string(i) + " ： 言葉\n";
    words += "ねこ ： 猫ab";
    // An unfiltered run first, which creates the component and leaves a file of 2002 lines: the
    // header and 2001 entries.
    ASSERT_TRUE(Run(words, "ab", false));
    checker->CheckForbiddenWord();
    ASSERT_TRUE(checker->IsRunning());
    checker->StopAllTasks();   // its worker may still be filtering
    // The tool counts as stopped at once, without waiting for the worker.
    EXPECT_FALSE(checker->IsRunning());

    ASSERT_TRUE(Run(words, "ab", true));
    EXPECT_FALSE(cap.Contains("already under way"));
    EXPECT_TRUE(succeeded);
    const std::string csv = Csv();
    // The header and 2000 entries. One line fewer than the first run's file shows that the new run
    // replaced it with ねこ filtered out.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2001);
    EXPECT_EQ(csv.find("ねこ"), std::string::npos);
}

TEST_F(WordListTool, TheFilterRunsOffTheMainThreadAcrossFrames) {
    std::string words;
    for (int i = 0; i < 2000; ++i) words += "ことば" + std::to_string(i) + " ： 言葉\n";
    std::string ng;
    // None of the 40 patterns matches, so all 2000 entries are tried against each of them and
    // stay.
    for (int i = 0; i < 40; ++i) ng += "ない" + std::to_string(i) + "\n";
    const int before = Engine::Time::FrameCount();
    ASSERT_TRUE(Run(words, ng.c_str(), true));
    // If the call did all the work itself, Run would find it finished and step no frame.
    EXPECT_GT(Engine::Time::FrameCount(), before);
    EXPECT_TRUE(succeeded);
    const std::string csv = Csv();
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2001);
}
