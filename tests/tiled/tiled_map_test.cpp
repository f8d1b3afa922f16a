// The map loader's lookups and texts on small maps.
#include <gtest/gtest.h>

#include "Client/Framework/Tiled/TiledData.h"
#include "Client/Game/Model/Tiled/TilesetData.h"
#include "engine/core/log.h"
#include "tests/tiled/map_fixture.h"

using namespace Client::Framework::Tiled;
using TiledTest::BaseMap;
using TiledTest::Read;

namespace {

// Tilesets "A" (firstgid 1, 64 tiles), "B" and "C" (both firstgid 65); the
// layer holds gids 64, 65 and 0.
std::shared_ptr<TiledMap> ThreeTilesets() {
    // The map and its layer are resized together to 3 x 1, so the list of three gids matches the
    // layer's width x height.
    auto j = BaseMap();
    j["width"] = 3;
    j["height"] = 1;
    j["layers"][0]["width"] = 3;
    j["layers"][0]["height"] = 1;
    j["layers"][0]["data"] = {64, 65, 0};
    // With 64 tiles, A covers gids 1 to 64, so 64 and 65 lie on either side of the border to the
    // next tileset. No image is given; the names and ids tested here don't need one.
    j["tilesets"] = nlohmann::ordered_json::parse(R"([
        {"name": "A", "firstgid": 1, "tilecount": 64},
        {"name": "B", "firstgid": 65, "tilecount": 4},
        {"name": "C", "firstgid": 65, "tilecount": 4}])");
    auto map = Read(j);
    // ASSERT can't be used in a function that returns a value, so this only records the failure,
    // and the caller asserts again before it uses the map.
    EXPECT_NE(map, nullptr);
    return map;
}

TEST(TiledMap, GidsBelongToTheGreatestFirstgidAtOrBelowThem) {
    auto map = ThreeTilesets();
    ASSERT_NE(map, nullptr);
    // Only A starts at or below 64. Its local id is 64 - 1 = 63, which gives both the sprite name
    // "A_63" and the tile id 63.
    EXPECT_EQ(map->FindTileset(64)->name, "A");
    EXPECT_EQ(map->FindTileset(64)->GetSpriteName(64), "A_63");
    EXPECT_EQ(map->GetTileId("cube", 0, 0), 63);
    EXPECT_EQ(map->FindTileset(65)->name, "B");   // equal firstgid: the file's first
    // Local ids start again in each tileset: 65 - 65 = 0. A result of 0 is therefore a real tile,
    // and emptiness has to be tested against None.
    EXPECT_EQ(map->GetTileId("cube", 1, 0), 0);
    EXPECT_EQ(map->GetTileId("cube", 2, 0), TiledMap::None);

    // A sprite-name override by local id.
    map->FindTileset(64)->SetSpriteName(63, "corner");
    // SetSpriteName takes the local id but GetSpriteName takes the gid, so 63 and 64 mean the same
    // tile here.
    EXPECT_EQ(map->FindTileset(64)->GetSpriteName(64), "corner");
    EXPECT_EQ(map->FindTileset(63)->GetSpriteName(63), "A_62");

    // Below every firstgid: null, and the null is kept even when a tileset
    // that would own the gid is added later.
    EXPECT_EQ(map->FindTileset(0), nullptr);
    // Starts at -5, so it would own both 0 and -1 by the rule above. Gid 0 still gives null
    // because its earlier answer was kept, while -1 is looked up for the first time and finds it.
    // Code that changes the tilesets after a lookup must expect old answers for gids already asked
    // for.
    auto low = std::make_shared<Tileset>();
    low->firstgid = -5;
    map->tilesets.push_back(low);
    EXPECT_EQ(map->FindTileset(0), nullptr);
    EXPECT_EQ(map->FindTileset(-1), low);   // not asked before
}

TEST(TiledMap, CellsOutsideTheLayerAndUnownedGidsAreEmpty) {
    auto map = Read(BaseMap());
    ASSERT_NE(map, nullptr);
    const auto layer = map->GetLayer("cube");
    ASSERT_NE(layer, nullptr);
    struct Cell {
        int x, y, gid;
    };
    // The layer is 4 x 2, with cells stored row by row: (2, 1) is index 1 * 4 + 2 = 6, which holds
    // gid 8. The cell (4, 0) would land on index 4, a real cell of the next row, so x has to be
    // checked against the width and not just the index against the list.
    for (const Cell& c : {Cell{-1, 0, -1}, Cell{4, 0, -1}, Cell{0, 2, -1}, Cell{0, -1, -1}, Cell{1, 0, 1}, Cell{2, 1, 8}}) {
        EXPECT_EQ(layer->GetSerialtileId(c.x, c.y), c.gid) << c.x << ", " << c.y;
        EXPECT_EQ(map->GetSerialTileId("cube", c.x, c.y), c.gid);
    }
    EXPECT_EQ(map->GetTileId("cube", -1, 0), TiledMap::None);
    // Gid 8 less firstgid 1.
    EXPECT_EQ(map->GetTileId("cube", 2, 1), 7);
    // A gid written into the data by code that no tileset owns.
    layer->data[0] = 0x0FFFFFF0;
    // With no tilesets left nothing can own the gid, and it hasn't been asked for before, so no
    // kept answer gets in the way. The write above went through the layer from GetLayer, and the
    // map reads that same layer.
    map->tilesets.clear();
    EXPECT_EQ(map->GetTileId("cube", 0, 0), TiledMap::None);
}

