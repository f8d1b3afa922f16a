/*
 * Checks the shipped master tables as data: readings, stage settings, stage bands and the root
 * list. Each test loads its tables from the data folder and holds them against the limits the game
 * code relies on, such as a stage's word count having a chance in its band. CrosswordMasters keeps
 * shared state, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "Client/Framework/Dao/RootMaster.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "engine/core/application.h"
#include "engine/resources/resources.h"

using namespace Client::Game::Model::Master;

namespace {

// The committed master files of the source tree.
struct CommittedContent : ::testing::Test {
    void SetUp() override {
        // If the variable is unset, the data path stays as it was.
        if (const char* source = std::getenv("KANAGRID_SOURCE_DIR")) Engine::Application::SetDataPath(source);
        CrosswordMasters::Clear();
    }
    void TearDown() override { CrosswordMasters::Clear(); }
};

// Hiragana from small a to small ke, plus the long-vowel mark U+30FC, which sits in the katakana
// block but also occurs in hiragana readings. Katakana letters themselves fail.
bool IsKana(char16_t c) { return (c >= u'\u3041' && c <= u'\u3096') || c == u'\u30FC'; }

}  // namespace

TEST_F(CommittedContent, WordMasterHoldsThousandsOfHiraganaWords) {
    WordMaster* words = CrosswordMasters::LoadPackaged<WordMaster>();
    ASSERT_NE(words, nullptr);
    EXPECT_GT(words->Count(), 5000u);
    for (const WordModel* m : words->AllList()) {
        const auto& r = m->ReadingChars();
        // ASSERT stops at the first bad word, so one broken table does not print thousands of
        // failures.
        ASSERT_GE(r.size(), 2u) << m->reading;
        ASSERT_TRUE(std::all_of(r.begin(), r.end(), IsKana)) << m->reading;
        ASSERT_FALSE(m->word.empty()) << m->id;
    }
    // Enough first words and short words to build every shipped word count.
    EXPECT_GT(words->GetByWordLength(3).size(), 1000u);
}

TEST_F(CommittedContent, EveryStageHasThreeToFourteenWordsAndItsBand) {
    StageIndexMaster* stages = CrosswordMasters::LoadPackaged<StageIndexMaster>();
    StageMaster* bands = CrosswordMasters::LoadPackaged<StageMaster>();
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(bands, nullptr);
    // Stages are numbered from 1, and the exact count means that the loop below covers the whole
    // table.
    ASSERT_EQ(stages->allList().size(), 1000u);
    const Client::Game::Word::StageIndexConverter converter;
    for (int s = 1; s <= 1000; ++s) {
        SCOPED_TRACE(s);
        const StageIndexModel* stage = stages->Get(s);
        ASSERT_NE(stage, nullptr);
        EXPECT_GE(stage->word_count, 3);
        EXPECT_LE(stage->word_count, 14);
        // The band lookup takes a stage number and answers the band that covers it.
        const StageModel* band = bands->Get(s);
        ASSERT_NE(band, nullptr);
        EXPECT_GE(stage->blank_per, band->min_blank);
        EXPECT_LE(stage->blank_per, band->max_blank);
        // Slot 0 of the lot array stands for three words, so 3 maps to 0 and 14 to 11. A weight
        // above zero means that the band can really draw this stage's word count.
        EXPECT_GT(converter.ConvertLotArray(*band)[static_cast<std::size_t>(stage->word_count - 3)], 0);
    }
    // The band past the end of the stage table.
    EXPECT_NE(bands->Get(999), nullptr);
    // The ramp: three words with about a third blank first, fourteen words mostly blank last.
    const auto first = converter.ConvertLotArray(*bands->Get(1));
    // Of the twelve slots eleven are zero, so with the next check the first band can draw three
    // words and nothing else.
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), 11);
    EXPECT_GT(first[0], 0);
    EXPECT_LE(bands->Get(1)->max_blank, 40);
    const StageModel* last = bands->Get(1000);
    EXPECT_GT(converter.ConvertLotArray(*last)[11], 0);
    EXPECT_GE(last->min_blank, 70);
}

TEST_F(CommittedContent, RootMasterListsTheCrosswordTablesUnderRegisteredClasses) {
    // Has looks in the registry, so the classes must be registered first.
    RegisterCrosswordMasters();
    const auto json = Engine::Resources::LoadJson("Texts/Master/RootMaster");
    ASSERT_TRUE(json);
    const Client::Framework::Dao::Master::RootMaster root(json->data);
    std::set<std::string> listed;
    for (const auto* record : root.GetAllRecord()) {
        listed.insert(record->masterName);
        EXPECT_GT(record->version, 0) << record->masterName;
    }
    // The root list may hold other tables too; these three must be among them.
    for (const char* name : {"WordMaster", "StageIndexMaster", "StageMaster"}) {
        EXPECT_TRUE(listed.count(name)) << name;
        // The root list uses short names, while the registry is keyed by the full dotted name.
        EXPECT_TRUE(Client::Framework::Dao::MasterRegistry::Has(std::string("Client.Game.Model.Master.") + name)) << name;
    }
}
