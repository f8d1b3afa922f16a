// Map texts are outside input: every malformed or hostile map is refused with
// an error naming what is wrong, a log line and no map, never a crash (the
// suite runs under ASan and UBSan).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "tests/tiled/map_fixture.h"

using TiledTest::BaseMap;
using TiledTest::Read;
using Json = nlohmann::ordered_json;

namespace {

// Gives a list holding a list and so on, as valid JSON: Nested(2) is "[[]]". The text is built
// flat, so 100000 levels cost no recursion here. The root object around it counts as a level too,
// so Nested(63) inside the map reaches exactly 64 levels and loads, while Nested(64) reaches 65
// and is refused.
std::string Nested(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

// The base map with one change, as text.
std::string Changed(const std::function<void(Json&)>& change) {
    // BaseMap parses afresh on each call, so an edit made for one case can't leak into another.
    // Keys keep their order, and the dumped text begins with "{", which is why the cases can
    // splice a member in at position 1.
    Json j = BaseMap();
    change(j);
    return j.dump();
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. The text is a std::string because some rows run to
// megabytes and are built at run time.
struct Hostile {
    const char* name;
    std::string text;
    const char* error;   // a fragment of the error; "" when the map loads
};

// Builds the rows. Apart from the few whole-text rows, each starts from a map that loads and
// breaks one thing, so the expected fragment can only come from that change. The size rows sit
// near or far past their limit: 1025 x 1024 is 1049600, just 1024 cells over 1048576, while 65536
// x 65536 is 2 to the 32, a product that would wrap to 0 in 32 bits and pass a careless check.
std::vector<Hostile> Cases() {
    // Sets one member of the first layer. A key the base map lacks, such as "chunks" or
    // "compression", is added by operator[] instead of replaced, so the same helper serves
    // unknown, unsupported and wrongly typed members.
    const auto layer = [](const char* key, Json value) {
        return Changed([=](Json& j) { j["layers"][0][key] = value; });
    };
    // The same for the first tileset. The value is taken as Json so that one helper accepts
    // numbers, texts, lists and objects.
    const auto tileset = [](const char* key, Json value) {
        return Changed([=](Json& j) { j["tilesets"][0][key] = value; });
    };
    // Swaps the gid list but leaves the layer at 4 x 2. A list of 8 therefore gets past the length
    // check and reaches the gid checks, while 7 or 9 entries stop at the length.
    const auto data = [](Json gids) {
        return Changed([=](Json& j) { j["layers"][0]["data"] = gids; });
    };
    std::string padded = BaseMap().dump();
    // Puts 8388608 spaces after the opening brace. Blanks there are legal JSON, so the text would
    // parse, and only the size limit can refuse it: the map's own characters take it past 8 MiB.
    padded.insert(1, std::size_t{8} << 20, ' ');
    // One layer more than the 256 that are read. The row below captures this list by reference,
    // which holds because Changed runs its function before it returns.
    std::vector<Json> many(257, BaseMap()["layers"][0]);
    // The deep lists are inserted as text, not set as Json members, because dump() recurses
    // through nested values and could exhaust the stack in the test itself before the reader saw
    // the map.
    return {
        // The text as a whole.
        {"OverEightMiB", padded, "the text is over 8 MiB"},
        {"NotJson", R"({"width": 4, "layers": [)", "the text is not JSON"},
        {"TrailingText", BaseMap().dump() + " x", "the text is not JSON"},
        {"RootIsAList", "[1, 2]", "the root must be an object"},
        {"NestedDeeply", Changed([](Json& j) { j["extra"] = nullptr; }).insert(1, "\"deep\": " + Nested(100000) + ","),
         "nests deeper than 64 levels"},
        {"NestedSixtyFiveLevels", "{\"deep\": " + Nested(64) + "}", "nests deeper than 64 levels"},
        {"NestedSixtyFourLevels", Changed([](Json&) {}).insert(1, "\"deep\": " + Nested(63) + ","), ""},
        // A long list of objects in a member the reader skips loads, in linear time.
        {"LongListOfObjects", Changed([](Json& j) { j["extra"] = Json::array(); }).insert(1, "\"many\": [" + [] {
             // The first object has no comma before it, then 200000 more follow, giving 200001
             // objects in about 600 KB. That stays well under the size limit, so the row tests
             // reading time and not the refusal of a long text.
             std::string s = "{}";
             for (int i = 0; i < 200000; ++i) s += ",{}";
             return s;
         }() + "],"), ""},
        // Members of the wrong kind.
        {"NumberForAList", Changed([](Json& j) { j["layers"] = 5; }), "layers must be a list"},
        {"ObjectForAList", layer("data", Json::object()), "layers[0].data must be a list"},
        {"LayerNotAnObject", Changed([](Json& j) { j["layers"] = {1}; }), "layers[0] must be an object"},
        {"RealForAnInt", Changed([](Json& j) { j["width"] = 1.5; }), "width must be a whole number in the int range"},
        {"HugeRealForAnInt", Changed([](Json& j) { j["tilewidth"] = 1e300; }), "tilewidth must be a whole number"},
        {"TwoToThe32ForAnInt", layer("x", 4294967296LL), "layers[0].x must be a whole number in the int range"},
        {"BelowIntMin", layer("y", -2147483649LL), "layers[0].y must be a whole number"},
        {"TextForAnInt", tileset("firstgid", "1"), "tilesets[0].firstgid must be a whole number"},
        {"TextForAFlag", layer("visible", "yes"), "layers[0].visible must be true or false"},
        {"HugeOpacity", layer("opacity", 1e300), "layers[0].opacity must be a number in the float range"},
        {"NumberForAText", layer("name", 7), "layers[0].name must be a text"},
        {"ListAsAPropertyValue", Changed([](Json& j) { j["properties"]["speed"] = {1, 2}; }),
         "properties.\"speed\" must be a text, number or boolean"},
        {"ObjectAsAPropertyValue", layer("properties", Json{{"a", Json{{"b", 1}}}}), "layers[0].properties.\"a\" must be"},
        {"ListForProperties", Changed([](Json& j) { j["properties"] = Json::array({Json{{"name", "a"}}}); }),
         "properties must be an object of texts"},
        {"TilePropertiesNotAnObject", tileset("tileproperties", {1}), "tilesets[0].tileproperties must be an object"},
        {"TilePropertyListValue", tileset("tileproperties", Json{{"0", Json{{"a", Json::array()}}}}),
         "tilesets[0].tileproperties.\"0\".\"a\" must be"},
        // Sizes.
        {"NegativeMapWidth", Changed([](Json& j) { j["width"] = -1; }), "width must not be negative"},
        {"NegativeLayerHeight", layer("height", -2), "layers[0].height must not be negative"},
        {"NegativeTileCount", tileset("tilecount", -1), "tilesets[0].tilecount must not be negative"},
        {"MapOverTwoToThe20Cells", Changed([](Json& j) { j["width"] = 65536; j["height"] = 65536; }),
         "width x height is 4294967296 cells; at most 1048576 are read"},
        {"LayerOverTwoToThe20Cells", Changed([](Json& j) { j["layers"][0]["width"] = 1025; j["layers"][0]["height"] = 1024; }),
         "layers[0].width x height is 1049600 cells"},
        {"TooManyLayers", Changed([&](Json& j) { j["layers"] = many; }), "layers holds 257 entries; at most 256 are read"},
        {"TooManyTilesets", Changed([](Json& j) { j["tilesets"] = std::vector<Json>(257, j["tilesets"][0]); }),
         "tilesets holds 257 entries"},
        {"DataTooShort", data({0, 1, 2, 0, 1, 1, 8}), "layers[0].data holds 7 gids; width x height is 8"},
        {"DataTooLong", data({0, 1, 2, 0, 1, 1, 8, 6, 1}), "layers[0].data holds 9 gids"},
        {"TileLayerWithoutData", Changed([](Json& j) { j["layers"][0].erase("data"); }), "layers[0].data is missing"},
        // Gids.
        {"NegativeGid", data({0, 1, 2, 0, 1, -1, 8, 6}), "layers[0] (\"cube\") cell (1, 1): a gid must be a whole number from 0"},
        {"GidOver32Bits", data({4294967296LL, 1, 2, 0, 1, 1, 8, 6}), "layers[0] (\"cube\") cell (0, 0): a gid must be"},
        {"RealGid", data({0, 1.5, 2, 0, 1, 1, 8, 6}), "cell (1, 0): a gid must be"},
        {"TextGid", data({0, "1", 2, 0, 1, 1, 8, 6}), "cell (1, 0): a gid must be"},
        {"GidBelowEveryFirstgid", Changed([](Json& j) { j["tilesets"][0]["firstgid"] = 3; }),
         "layers[0] (\"cube\") cell (1, 0): gid 1 belongs to no tileset"},
        {"GidPastTheTileCount", data({0, 1, 2, 0, 1, 1, 9, 6}),
         "cell (2, 1): gid 9 is past the last tile of the tileset \"CubeTiledSheet\" (gids 1 to 8)"},
        {"GidPastTheImage", Changed([](Json& j) { j["tilesets"][0].erase("tilecount"); j["tilesets"][0]["imagewidth"] = 224; }),
         "cell (2, 1): gid 8 is past the last tile of the tileset \"CubeTiledSheet\" (gids 1 to 7)"},
        {"FirstgidZero", tileset("firstgid", 0), "tilesets[0].firstgid must be 1 or more"},
        // What the reader does not read, with the fix.
        {"Base64Data", Changed([](Json& j) { j["layers"][0]["encoding"] = "base64"; j["layers"][0]["data"] = "AAAA"; }),
         "layers[0].encoding \"base64\" is not read; save the map with the tile layer format CSV"},
        {"ZlibData", layer("compression", "zlib"), "layers[0].compression is not read"},
        {"InfiniteMap", Changed([](Json& j) { j["infinite"] = true; }), "infinite maps are not read; turn Infinite off"},
        {"Chunks", layer("chunks", Json::array()), "layers[0].chunks: infinite maps are not read"},
        {"ExternalTileset", Changed([](Json& j) { j["tilesets"][0] = Json{{"firstgid", 1}, {"source", "/etc/passwd"}}; }),
         "tilesets[0].source: external tilesets are not read; embed the tileset in the map"},
        // Tileset images.
        {"EmptyImage", tileset("image", ""), "tilesets[0].image \"\" must name a file beside the map"},
        {"AbsoluteImage", tileset("image", "/etc/passwd"), "tilesets[0].image \"/etc/passwd\" must name a file"},
        {"ImageUpward", tileset("image", "../../x.png"), "tilesets[0].image \"../../x.png\" must name"},
        {"ImageWithBackslash", tileset("image", "a\\b.png"), "tilesets[0].image \"a\\b.png\" must name"},
        {"ImageWithNul", tileset("image", std::string("a\0b.png", 7)), "tilesets[0].image \"a?b.png\" must name"},
        {"ImageInAFolder", tileset("image", "tiles/CubeTiledSheet.png"), ""},
        // Long texts from the map are cut in the error.
        {"LongLayerName", Changed([](Json& j) { j["layers"][0]["name"] = std::string(100000, 'n'); j["layers"][0]["data"][1] = 99; }),
         "layers[0] (\"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\"...) cell (1, 0): gid 99"},
    };
}

// Holds no state of its own; each row arrives through GetParam, so rows can run alone or in any
// order.
class HostileMap : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileMap, IsRefusedWithAnErrorNamingTheMember) {
    const Hostile& c = GetParam();
    // Must exist before Read, since the log line about a refusal is written while the map is being
    // read.
    Engine::LogCapture log;
    std::string error;
    const auto map = Read(c.text, &error);
    // An empty fragment marks a row that has to load. It returns early because the checks after it
    // all expect a refusal; the error text is printed only to explain a failure.
    if (std::string(c.error).empty()) {
        EXPECT_NE(map, nullptr) << error;
        return;
    }
    EXPECT_EQ(map, nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error;
    // Compares the log with the complete error, not the fragment, so the caller and the log have
    // to receive the same text. "fixture" is the asset name that Read gives every map.
    EXPECT_TRUE(log.Contains("Tiled map [fixture] refused: " + error));
    // Bounds what a map can push into an error or log line. The row with a layer name of 100000
    // characters would fail here if the name were quoted whole.
    EXPECT_LT(error.size(), 400u);
}

// Names each case after its row instead of its index, so a failing case can be found in the table
// and picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Tiled, HostileMap, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.name); });

TEST(HostileMap, FlipBitsAreClearedWithOneLogLine) {
    Engine::LogCapture log;
    auto j = BaseMap();
    // The three highest bits of a gid are flip flags, and each is tried once: 0x80000001 is gid 1,
    // 0x40000002 is gid 2 and 0x20000001 is gid 1 again once they are cleared. All three fit in 32
    // bits, so they aren't refused as too large.
    j["layers"][0]["data"] = {0, 0x80000001u, 0x40000002u, 0, 0x20000001u, 1, 8, 6};
    const auto map = Read(j);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->layers[0]->data, (std::vector<int>{0, 1, 2, 0, 1, 1, 8, 6}));
    // Three flagged cells share one log line, so a layer full of flipped tiles doesn't flood the
    // log.
    EXPECT_EQ(log.Count("flip flags"), 1);
}

// The cube road needs the layer "cube": a map without it loads, and the
// lookup answers null with a log line.
TEST(HostileMap, WithoutTheCubeLayerTheLookupIsNull) {
    Engine::LogCapture log;
    auto j = BaseMap();
    // Only the name changes, so the map is still valid and the null below comes from the lookup,
    // not from loading.
    j["layers"][0]["name"] = "road";
    const auto map = Read(j);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetLayer("cube"), nullptr);
    EXPECT_TRUE(log.Contains("Layer[cube]がありません"));
}

}  // namespace
