// The item economy's tables: lookups on small tables, and the packaged
// content checked against the rules that use it.
#include <gtest/gtest.h>

#include <set>

#include "Client/Framework/Dao/RootMaster.h"
#include "Client/Game/Model/Master/AreaClearBonusMaster.h"
#include "Client/Game/Model/Master/ItemMasters.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"
#include "Client/Game/Model/Master/ShopMaster.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "tests/items/item_fixture.h"
#include "tests/support/master_tables.h"

namespace ItemsTest {
namespace {

using EffectType = Master::EquipmentModel::EffectType;
using EquipmentType = Master::EquipmentModel::EquipmentType;

TEST(ItemTables, LookupsScanInFileOrder) {
    const Master::LoginBonusMaster login(nlohmann::json::parse(R"([
        {"id": 1, "bonusId": 1, "day": 0, "productId": 10}, {"id": 2, "bonusId": 2, "day": 0, "productId": 20},
        {"id": 3, "bonusId": 1, "day": 1, "productId": 11}, {"id": 4, "bonusId": 1, "day": 1, "productId": 12}])"));
    // Rows 1, 3 and 4 have bonusId 1. The list keeps both rows for day 1, so a repeated day is not
    // merged.
    EXPECT_EQ(login.GetList(1).size(), 3u);
    // Rows 3 and 4 both match bonus 1 on day 1. The earlier one wins, giving product 11 and not
    // 12.
    EXPECT_EQ(login.Get(1, 1)->productId, 11);
    EXPECT_EQ(login.Get(3, 0), nullptr);

    // The two rows mirror each other, so swapped arguments would show: Get(2, 0) must match area 2
    // at level 0 and give 8, while reading it as area 0 at level 2 would give 7.
    const Master::AreaClearBonusMaster area(nlohmann::json::parse(R"([
        {"id": 1, "areaId": 0, "level": 2, "productId": 7}, {"id": 2, "areaId": 2, "level": 0, "productId": 8}])"));
    EXPECT_EQ(area.Get(2, 0)->productId, 8);
    // Area 0 and level 0 both occur, but in different rows. One row has to match both values.
    EXPECT_EQ(area.Get(0, 0), nullptr);

    const Master::ShopMaster shop(nlohmann::json::parse(R"([
        {"id": 5, "shopType": "CoinShop"}, {"id": 6, "shopType": "GemShop"}, {"id": 7, "shopType": "gemshop"}])"));
    EXPECT_EQ(shop.Get(5)->GetShopType(), Master::ShopModel::ShopType::CoinShop);
    EXPECT_EQ(shop.Get(6)->GetShopType(), Master::ShopModel::ShopType::GemShop);
    Engine::LogCapture cap;
    EXPECT_EQ(shop.Get(7)->GetShopType(), std::nullopt);   // member names are exact
    EXPECT_EQ(shop.Get(8), nullptr);
}

TEST(ItemTables, EquipmentFields) {
    // Rows 2 and 3 share item 1001, "Bogus" is no effect, and "Cape" is no equipment type. Row 1
    // has neither effects nor slots.
    const Master::EquipmentMaster master(nlohmann::json::parse(R"([
        {"id": 1, "itemId": 0, "equipmentType": "Hat"},
        {"id": 2, "itemId": 1001, "equipmentType": "Neck", "effectType": "Life;Bogus;Num",
         "attachSlot": "neck;front", "spriteName": "a;b"},
        {"id": 3, "itemId": 1001, "equipmentType": "Hat"},
        {"id": 4, "itemId": 1002, "equipmentType": "Cape"}])"));
    EXPECT_EQ(master.Get(0), nullptr);   // item 0 is "nothing worn"
    const auto* neck = master.Get(1001);
    ASSERT_NE(neck, nullptr);
    // Get takes the itemId, not the row id. Of the two rows for 1001 the first in the file is
    // returned, so the Hat row 3 is never seen here.
    EXPECT_EQ(neck->id, 2);
    EXPECT_EQ(neck->GetEquipmentType(), EquipmentType::Neck);
    Engine::LogCapture cap;
    // The text is split at semicolons and the names keep their order. The unknown middle one is
    // dropped with a log line instead of spoiling the list: "Life;Bogus;Num" gives Life, Num. The
    // capture has to be open before this call, because the call writes the line.
    EXPECT_EQ(neck->GetEffectType(), (std::vector<EffectType>{EffectType::Life, EffectType::Num}));
    EXPECT_TRUE(cap.Contains("names an effect that does not exist"));
    EXPECT_EQ(neck->GetAttachSlot(), (std::vector<std::string>{"neck", "front"}));
    EXPECT_EQ(neck->GetSpriteName(), (std::vector<std::string>{"a", "b"}));
    // An unknown type does not hide the row: the record is still found, and only its type is
    // empty.
    EXPECT_EQ(master.Get(1002)->GetEquipmentType(), std::nullopt);
    // A column left out of the row gives an empty list, not a list holding one empty string.
    EXPECT_TRUE(master.Get(1002)->GetAttachSlot().empty());
}

// The packaged tables, read as the start-up registers them.
class PackagedItemTables : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so these loads run again every
    // time and no test sees another's tables.
    std::unique_ptr<Master::ItemMaster> items = Testing::LoadPackaged<Master::ItemMaster>();
    std::unique_ptr<Master::ProductMaster> products = Testing::LoadPackaged<Master::ProductMaster>();
    std::unique_ptr<Master::EquipmentMaster> equipment = Testing::LoadPackaged<Master::EquipmentMaster>();
};

TEST_F(PackagedItemTables, RootMasterListsEveryTableUnderARegisteredClass) {
    // Registration comes first, because the registry is asked for these classes at the end of the
    // loop below.
    Master::RegisterItemMasters();
    const auto json = Engine::Resources::LoadJson("Texts/Master/RootMaster");
    ASSERT_TRUE(json);
    const Client::Framework::Dao::Master::RootMaster root(json->data);
    std::set<std::string> listed;
    for (const auto* record : root.GetAllRecord()) listed.insert(record->masterName);
    for (const char* name : {"ItemMaster", "ProductMaster", "ShopMaster", "LoginBonusMaster", "AreaClearBonusMaster",
                             "EquipmentMaster"}) {
        // The check goes one way: these names must be listed, but further entries in the root
        // table do not fail it. The root table uses the short name, while the registry key carries
        // the namespace, as in "Client.Game.Model.Master.ItemMaster".
        EXPECT_TRUE(listed.count(name)) << name;
        EXPECT_TRUE(Client::Framework::Dao::MasterRegistry::Has(std::string("Client.Game.Model.Master.") + name)) << name;
    }
}

TEST_F(PackagedItemTables, EveryItemHasATypeAndAPicture) {
    // The loop further down visits only rows that exist, so an item missing from the table would
    // go unnoticed without this fixed list.
    for (int id : {10, 20, 100, 101, 102, 200, 201, 202, 203, 204, 205, 300}) EXPECT_NE(items->Get(id), nullptr) << id;
    const auto thumbnails = Testing::SheetSprites("Sprites/Thumbnail/thumbnailSheet");
    const auto hats = Testing::SheetSprites("Sprites/Thumbnail/Equipment/EquipmentHatSheet");
    const auto necks = Testing::SheetSprites("Sprites/Thumbnail/Equipment/EquipmentNeckSheet");
    std::set<EquipmentType> kinds;
    for (const auto* item : items->allList()) {
        SCOPED_TRACE(item->id);
        const auto type = item->GetItemType();
        // The type is dereferenced below, so a row without one ends the whole test here, and later
        // rows are not checked.
        ASSERT_TRUE(type);
        // An empty thumbnail means the sprite is named after the id: item 201 without one needs a
        // sprite "201".
        const std::string sprite = item->thumbnail.empty() ? std::to_string(item->id) : item->thumbnail;
        if (*type != Master::ItemModel::ItemType::Equipment) {
            EXPECT_TRUE(thumbnails.count(sprite));
            continue;
        }
        const auto* record = equipment->Get(item->id);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->GetEquipmentType());
        kinds.insert(*record->GetEquipmentType());
        // Whatever is not a Hat is looked up on the neck sheet. A third equipment type would need
        // its own sheet here, and would also break the count of kinds after the loop.
        EXPECT_TRUE((*record->GetEquipmentType() == EquipmentType::Hat ? hats : necks).count(sprite));
        // Slots and sprite names must be equally many. Two empty lists pass as well.
        EXPECT_EQ(record->GetAttachSlot().size(), record->GetSpriteName().size());
        // A new capture for each item ties a bad effect name to the item in the trace. The list
        // returned by the next call is dropped, since only what it logs matters.
        Engine::LogCapture cap;
        record->GetEffectType();
        EXPECT_FALSE(cap.Contains("does not exist"));
    }
    EXPECT_EQ(kinds.size(), 2u);   // hats and necks
    // Each of rank0 to rank3 has a sheet of its own, holding a sprite with the same name as the
    // sheet.
    for (int n = 0; n < 4; ++n) {
        const std::string name = "rank" + std::to_string(n);
        EXPECT_TRUE(Testing::SheetSprites("City/Sprites/" + name).count(name)) << name;
    }
}

