/*
 * Checks the tool that draws a word count and a blank percentage for stages 1 to 1000 and saves
 * them as a tab-separated table. Each test supplies stage bands as JSON, runs the tool in a
 * temporary resource folder, and then examines the file and the log. A band holds a stage range,
 * weights for the word counts and a range for the blanks.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Client/Game/Model/Master/StageMaster.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Model::Master;
using Client::Game::Word::StageIndexConverter;

namespace {

// The same path from which MasterFileConverter reads its stage table.
constexpr const char* kCsv = "Texts/Word/StageIndexMaster.csv";

std::unique_ptr<StageMaster> Bands(const char* json) { return CrosswordTest::MakeTable<StageMaster>(json); }

}  // namespace

TEST(StageTableTool, DrawsEveryStageFromItsBand) {
    CrosswordTest::ResourceFolder res;
    // The bands overlap from 400 to 500, where the first one must win. In band 2 only lot14 has a
    // weight, so its stages must have 14 words.
    auto bands = Bands(R"([
        {"id": 1, "min_stage": 1, "max_stage": 500, "lot3": 1, "lot5": 1, "min_blank": 30, "max_blank": 32},
        {"id": 2, "min_stage": 400, "max_stage": 1000, "lot14": 2, "min_blank": 80, "max_blank": 80}])");
    Engine::Random::InitState(9);
    Engine::LogCapture cap;
    ASSERT_TRUE(StageIndexConverter().CreateAllStageIndexData(*bands));
    EXPECT_TRUE(cap.Contains("Saved"));

    std::istringstream csv(res.Read(kCsv));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "id\tword_count\tblank_per");   // no byte-order mark
    // Counts the rows and serves as the expected id, so a skipped or doubled stage fails at its
    // own row.
    int stage = 0;
    bool sawThree = false, sawFive = false;
    while (std::getline(csv, line)) {
        ++stage;
        int id = 0, count = 0, blank = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%d\t%d", &id, &count, &blank), 3) << line;
        EXPECT_EQ(id, stage);
        if (stage <= 500) {
            EXPECT_TRUE(count == 3 || count == 5) << line;
            EXPECT_GE(blank, 30);
            EXPECT_LE(blank, 32);
            sawThree = sawThree || count == 3;
            sawFive = sawFive || count == 5;
        } else {
            EXPECT_EQ(count, 14);
            EXPECT_EQ(blank, 80);
        }
    }
    EXPECT_EQ(stage, 1000);
    // Equal weights over 500 stages must bring up both counts.
    EXPECT_TRUE(sawThree && sawFive);
}

TEST(StageTableTool, AStageWithoutAUsableBandStopsItBeforeAnythingIsWritten) {
    struct Case {
        const char* bands;
        const char* message;
    };
    // In the first case 998 stages can be drawn before the failure. In the second, band 2 names no
    // weights at all. In the third, the weights add up to 2 - 1 = 1, yet a single negative one is
    // enough to refuse the band.
    const Case cases[] = {
        {R"([{"id": 1, "min_stage": 1, "max_stage": 998, "lot3": 1}])", "stage 999: no stage band holds it"},
        {R"([{"id": 1, "min_stage": 1, "max_stage": 9, "lot3": 1}, {"id": 2, "min_stage": 10, "max_stage": 1000}])",
         "stage 10: stage band 2 has no positive weight"},
        {R"([{"id": 1, "min_stage": 1, "max_stage": 1000, "lot3": 2, "lot4": -1}])",
         "stage 1: stage band 1 has a negative weight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new folder for each case, so the file check below cannot see another case's output.
        CrosswordTest::ResourceFolder res;
        Engine::LogCapture cap;
        auto bands = Bands(c.bands);
        ASSERT_TRUE(bands);
        EXPECT_FALSE(StageIndexConverter().CreateAllStageIndexData(*bands));
        EXPECT_TRUE(cap.Contains(c.message));
        EXPECT_FALSE(res.Exists(kCsv));
    }
}