TEST(TiledMap, MissingNamesGiveNullAndALogLine) {
    Engine::LogCapture log;
    auto map = Read(BaseMap());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetLayer("road"), nullptr);
    EXPECT_TRUE(log.Contains("Layer[road]がありません"));
    EXPECT_EQ(map->GetTileset("x"), nullptr);
    EXPECT_TRUE(log.Contains("Tileset[x]がありません"));
    // The same -1 as for a cell outside the layer, so a caller can't tell the two apart by the
    // number alone; the missing layer shows in the log.
    EXPECT_EQ(map->GetSerialTileId("road", 0, 0), -1);
    EXPECT_EQ(map->GetTileId("road", 0, 0), TiledMap::None);
}

TEST(TiledMap, ALaterLayerOfTheSameNameReplacesTheEarlierInItsPlace) {
    auto j = BaseMap();
    // A copy of the JSON value, so changing it leaves the first layer as it is.
    auto second = j["layers"][0];
    second["data"] = {1, 1, 1, 1, 1, 1, 1, 1};
    auto other = j["layers"][0];
    other["name"] = "back";
    j["layers"] = {j["layers"][0], other, second};
    auto map = Read(j);
    ASSERT_NE(map, nullptr);
    // Cell (0, 0) is 0 in the first "cube" and 1 in the last, which tells which one the lookup
    // returned.
    EXPECT_EQ(map->GetLayer("cube")->GetSerialtileId(0, 0), 1);
    // The name keeps the place of its first layer although it now leads to the third. The layers
    // list itself still holds all three, so walking it and looking up names can give different
    // results.
    EXPECT_EQ(map->GetLayerNameList(), (std::vector<std::string>{"cube", "back"}));
    EXPECT_EQ(map->layers.size(), 3u);
}

TEST(TiledMap, SetTilesetChangesTheNameListOnly) {
    auto map = Read(BaseMap());
    ASSERT_NE(map, nullptr);
    auto replacement = std::make_shared<Tileset>();
    replacement->name = "x";
    replacement->firstgid = 1;
    map->SetTileset("x", replacement);
    // Files the tileset under the name passed in, not under its own name "x". An existing name
    // keeps its place in the list, and a new one goes to the end.
    map->SetTileset("CubeTiledSheet", replacement);
    EXPECT_EQ(map->GetTileset("x"), replacement);
    EXPECT_EQ(map->GetTileset("CubeTiledSheet"), replacement);
    EXPECT_EQ(map->GetTilesetNameList(), (std::vector<std::string>{"CubeTiledSheet", "x"}));
    // Gid lookup walks the tilesets list, which SetTileset leaves alone. The replacement also
    // starts at 1, so it would be a candidate if the name table were used.
    EXPECT_EQ(map->FindTileset(1), map->tilesets[0]);
    EXPECT_NE(map->FindTileset(1), replacement);
}

TEST(TiledMap, CentreInWholeCells) {
    auto j = BaseMap();
    // Only the map is resized; the layer keeps its own 4 x 2 and still matches its data.
    j["width"] = 7;
    j["height"] = 5;
    auto map = Read(j);
    ASSERT_NE(map, nullptr);
    // Halves are dropped: 7 / 2 is 3 and 5 / 2 is 2.
    EXPECT_EQ(map->Center(), (Engine::Vector3{3, 2, 0}));
    map->width = 1;   // the centre is kept once worked out
    // Worked out again, x would be 1 / 2 = 0.
    EXPECT_EQ(map->Center(), (Engine::Vector3{3, 2, 0}));
}

// ---- Properties --------------------------------------------------------------------