TEST_F(PackagedItemTables, EveryProductLineGrantsAKnownItemAndEveryThumbnailIsDrawn) {
    const auto thumbnails = Testing::SheetSprites("Sprites/Thumbnail/thumbnailSheet");
    for (const auto* row : products->allList()) {
        SCOPED_TRACE(row->id);
        EXPECT_NE(items->Get(row->itemId), nullptr);
        EXPECT_GT(row->count, 0);
        // A product line may leave its thumbnail empty. Only a name that is given has to exist on
        // the sheet.
        if (!row->thumbnail.empty()) {
            EXPECT_TRUE(thumbnails.count(row->thumbnail));
        }
    }
}

TEST_F(PackagedItemTables, BonusesAndShopRowsNameAssembledProducts) {
    const auto login = Testing::LoadPackaged<Master::LoginBonusMaster>();
    // Seven rows here, together with a row found for each day 0 to 6 below, leave no room for a
    // repeated day.
    EXPECT_EQ(login->GetList(1).size(), 7u);
    for (int day = 0; day < 7; ++day) {
        ASSERT_NE(login->Get(1, day), nullptr) << day;
        // An empty list would mean that the bonus names a product with no lines, and so nothing to
        // grant.
        EXPECT_FALSE(products->GetList(login->Get(1, day)->productId).empty()) << day;
    }
    const auto area = Testing::LoadPackaged<Master::AreaClearBonusMaster>();
    for (int a = 0; a < 3; ++a) {
        for (int level = 0; level < 3; ++level) {
            ASSERT_NE(area->Get(a, level), nullptr) << a << "-" << level;
            EXPECT_FALSE(products->GetList(area->Get(a, level)->productId).empty());
        }
    }

    const auto shop = Testing::LoadPackaged<Master::ShopMaster>();
    // These sets gather the values met in the rows, so that the checks after the loop can tell
    // which cases the packaged shop really contains.
    std::set<Master::ShopModel::ShopType> tabs;
    std::set<std::string> days;
    std::set<int> limits;
    for (const auto* row : shop->allList()) {
        SCOPED_TRACE(row->id);
        ASSERT_TRUE(row->GetShopType());
        tabs.insert(*row->GetShopType());
        days.insert(row->dayOfWeek);
        limits.insert(row->count);
        EXPECT_FALSE(products->GetList(row->productId).empty());
        // The shop type decides which price must be positive: gem for a GemShop row, coin
        // otherwise. The other price column is not looked at.
        EXPECT_GT(*row->GetShopType() == Master::ShopModel::ShopType::GemShop ? row->gem : row->coin, 0);
    }
    // Both shop types must occur, which also shows that both price columns were tested above.
    EXPECT_EQ(tabs.size(), 2u);
    // Each of these day values must occur in at least one row, the empty text included. Other
    // values are allowed.
    for (const char* day : {"all", "", "Saturday"}) EXPECT_TRUE(days.count(day)) << day;
    for (int limit : {3, 200}) EXPECT_TRUE(limits.count(limit)) << limit;
}

}  // namespace
}  // namespace ItemsTest
