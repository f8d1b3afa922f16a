/*
 * Checks the guarded JSON parser and the short previews of values and texts. Parse and Accepts
 * must agree on each refused text and give the same reason. Nesting is limited to kMaxDepth, and
 * the inputs far past it are there to show that neither parsing nor previewing recurses until the
 * stack runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"

namespace {

using Engine::Json::kMaxDepth;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The depth counts brackets only: depth 2 gives [[1]].
std::string NestedArrays(int depth) { return Repeat("[", depth) + "1" + Repeat("]", depth); }
std::string NestedObjects(int depth) { return Repeat(R"({"a":)", depth) + "1" + Repeat("}", depth); }

TEST(Json, ParseKeepsTheDepthLimitAndSaysWhy) {
    EXPECT_EQ(Engine::Json::Parse(NestedArrays(kMaxDepth)).dump(), NestedArrays(kMaxDepth));
    EXPECT_TRUE(Engine::Json::Parse(NestedObjects(kMaxDepth)).is_object());
    // A repeated key is no error; the later value replaces the earlier one.
    EXPECT_EQ(Engine::Json::Parse(R"({"a": 1, "a": [2, {"b": null}]})").dump(), R"({"a":[2,{"b":null}]})");
    EXPECT_TRUE(Engine::Json::Accepts(NestedObjects(kMaxDepth)));

    const struct {
        const char* name;
        std::string text;
        const char* why;
    } refused[] = {
        {"one array more", NestedArrays(kMaxDepth + 1), "nested deeper than 64 levels"},
        {"one object more", NestedObjects(kMaxDepth + 1), "nested deeper than 64 levels"},
        {"100,000 levels inside a record", R"([{"id": 1, "name": )" + NestedArrays(100000) + "}]",
         "nested deeper than 64 levels"},
        {"cut off", R"([{"id": 1)", "not valid JSON"},
        {"trailing text", "[1] x", "not valid JSON"},
        {"empty", "", "not valid JSON"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::string why, acceptWhy;
        EXPECT_TRUE(Engine::Json::Parse(c.text, &why).is_discarded());
        EXPECT_EQ(why, c.why);
        EXPECT_FALSE(Engine::Json::Accepts(c.text, &acceptWhy));
        EXPECT_EQ(acceptWhy, c.why);
    }
}

// The budget is 64 bytes of output before the dots, opening quote or bracket included: a quote and
// 63 letters, or "[", 31 times "7," and a last "7". Bytes that are not UTF-8 become the
// replacement character.
TEST(Json, PreviewsAreShortWhateverTheValue) {
    const struct {
        const char* name;
        nlohmann::json value;
        std::string preview;
    } cases[] = {
        {"a short value whole", nlohmann::json::parse(R"({"a":[1,2.5,null,true],"b":"x"})"), R"({"a":[1,2.5,null,true],"b":"x"})"},
        {"a long text", std::string(1000, 'x'), "\"" + std::string(63, 'x') + "..."},
        {"a long list", std::vector<int>(1000, 7), "[" + Repeat("7,", 31) + "7..."},
        // The 22nd kana would end past 64 bytes, so the cut comes before it.
        {"kana", Repeat("あ", 30), "\"" + Repeat("あ", 21) + "..."},
        {"bad UTF-8", "a\xff", "\"a\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::Json::Preview(c.value), c.preview);
    }

    // A value built deeper than any parse allows is previewed without recursing through it.
    nlohmann::json deep = nlohmann::json::array();
    nlohmann::json* inner = &deep;
    // emplace_back returns the new element, so inner moves one level down each round and the value
    // is built without recursion.
    for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(nlohmann::json::array());
    EXPECT_EQ(Engine::Json::Preview(deep), std::string(64, '[') + "...");

    EXPECT_EQ(Engine::Json::PreviewText("short"), "short");
    EXPECT_EQ(Engine::Json::PreviewText(Repeat("z", 200)), Repeat("z", 64) + "...");
}

}  // namespace