TEST(Property, KeepsFileOrderAndTurnsScalarsIntoTexts) {
    auto j = BaseMap();
    // Parsed as ordered_json because the plain json type sorts its keys, which would hide whether
    // the loader keeps the file's order. The five values cover a text, a whole number, a real, a
    // boolean and null, which becomes an empty text.
    j["properties"] = nlohmann::ordered_json::parse(R"({"zeta": "z", "alpha": 3, "mid": 2.5, "flag": true, "none": null})");
    j["layers"][0]["properties"] = nlohmann::ordered_json::parse(R"({"b": "1", "a": "2"})");
    j["tilesets"][0]["properties"] = nlohmann::ordered_json::parse(R"({"y": "1", "x": "2"})");
    j["tilesets"][0]["tileproperties"] = nlohmann::ordered_json::parse(R"({"5": {"kind": "goal", "hard": "1"}})");
    auto map = Read(j);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->properties->ToString(), "[Property: count=5, zeta=z, alpha=3, mid=2.5, flag=true, none=]");
    EXPECT_EQ(map->layers[0]->properties->ToString(), "[Property: count=2, b=1, a=2]");
    EXPECT_EQ(map->tilesets[0]->properties->ToString(), "[Property: count=2, y=1, x=2]");
    const auto tile = map->tilesets[0]->GetTileProperty(6);   // gid 6: local id 5
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->ToString(), "[Property: count=2, kind=goal, hard=1]");
    // Tile properties are keyed by the local id as text, so gid 5 looks for "4" and finds nothing.
    EXPECT_EQ(map->tilesets[0]->GetTileProperty(5), nullptr);
}

TEST(Property, GettersParseTheWholeTextOrGiveTheDefault) {
    Property p;
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"int", "42"}, {"neg", "-7"}, {"real", "2.5"}, {"exp", "1e3"}, {"word", "abc"}, {"tail", "12px"},
             {"space", " 12"}, {"big", "2147483648"}, {"huge", "1e50"}, {"empty", ""}, {"one", "1"}, {"true", "true"},
             {"TRUE", "TRUE"}, {"two", "2"}})
        p.Set(k, v);
    // What each getter must return for one key, including keys whose text suits one type and not
    // another.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Defaults: int -1, float 9, bool true (for the missing key).
    for (const Case& c : {Case{"int", 42, 42, false}, Case{"neg", -7, -7, false}, Case{"real", -1, 2.5f, false},
                          Case{"exp", -1, 1000, false}, Case{"word", -1, 9, false}, Case{"tail", -1, 9, false},
                          Case{"space", -1, 9, false}, Case{"big", -1, 2147483648.0f, false}, Case{"huge", -1, 9, false},
                          Case{"empty", -1, 9, false}, Case{"one", 1, 1, true}, Case{"true", -1, 9, false},
                          Case{"TRUE", -1, 9, false}, Case{"two", 2, 2, false}, Case{"missing", -1, 9, true}}) {
        EXPECT_EQ(p.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(p.GetFloat(c.key, 9), c.asFloat) << c.key;
        EXPECT_EQ(p.GetBool(c.key, true), c.asBool) << c.key;
    }
    EXPECT_EQ(p.GetString("word", "d"), "abc");
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    p.Set("int", "43");   // replaced in place
    // "int" was set first and stays first with its new value, so a second Set neither moves the
    // entry nor adds another.
    EXPECT_EQ(p.Entries().front(), (std::pair<std::string, std::string>{"int", "43"}));
}

// ---- Tilesets ----------------------------------------------------------------------------

TEST(Tileset, ACopySharesPropertiesWithItsOwnOverrides) {
    auto map = Read(BaseMap());
    ASSERT_NE(map, nullptr);
    Tileset& source = *map->tilesets[0];
    // The base tileset has no properties, so real objects are put in first; otherwise the
    // comparisons below could pass on two nulls.
    source.properties = std::make_shared<Property>();
    source.tileproperties = std::make_shared<Tileset::TileProperties>();
    source.SetSpriteName(0, "first");
    Tileset copy(source);
    EXPECT_EQ(copy.properties, source.properties);
    EXPECT_EQ(copy.tileproperties, source.tileproperties);
    // The override table isn't copied, so the copy falls back to the made-up name, and later
    // overrides on either side don't reach the other.
    EXPECT_TRUE(copy.overrideSpriteNameDict.empty());
    EXPECT_EQ(copy.GetSpriteName(1), "CubeTiledSheet_0");
    EXPECT_EQ(source.GetSpriteName(1), "first");
    // This form takes several overrides at once, by local id: 2 is gid 3.
    copy.SetSpriteName({{2, "third"}});
    EXPECT_EQ(copy.GetSpriteName(3), "third");
    EXPECT_EQ(source.GetSpriteName(3), "CubeTiledSheet_2");

    Client::Game::Model::Tiled::TilesetData data(source);
    data.Initialize({{6, "goal"}});
    EXPECT_EQ(data.GetSpriteName(6), "goal");   // the number itself, no firstgid taken off
    // A number without an entry gives an empty text here, not a name built from the tileset's name
    // and id.
    EXPECT_EQ(data.GetSpriteName(5), "");
    (*source.tileproperties)["0"] = std::make_shared<Property>();
    // The source finds the new record because gid 1 is local id 0. The TilesetData gives null for
    // the same number, so the two can't stand in for each other in tile property lookups.
    EXPECT_NE(source.GetTileProperty(1), nullptr);
    EXPECT_EQ(data.GetTileProperty(1), nullptr);
    EXPECT_EQ(data.properties, source.properties);
}

