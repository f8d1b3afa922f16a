// The shipped stage maps load through the resource cache and hold what the
// cube road reads: the layer "cube", the tileset "CubeTiledSheet" whose
// image and sprites are the committed sheet, cube values 1 to 7 and a goal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Tiled/TiledData.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

using namespace Client::Framework::Tiled;
using Client::Framework::Core::ResourceManager;

namespace {

// The harness is a member, so it is built before SetUp runs and lives until the test body is over.
class ShippedStages : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the asset paths at the source tree. When the variable is unset the data path
        // stays as it was.
        if (const char* source = std::getenv("KANAGRID_SOURCE_DIR")) Engine::Application::SetDataPath(source);
    }
    Engine::Testing::Harness h;
};

TEST_F(ShippedStages, LoadWithTheCubeLayerTheTilesetAndAGoal) {
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string path = "Texts/Tiled/Stage/stage" + std::to_string(stage);
        // Has to come before LoadFromFile, which takes the text from the cache; the last test here
        // shows the refusal when the stage isn't there.
        ResourceManager::Instance()->LoadTextAssets({path});
        TiledData data;
        ASSERT_TRUE(data.LoadFromFile(path)) << path;
        TiledMap& map = *data.tiledMap;
        const auto layer = map.GetLayer("cube");
        const auto tileset = map.GetTileset("CubeTiledSheet");
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(tileset, nullptr);
        EXPECT_EQ(tileset->firstgid, 1);
        EXPECT_EQ(tileset->TileCount(), 8);
        EXPECT_EQ(tileset->image, "CubeTiledSheet.png");
        EXPECT_GE(layer->width, 50);
        EXPECT_EQ(layer->height, 8);

        // Columns are road rows, read from the bottom; the first 6 is the goal.
        int goal = -1;
        // Stops after the first column that holds a goal, but the inner loop still finishes that
        // column, so all its cells are range-checked.
        for (int x = 0; x < layer->width && goal < 0; ++x)
            for (int y = layer->height - 1; y >= 0; --y) {
                // GetTileId counts from 0 within the tileset, so adding 1 gives the cube value:
                // gid 6 is tile 5 and value 6. An empty cell gives None, which must not fall below
                // 0 after the addition.
                const int value = map.GetTileId("cube", x, y) + 1;
                EXPECT_GE(value, 0);
                EXPECT_LE(value, 7) << path << " cell " << x << ", " << y;
                if (value == 6) goal = x;
            }
        // A stage without a goal leaves -1 and fails here too.
        EXPECT_GE(goal, stage == 1 ? 50 : 11) << path;
    }
}

TEST_F(ShippedStages, TheTilesetImageIsTheSheetOfTheTilesSpriteNames) {
    const auto sprites = Engine::Resources::LoadAll<Engine::Sprite>("Texts/Tiled/Stage/CubeTiledSheet");
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->size(), 8u);
    ResourceManager::Instance()->LoadTextAssets({"Texts/Tiled/Stage/stage1"});
    TiledData data;
    ASSERT_TRUE(data.LoadFromFile("Texts/Tiled/Stage/stage1"));
    const auto tileset = data.tiledMap->GetTileset("CubeTiledSheet");
    ASSERT_NE(tileset, nullptr);
    for (int local = 0; local < 8; ++local) {
        // The sheet's sprites must come in tile order, as the index is used as the local id. With
        // tiles 32 wide, sprite 3 starts at x 96.
        const Engine::Sprite& s = *(*sprites)[static_cast<std::size_t>(local)];
        EXPECT_EQ(s.name, tileset->GetSpriteName(local + tileset->firstgid));
        EXPECT_EQ(s.rect, (Engine::Rect{static_cast<float>(local * tileset->tilewidth), 0,
                                        static_cast<float>(tileset->tilewidth), static_cast<float>(tileset->tileheight)}));
    }
    // Matching rectangles alone wouldn't notice a sheet with extra columns or rows, so the texture
    // size is compared as well.
    EXPECT_EQ(sprites->front()->texture->width, tileset->imagewidth);
    EXPECT_EQ(sprites->front()->texture->height, tileset->imageheight);
}

TEST_F(ShippedStages, AStageNotInTheCacheIsLogged) {
    Engine::LogCapture log;
    TiledData data;
    EXPECT_FALSE(data.LoadFromFile("Texts/Tiled/Stage/stage9"));
    // A failed load leaves no map, so callers have to test the result before they use tiledMap.
    EXPECT_EQ(data.tiledMap, nullptr);
    EXPECT_TRUE(log.Contains("Tiledファイル[Texts/Tiled/Stage/stage9]がありません"));
}

}  // namespace
