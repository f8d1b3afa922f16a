// The texts and the store catalogue that the purchase flow and the ranking
// rows rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "engine/resources/resources.h"

namespace {

// Gathers 5 fixed keys, 8 for the four items and 11 for the numbered errors, 24 in all. A key
// missing from the table stops the test and is named; an empty text is reported and the rest are
// still checked.
TEST(PurchaseContent, EveryTextTheFlowShowsHasJapaneseAndEnglish) {
    const auto json = Engine::Resources::LoadJson("Texts/Master/LocalizationMaster");
    ASSERT_TRUE(json);
    Client::Game::Model::Master::LocalizationMaster table(json->data);
    std::vector<std::string> keys{"RANKING", "DIALOG_PURCHASE_ERROR", "DIALOG_PURCHASE_RESTORE_FAILED",
                                  "PURCHASE_DIALOG_SUCCESS_ITEM", "PURCHASE_DIALOG_TITLE"};
    // Items count from 0 and need a title and a comment each, while the error texts below count
    // from 1.
    for (int i = 0; i < 4; ++i) {
        keys.push_back("PURCHASE_TITLE_ITEM" + std::to_string(i));
        keys.push_back("PURCHASE_COMMENT_ITEM" + std::to_string(i));
    }
    for (int n = 1; n <= 11; ++n) keys.push_back("DIALOG_PURCHASE_ERROR" + std::to_string(n));
    for (const auto& key : keys) {
        const auto* record = table.Get(key);
        ASSERT_NE(record, nullptr) << key;
        EXPECT_FALSE(record->jp.empty()) << key;
        EXPECT_FALSE(record->en.empty()) << key;
    }
    // "{0}" is the place where a value is put into the text; a translation that lost it would show
    // the sentence without that value.
    EXPECT_NE(table.Get("PURCHASE_DIALOG_SUCCESS_ITEM")->jp.find("{0}"), std::string::npos);
}

// Compares the whole list, so a missing, additional or reordered product fails. Code that goes by
// position, such as the item numbers in the text keys, relies on this.
TEST(PurchaseContent, ThePackagedCatalogueSellsTheFourPacks) {
    const auto json = Engine::Resources::LoadJson("Store/StoreCatalogue");
    ASSERT_TRUE(json);
    std::vector<std::string> ids;
    // `at` throws for a field that is absent, so a product without an id fails the test and is not
    // passed over.
    for (const auto& product : json->data.at("products")) ids.push_back(product.at("id").get<std::string>());
    EXPECT_EQ(ids, (std::vector<std::string>{"com.tolvane.brackmere.item0", "com.tolvane.brackmere.item1",
                                             "com.tolvane.brackmere.item2", "com.tolvane.brackmere.item3"}));
}

}  // namespace
