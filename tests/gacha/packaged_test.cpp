// The packaged achievement, collection and gacha tables checked against the
// rules that read them: ids, kinds, names that become paths, lots, sprites
// and texts.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/RootMaster.h"
#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "Client/Game/Model/Master/AchievementMaster.h"
#include "Client/Game/Model/Master/CollectionMaster.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "Client/Game/Model/Master/GachaMaster.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "Client/Game/Model/Master/MetaMasters.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "tests/support/master_tables.h"

namespace GachaTest {
namespace {

namespace Master = Client::Game::Model::Master;

using Testing::LoadPackaged;
using Testing::SheetSprites;

// Collects the keys that other tables may refer to. On the way it reports any record without
// Japanese or English text, so each test that calls it checks the translations too.
std::set<std::string> TextKeys() {
    std::set<std::string> keys;
    const auto table = LoadPackaged<Client::Game::Model::Master::LocalizationMaster>();
    for (const auto* record : table->GetAllRecord()) {
        keys.insert(record->key);
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void.
        EXPECT_FALSE(record->jp.empty() || record->en.empty()) << record->key;
    }
    return keys;
}

TEST(PackagedMetaTables, RootMasterListsThemUnderRegisteredClasses) {
    // Has to run before the registry is asked below, as it enters the classes there.
    Master::RegisterMetaMasters();
    const auto json = Engine::Resources::LoadJson("Texts/Master/RootMaster");
    ASSERT_TRUE(json);
    const Client::Framework::Dao::Master::RootMaster root(json->data);
    std::set<std::string> listed;
    for (const auto* record : root.GetAllRecord()) listed.insert(record->masterName);
    // A table needs both: a row in RootMaster, and a class registered under its full dotted name.
    // Either one alone would leave it unusable by name.
    for (const char* name : {"AchievementMaster", "CollectionMaster", "GachaMaster", "GachaLotMaster"}) {
        EXPECT_TRUE(listed.count(name)) << name;
        EXPECT_TRUE(Client::Framework::Dao::MasterRegistry::Has(std::string("Client.Game.Model.Master.") + name)) << name;
    }
}

TEST(PackagedMetaTables, CollectionIdsArePositionsAndEveryAnimalIsDrawn) {
    const auto collection = LoadPackaged<Master::CollectionMaster>();
    const auto thumbnails = SheetSprites("City/Sprites/AnimalThumbnailSheet");
    const auto sides = SheetSprites("City/Sprites/AnimalSideSheet");
    const auto texts = TextKeys();
    const auto records = collection->allList();
    // Fatal, since a short or empty table would let the loop pass with little or nothing checked.
    ASSERT_GE(records.size(), 9u);   // record 0 and at least eight to unlock
    std::set<int> kinds;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto* r = records[i];
        SCOPED_TRACE(r->prefabName);
        // The id must equal the position in the list, so a row that is inserted, removed or moved
        // without renumbering fails here.
        EXPECT_EQ(r->id, static_cast<int>(i));
        // Fatal because the next line dereferences the type, which is empty for an unknown name.
        ASSERT_TRUE(r->GetAchieveType());
        kinds.insert(static_cast<int>(*r->GetAchieveType()));
        EXPECT_TRUE(Master::IsPlainName(r->prefabName));
        // The same name has to exist as a sprite in both sheets, the thumbnail and the side view.
        EXPECT_TRUE(thumbnails.count(r->prefabName));
        EXPECT_TRUE(sides.count(r->prefabName));
        EXPECT_TRUE(texts.count(r->name));
        // Record 0 has no unlocking condition: its kind is None and its count 0. Its achieveText
        // is therefore not looked up, while the other records need a text and a count above 0.
        if (i == 0) {
            EXPECT_EQ(*r->GetAchieveType(), Master::CollectionModel::AchieveType::None);
            EXPECT_EQ(r->count, 0);
        } else {
            EXPECT_TRUE(texts.count(r->achieveText));
            EXPECT_GT(r->count, 0);
        }
    }
    // A set keeps one entry per kind, so a size of 8 means that no kind is left without an animal.
    EXPECT_EQ(kinds.size(), 8u);   // None and the seven counted kinds
    EXPECT_TRUE(texts.count("COLLECTION_ACHIEVE_GET"));
}

TEST(PackagedMetaTables, AchievementLaddersRiseAndHaveTexts) {
    const auto texts = TextKeys();
    std::set<std::string> types;
    const auto achievements = LoadPackaged<Master::AchievementMaster>();
    for (const auto* r : achievements->allList()) {
        SCOPED_TRACE(r->id);
        types.insert(r->achievedType);
        EXPECT_TRUE(r->achievedType == "Tag" || r->achievedType == "PrefabName");
        // A count of 0 would be reached before the player has done anything.
        EXPECT_GT(r->achievedCount, 0);
        EXPECT_TRUE(texts.count(r->comment));
    }
    // The loop admits only two type names, so two entries here mean that both are in use.
    EXPECT_EQ(types.size(), 2u);
}

TEST(PackagedMetaTables, GachasDrawKnownEquipmentWithPositiveWeights) {
    const auto gachas = LoadPackaged<Master::GachaMaster>();
    const auto lots = LoadPackaged<Master::GachaLotMaster>();
    const auto equipment = LoadPackaged<Master::EquipmentMaster>();
    const auto texts = TextKeys();
    const auto hats = SheetSprites("Spine/Items/itemHats");
    const auto necks = SheetSprites("Spine/Items/itemNecks");
    std::set<std::string> currencies;
    // Opened before the display lists are parsed in the loop, as the parser reports bad pieces in
    // the log.
    Engine::LogCapture cap;
    for (const auto* g : gachas->allList()) {
        SCOPED_TRACE(g->gachaId);
        // An unknown currency name gives no type, and the gacha could not be paid for.
        ASSERT_TRUE(g->GetType());
        currencies.insert(g->gachaType);
        EXPECT_GT(g->cost, 0);
        // Both names are later joined into template paths, so they must not hold separators or
        // dots.
        EXPECT_TRUE(Master::IsPlainName(g->bannerPrefabName) && Master::IsPlainName(g->pagePrefabName));
        EXPECT_TRUE(texts.count(g->name) && texts.count(g->comment));
        EXPECT_FALSE(g->GetDisplayItemIdList().empty());
        for (const int id : g->GetDisplayItemIdList()) EXPECT_NE(equipment->Get(id), nullptr) << id;
        // An open gacha without lots is refused when drawn, so each one needs at least one row.
        EXPECT_FALSE(lots->GetList(g->gachaId).empty());
    }
    // A piece that is not a number is left out of the list without an error, so the log is the
    // only place where such a typo shows.
    EXPECT_FALSE(cap.Contains("not a number"));
    // Equality works both ways: no third currency appears, and both of these are used.
    EXPECT_EQ(currencies, (std::set<std::string>{"Coin", "Gem"}));
    for (const auto* lot : lots->GetAllRecord()) {
        SCOPED_TRACE(lot->id);
        // Stricter than the drawing code, which accepts a weight of 0; a packaged item with weight
        // 0 could never come.
        EXPECT_GT(lot->lot, 0);
        EXPECT_NE(gachas->Get(lot->gachaId), nullptr);
        EXPECT_NE(equipment->Get(lot->itemId), nullptr);
    }
    std::set<int> rarities;
    for (const auto* e : equipment->GetAllRecord()) {
        SCOPED_TRACE(e->itemId);
        rarities.insert(e->rarity);
        // Slots and names pair up by position. Spare names do no harm, but a slot without a name
        // would stay empty.
        ASSERT_GE(e->GetSpriteName().size(), e->GetAttachSlot().size());
        // Neck items are looked up in the neck sheet and the rest in the hat sheet, so a name that
        // sits in the wrong sheet fails as well.
        for (const auto& name : e->GetSpriteName())
            EXPECT_TRUE((e->GetEquipmentType() == Master::EquipmentModel::EquipmentType::Neck ? necks : hats).count(name)) << name;
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace GachaTest
