/*
 * Checks the conversion of tab-separated tables into the JSON that the master classes load. The
 * first two tests pass text straight to the converter and look at the returned JSON or the logged
 * message. The last one goes through files in a temporary resource folder, where ConvertAll reads
 * from Texts/Word and writes to Texts/Master.
 */
#include <gtest/gtest.h>

#include "Client/Game/Model/Master/StageIndexMaster.h"
#include "Client/Game/Model/Master/WordMaster.h"
#include "Client/Game/Word/MasterFileConverter.h"
#include "engine/core/log.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Model::Master;
using Client::Game::Word::MasterFileConverter;

TEST(MasterFiles, CsvRowsBecomeRecordsInFileOrder) {
    // The leading byte-order mark must not become part of the header name. Id 3 follows 1
    // directly, so gaps in the ids are kept, and the quotes must come out escaped.
    const auto json = MasterFileConverter::WordMasterJson(
        "\xEF\xBB\xBFid\treading\tword\n1\tあいす\tアイス\n3\tねこ\t猫 \"大\"\n");
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, "[\n{\"id\":1,\"reading\":\"あいす\",\"word\":\"アイス\"},\n"
                     "{\"id\":3,\"reading\":\"ねこ\",\"word\":\"猫 \\\"大\\\"\"}\n]\n");
    const auto words = std::make_unique<WordMaster>(nlohmann::json::parse(*json));
    EXPECT_EQ(words->GetByID(3)->word, "猫 \"大\"");

    // With \r\n endings the last field would be "85\r" if the carriage return stayed.
    const auto stages = MasterFileConverter::StageIndexMasterJson("id\tword_count\tblank_per\r\n1\t3\t33\r\n2\t14\t85\r\n");
    ASSERT_TRUE(stages);
    const auto table = std::make_unique<StageIndexMaster>(nlohmann::json::parse(*stages));
    EXPECT_EQ(table->Get(2)->word_count, 14);
    EXPECT_EQ(table->Get(2)->blank_per, 85);
}

TEST(MasterFiles, ABadRowIsReportedWithItsLineAndNothingIsConverted) {
    struct Case {
        const char* csv;
        const char* message;
    };
    const Case cases[] = {
        {"id\treading\n1\tあ\n", "line 1: the header"},
        {"id\treading\tword\n1\tあい\t愛\n1\tあお\t青\n", "line 3: the id 1 is repeated"},
        {"id\treading\tword\n1\tあい\n", "line 2: 2 fields instead of 3"},
        {"id\treading\tword\nx\tあい\t愛\n", "line 2: the id is not a decimal number"},
        {"id\treading\tword\n1\t\t愛\n", "line 2: the reading is empty"},
        {"id\treading\tword\n1\t\xff\t愛\n", "line 2: the row is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        Engine::LogCapture cap;
        EXPECT_FALSE(MasterFileConverter::WordMasterJson(c.csv)) << c.message;
        EXPECT_TRUE(cap.Contains(c.message)) << c.message;
    }
    Engine::LogCapture cap;
    // A count of 2 is just below the lowest allowed.
    EXPECT_FALSE(MasterFileConverter::StageIndexMasterJson("id\tword_count\tblank_per\n1\t2\t30\n"));
    EXPECT_TRUE(cap.Contains("line 2: the word count is not 3 to 14"));
}

TEST(MasterFiles, ConvertAllWritesBothMastersOrReportsTheMissingFile) {
    CrosswordTest::ResourceFolder res;
    res.Write("Texts/Word/WordListMaster.csv", "\xEF\xBB\xBFid\treading\tword\n1\tあい\t愛\n");
    Engine::LogCapture cap;
    EXPECT_FALSE(MasterFileConverter::ConvertAll());   // no stage table yet
    // The word table is written although the call fails: the two conversions do not depend on each
    // other. Texts/Master was not made by the test.
    EXPECT_TRUE(res.Exists("Texts/Master/WordMaster.json"));
    EXPECT_TRUE(cap.Contains("StageIndexMaster.csv is missing"));
    res.Write("Texts/Word/StageIndexMaster.csv", "id\tword_count\tblank_per\n1\t3\t30\n");
    EXPECT_TRUE(MasterFileConverter::ConvertAll());
    EXPECT_EQ(res.Read("Texts/Master/StageIndexMaster.json"), "[\n{\"id\":1,\"word_count\":3,\"blank_per\":30}\n]\n");
}
