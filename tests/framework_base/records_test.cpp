/*
 * Turns small records into JSON and dump lines through the field list each one declares with
 * KG_FIELDS, and reads JSON back into them. Input that is incomplete, of the wrong kind or
 * unreadable must leave the defaults in place instead of failing. The last tests cover a keyed
 * value store that lives on a game object and a component lookup that logs what it misses; these
 * need a harness, the record tests do not.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/DataStrage.h"
#include "Client/Framework/Core/JsonOverrideMapper.h"
#include "Client/Framework/Core/VarDump.h"
#include "engine/testing/harness.h"

using namespace Client::Framework::Core;

namespace {

// The order given to KG_FIELDS is the order of the JSON members and of the dump lines. The default
// id of -1 tells an unread record from one whose id was read as 0.
struct Sample {
    int id = -1;
    float rate = 0;
    std::string name;
    bool on = false;
    std::vector<int> list;
    std::int64_t big = 0;
    KG_FIELDS(id, rate, name, on, list, big)
};

TEST(Records, JsonRoundTripIgnoresUnknownAndKeepsMissingMembers) {
    Sample s;
    s.id = 3;
    s.rate = 0.5f;
    s.name = "あいす";
    s.list = {1, 2};
    // 2 to the 40th is 1099511627776, too big for 32 bits, so a narrowing on the way out would
    // show.
    s.big = 1LL << 40;
    const std::string json = JsonOverrideMapper::ToJson(s);
    EXPECT_EQ(json, R"({"id":3,"rate":0.5,"name":"あいす","on":false,"list":[1,2],"big":1099511627776})");
    const Sample back = JsonOverrideMapper::ToObject<Sample>(R"({"id":7,"extra":1,"rate":0.25,"name":9})");
    EXPECT_EQ(back.id, 7);
    EXPECT_FLOAT_EQ(back.rate, 0.25f);
    EXPECT_EQ(back.name, "");   // wrong kind: kept
    EXPECT_EQ(back.big, 0);
    Engine::LogCapture log;
    // Unreadable text gives a default record and a log line, so the caller must check for the
    // default itself.
    EXPECT_EQ(JsonOverrideMapper::ToObject<Sample>("{not json").id, -1);
    EXPECT_TRUE(log.Contains("not JSON"));
}

TEST(Records, VarDumpListsFieldsInOrder) {
    Sample s;
    s.id = 5;
    s.on = true;
    const auto lines = VarDump::Dump(s);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "id=5");
    // Index 3 is the fourth name in KG_FIELDS; booleans are written with a capital letter.
    EXPECT_EQ(lines[3], "on=True");
    EXPECT_EQ(lines[4], "list=[]");
}

struct Texts {
    std::string name;
    std::vector<std::string> tags;
    KG_FIELDS(name, tags)
};

TEST(Records, BadUtf8IsWrittenAsReplacementCharacters) {
    // The byte ff cannot occur in UTF-8, and c3 opens a two-byte character whose second byte is
    // absent. Each becomes one U+FFFD, inside lists as well.
    const Texts t{"a\xff", {"\xc3"}};
    EXPECT_EQ(JsonOverrideMapper::ToJson(t), "{\"name\":\"a\uFFFD\",\"tags\":[\"\uFFFD\"]}");
    const auto lines = VarDump::Dump(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "tags=[\"\uFFFD\"]");
}

TEST(Records, DataStrageAnswersDefaultsForMissingOrOtherTypes) {
    Engine::Testing::Harness h;
    auto* bag = Engine::GameObject::Create("bag")->AddComponent<DataStrage>();
    bag->SetParam<int>("n", 4);
    bag->SetParam<std::string>("s", "x");
    EXPECT_EQ(bag->GetParamInt("n"), 4);
    EXPECT_EQ(bag->GetParamString("s"), "x");
    // The stored int is not converted: asking for another type answers that type's default, not 4.
    EXPECT_EQ(bag->GetParamFloat("n"), 0.0f);
    EXPECT_EQ(bag->GetParam<int>("missing", 9), 9);
    EXPECT_FALSE(bag->GetParamObject("missing").has_value());
    bag->RemoveKey("n");
    EXPECT_EQ(bag->GetParamInt("n"), 0);
}

}  // namespace

#include "Client/Framework/Core/Utility.h"

namespace {
TEST(Records, GetSafeComponentNamesTheMissingType) {
    Engine::Testing::Harness h;
    Engine::GameObject* go = Engine::GameObject::Create("holder");
    Engine::LogCapture log;
    EXPECT_EQ(Client::Framework::Core::Utility::GetSafeComponent<DataStrage>(go), nullptr);
    // The message carries the bare type name without its namespaces.
    EXPECT_TRUE(log.Contains("Expected to find component of type DataStrage but found none"));
    auto* bag = go->AddComponent<DataStrage>();
    EXPECT_EQ(Client::Framework::Core::Utility::GetSafeComponent<DataStrage>(go), bag);
}
}  // namespace
