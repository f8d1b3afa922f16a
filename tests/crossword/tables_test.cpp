/*
 * Checks the master tables themselves: lookups in the word and stage tables, creation by class
 * name through the registry, and the cache of packaged tables. The lookup tests build small tables
 * directly from JSON. The registry test must register the classes before it can find them, and the
 * cache test clears the shared cache before and after its work.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Model/Master/StageIndexMaster.h"
#include "Client/Game/Model/Master/StageMaster.h"
#include "Client/Game/Model/Master/WordMaster.h"
#include "engine/core/log.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Model::Master;

TEST(WordMaster, LookupsByKanaAreBuiltOnceAndKeepRemovedRecords) {
    auto master = CrosswordTest::MakeWordMaster({"みかん", "ほん", "さくら", "ぱん"});
    // The first call for a kana builds its list; ん occurs in みかん, ほん and ぱん.
    const auto& first = master->GetByIncludeChar(u'ん');
    ASSERT_EQ(first.size(), 3u);
    auto& all = master->AllList();
    // AllList gives access to the list itself and not to a copy, so erasing here changes what
    // later lookups see.
    all.erase(all.begin());   // removes みかん from the table's own list
    EXPECT_EQ(master->AllList().size(), 3u);
    const auto& second = master->GetByIncludeChar(u'ん');
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.size(), 3u);
    // The record can still be read after the erase, so removal from the list does not destroy it.
    EXPECT_EQ(second[0]->reading, "みかん");
    // A list built after the removal does not see the removed record.
    EXPECT_TRUE(master->GetByIncludeChar(u'み').empty());
    // Lookup by id follows the current list, unlike the kana list built earlier: after a removal
    // the two can disagree.
    EXPECT_EQ(master->GetByID(1), nullptr);
    EXPECT_EQ(master->GetByID(2)->reading, "ほん");
    EXPECT_EQ(master->GetByID(99), nullptr);
}

TEST(WordMaster, LengthCountsSmallKanaAsLetters) {
    // きゃく counts as き, ゃ, く, which makes 3. しゅっぱつ and とうきょう both have 5.
    auto master = CrosswordTest::MakeWordMaster({"きゃく", "しゅっぱつ", "ねこ", "いぬ", "とうきょう"});
    const auto& three = master->GetByWordLength(3);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0]->reading, "きゃく");
    EXPECT_EQ(master->GetByWordLength(5).size(), 2u);
    EXPECT_EQ(master->GetByWordLength(2).size(), 2u);
    // The list for length 3 stays at its address while those for 5 and 2 are built, so a caller
    // may hold on to the reference.
    EXPECT_EQ(&master->GetByWordLength(3), &three);
}

TEST(StageTables, LookupsTakeTheFirstMatchAndStagesStartAtOne) {
    const auto stages = CrosswordTest::MakeTable<StageMaster>(R"([
        {"id": 1, "min_stage": 1, "max_stage": 10, "lot3": 1, "min_blank": 30, "max_blank": 40},
        {"id": 2, "min_stage": 5, "max_stage": 20, "lot4": 1}])");
    // Stage 5 lies in both bands and goes to the earlier record. Stage 10 below is still in band
    // 1, as the upper end is inclusive.
    EXPECT_EQ(stages->Get(5)->id, 1);
    EXPECT_EQ(stages->Get(11)->id, 2);
    EXPECT_EQ(stages->Get(21), nullptr);
    EXPECT_EQ(stages->Get(10)->max_blank, 40);

    const auto index = CrosswordTest::MakeTable<StageIndexMaster>(
        R"([{"id": 1, "word_count": 3, "blank_per": 33}, {"id": 2, "word_count": 4, "blank_per": 35}])");
    // There is no stage 0, and 3 is past the two records; both give null.
    EXPECT_EQ(index->Get(0), nullptr);
    EXPECT_EQ(index->Get(2)->word_count, 4);
    EXPECT_EQ(index->Get(3), nullptr);
}

TEST(MasterRecords, TablesAreRegisteredByClassNameAndReadEveryField) {
    RegisterCrosswordMasters();
    const auto make = Client::Framework::Dao::MasterRegistry::Find("Client.Game.Model.Master.StageMaster");
    ASSERT_NE(make, nullptr);
    // The weights are 1 to 12, all different, so two exchanged lot fields would show in the dump.
    const auto table = make(nlohmann::json::parse(R"([{"id": 4, "min_stage": 2, "max_stage": 9, "lot3": 1, "lot4": 2,
        "lot5": 3, "lot6": 4, "lot7": 5, "lot8": 6, "lot9": 7, "lot10": 8, "lot11": 9, "lot12": 10, "lot13": 11,
        "lot14": 12, "min_blank": 30, "max_blank": 40}])"));
    auto* stages = dynamic_cast<StageMaster*>(table.get());
    ASSERT_NE(stages, nullptr);
    // Stage 5 falls in 2 to 9 while the record's id is 4, so the lookup must go by range.
    StageModel* band = stages->Get(5);
    ASSERT_NE(band, nullptr);
    // The expected text is not in alphabetical order, so ToDict has to keep the order of the
    // fields.
    EXPECT_EQ(band->ToDict().dump(),
              R"({"id":4,"min_stage":2,"max_stage":9,"lot3":1,"lot4":2,"lot5":3,"lot6":4,"lot7":5,"lot8":6,"lot9":7,)"
              R"("lot10":8,"lot11":9,"lot12":10,"lot13":11,"lot14":12,"min_blank":30,"max_blank":40})");
    EXPECT_TRUE(Client::Framework::Dao::MasterRegistry::Has("Client.Game.Model.Master.WordMaster"));
    EXPECT_TRUE(Client::Framework::Dao::MasterRegistry::Has("Client.Game.Model.Master.StageIndexMaster"));
}

TEST(MasterRecords, PackagedTablesLoadOnceAndMissingOnesAreNull) {
    CrosswordTest::ResourceFolder res;
    res.Write("Texts/Master/StageMaster.json", R"([{"id": 1, "min_stage": 1, "max_stage": 1000, "lot3": 1}])");
    // The cache is shared by the whole process; a table left by another test would be returned in
    // place of the one just written.
    CrosswordMasters::Clear();
    Engine::LogCapture cap;
    StageMaster* stages = CrosswordMasters::LoadPackaged<StageMaster>();
    ASSERT_NE(stages, nullptr);
    // The same pointer shows that the second call returns the cached table.
    EXPECT_EQ(CrosswordMasters::LoadPackaged<StageMaster>(), stages);
    EXPECT_EQ(CrosswordMasters::Get<StageMaster>(), stages);
    // No WordMaster.json was written to this folder; the result is null with a log message.
    EXPECT_EQ(CrosswordMasters::LoadPackaged<WordMaster>(), nullptr);
    EXPECT_TRUE(cap.Contains("Master[WordMaster.json]がありません"));
    // Keeps the table from this temporary folder out of later tests.
    CrosswordMasters::Clear();
    EXPECT_EQ(CrosswordMasters::Get<StageMaster>(), nullptr);
}