// ---- Texts -------------------------------------------------------------------------------

TEST(TiledMap, DebugTexts) {
    auto j = BaseMap();
    j["layers"][0]["opacity"] = 0.5;
    auto map = Read(j);
    ASSERT_NE(map, nullptr);
    // Compares the complete text, so a change to the format shows up here. Visible prints as
    // "True" while a boolean property becomes "true", a layer or tileset without properties prints
    // nothing after "properties=", and data shows its length only.
    EXPECT_EQ(map->ToString(),
              "[Map: width=4, height=2, tilewidth=32, tileheight=32, orientation=orthogonal, "
              "properties=[Property: count=1, speed=3], version=1], [Layers:"
              "[Layer: name=cube, width=4, height=2, type=tilelayer, visible=True, opacity=0.5, x=0, y=0, "
              "data.length=8, properties=]], [Tilesets:"
              "[TileSet: name=CubeTiledSheet, firstgid=1, margin=0, spacing=0, tilewidth=32, tileheight=32, "
              "image=CubeTiledSheet.png, imagewidth=256, imageheight=32, properties=]]");
}

TEST(TiledData, DumpsEveryLayerAtTheMapsSize) {
    auto j = BaseMap();
    // Smaller than the 4 x 2 map, and without the visible, opacity, x and y members, which may be
    // left out.
    auto small = nlohmann::ordered_json::parse(R"({"name": "small", "type": "tilelayer", "width": 3, "height": 1,
                                                   "data": [1, 0, 2]})");
    j["layers"].push_back(small);
    Engine::LogCapture log;
    TiledData data;
    ASSERT_TRUE(data.LoadFromTextAsset({"fixture", j.dump()}));
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // Both dumps walk the map's size, so the small layer prints -1 for the cells it doesn't have:
    // the fourth of its row and the whole second row. Comparing the full list also shows that
    // loading logged nothing else.
    EXPECT_EQ(lines, (std::vector<std::string>{"Layer[cube] size(4, 2) --------------", "0,1,2,0,", "1,1,8,6,",
                                               "Layer[small] size(4, 2) --------------", "1,0,2,-1,", "-1,-1,-1,-1,"}));
}

TEST(TiledData, LayerReadersAndMissingLayersOrProperties) {
    auto j = BaseMap();
    j["layers"][0]["properties"] = nlohmann::ordered_json::parse(R"({"speed": "3.5", "count": "4", "name": "road"})");
    // Copied after the properties are set and then stripped of them, so the two layers differ only
    // in name and properties.
    auto bare = j["layers"][0];
    bare.erase("properties");
    bare["name"] = "bare";
    j["layers"].push_back(bare);
    TiledData data;
    ASSERT_TRUE(data.LoadFromTextAsset({"fixture", j.dump()}));
    EXPECT_EQ(data.GetLayerNameList(), (std::vector<std::string>{"cube", "bare"}));
    // Compares addresses: the list is the layer's own and not a copy, so the reference is good
    // only while the map lives.
    EXPECT_EQ(&data.GetSilialIdList("cube"), &data.tiledMap->layers[0]->data);
    // These are gids as stored, with no firstgid taken off.
    EXPECT_EQ(data.GetIdList("cube"), (std::vector<int>{0, 1, 2, 0, 1, 1, 8, 6}));
    EXPECT_EQ(data.GetLayerPropertyString("cube", "name"), "road");
    EXPECT_EQ(data.GetLayerPropertyInt("cube", "count"), 4);
    EXPECT_FLOAT_EQ(data.GetLayerPropertyFloat("cube", "speed"), 3.5f);
    EXPECT_EQ(data.GetLayerPropertyInt("cube", "speed"), 0);   // not a whole number
    // A layer without properties, and a missing layer: the defaults.
    EXPECT_EQ(data.GetLayerPropertyString("bare", "name"), "");
    EXPECT_EQ(data.GetLayerPropertyInt("bare", "count"), 0);
    EXPECT_FLOAT_EQ(data.GetLayerPropertyFloat("bare", "speed"), 0);
    // Started only now, so that just the three lookups of "road" are counted, with one log line
    // for each.
    Engine::LogCapture log;
    EXPECT_TRUE(data.GetSilialIdList("road").empty());
    EXPECT_TRUE(data.GetIdList("road").empty());
    EXPECT_EQ(data.GetLayerPropertyInt("road", "count"), 0);
    EXPECT_EQ(log.Count("Layer[road]がありません"), 3);
}

}  // namespace
