// Which sheet and sprite an item's or a product's picture is.
#include <gtest/gtest.h>

#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "engine/core/log.h"
#include "tests/items/item_fixture.h"
#include "tests/resources/resource_folder.h"

namespace ItemsTest {
namespace {

using Client::Game::Controllers::Items::ItemThumbnailController;

class Thumbnails : public ItemEconomy {
protected:
    void SetUp() override {
        ItemEconomy::SetUp();
        // Sheets with a sprite for every name the rules may look up; each
        // sprite's name is all a test needs to see.
        Sheet("Sprites/Thumbnail/thumbnailSheet",
                                  R"([{"name": "gem", "x": 0, "y": 0, "w": 1, "h": 1},
                                      {"name": "42", "x": 1, "y": 0, "w": 1, "h": 1},
                                      {"name": "201", "x": 2, "y": 0, "w": 1, "h": 1},
                                      {"name": "pack", "x": 3, "y": 0, "w": 1, "h": 1},
                                      {"name": "pack_coin", "x": 0, "y": 1, "w": 1, "h": 1},
                                      {"name": "row2", "x": 1, "y": 1, "w": 1, "h": 1}])");
        Sheet("Sprites/Thumbnail/Equipment/EquipmentHatSheet",
                                  R"([{"name": "1001", "x": 0, "y": 0, "w": 1, "h": 1}])");
        Sheet("Sprites/Thumbnail/Equipment/EquipmentNeckSheet",
                                  R"([{"name": "ribbon", "x": 0, "y": 0, "w": 1, "h": 1},
                                      {"name": "row2", "x": 1, "y": 0, "w": 1, "h": 1}])");
        thumbs = ItemThumbnailController::Instance();
        thumbs->Initialize();
        h.Step(5);
    }
    // A 4 x 2 sheet at a resource path, with the given sprite entries.
    void Sheet(const std::string& path, const std::string& spritesJson) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        folder.CopyFixture("sheet.png", path + ".png");
        folder.Write(path + ".json",
                     R"({"image": ")" + name + R"(.png", "width": 4, "height": 2, "sprites": )" + spritesJson + "}");
    }
    // "sheet:sprite" of a found sprite; "" for none.
    static std::string Where(const std::shared_ptr<Engine::Sprite>& sprite) {
        if (!sprite || !sprite->texture) return "";
        const std::string path = sprite->texture->path;
        const auto slash = path.find_last_of('/');
        return path.substr(slash == std::string::npos ? 0 : slash + 1) + ":" + sprite->name;
    }

    ResourcesTest::ResourceFolder folder;
    ItemThumbnailController* thumbs = nullptr;
};

TEST_F(Thumbnails, InitializeLoadsTheSheetsAndAssemblesTheProducts) {
    EXPECT_TRUE(thumbs->IsReady());

    EXPECT_NE(ProductController::Instance()->Get(5), nullptr);
}

TEST_F(Thumbnails, ItemPicturesComeFromTheirTypesSheet) {
    struct Case {
        int itemId;
        const char* where;
    } const cases[] = {
        {10, "thumbnailSheet.png:gem"},
        {42, "thumbnailSheet.png:42"},            // no thumbnail: the id names the sprite
        {1001, "EquipmentHatSheet.png:1001"},
        {2001, "EquipmentNeckSheet.png:ribbon"},
    };
    for (const auto& c : cases) EXPECT_EQ(Where(thumbs->GetItemThumbnail(c.itemId)), c.where) << c.itemId;
    Engine::LogCapture cap;
    EXPECT_EQ(thumbs->GetItemThumbnail(999), nullptr);
    EXPECT_TRUE(cap.Contains("[ItemThumbnailController] itemId[999]がマスターにありません"));
}

TEST_F(Thumbnails, ProductPictures) {
    EXPECT_EQ(Where(thumbs->GetProductThumbnail(5)), "thumbnailSheet.png:pack");
    EXPECT_EQ(Where(thumbs->GetProductThumbnail(6)), "thumbnailSheet.png:201");   // no thumbnail: its first item's
    // By rows: the first row with a thumbnail, on the sheet of that row's item.
    EXPECT_EQ(Where(thumbs->GetItemThumbnailByProductId(6)), "thumbnailSheet.png:row2");
    EXPECT_EQ(Where(thumbs->GetItemThumbnailByProductId(8)), "thumbnailSheet.png:gem");
    Engine::LogCapture cap;
    EXPECT_EQ(thumbs->GetProductThumbnail(77), nullptr);
    EXPECT_EQ(thumbs->GetItemThumbnailByProductId(77), nullptr);
    EXPECT_EQ(cap.Count("[ItemThumbnailController] productId[77]がマスターにありません"), 2);
}

TEST_F(Thumbnails, ProductLabels) {
    EXPECT_EQ(thumbs->GetProductThumbnailText(6), "縦ライン");        // first line of count 1: the name alone
    EXPECT_EQ(thumbs->GetProductThumbnailText(5), "コインx100");
    EXPECT_EQ(thumbs->GetProductThumbnailText(7), "コインx50");
    Engine::LogCapture cap;
    EXPECT_EQ(thumbs->GetProductThumbnailText(77), "");
    EXPECT_TRUE(cap.Contains("productId[77]"));
    Table<Master::ProductMaster>(R"([{"id": 1, "productId": 3, "itemId": 999, "count": 1}])");
    ProductController::Instance()->Initialize();
    EXPECT_EQ(thumbs->GetProductThumbnailText(3), "");                // its first item is unknown
}

}  // namespace
}  // namespace ItemsTest
