/*
 * Checks how JSON records turn into model objects and tables, using one sample model and its
 * master. A record is parsed and handed to Initialize, or a whole array goes through Table into a
 * master whose rows are then looked up by text key. The later tests cover that key, copying, and
 * the heap and registry that hold tables and table classes by name. Messages are read from a
 * LogCapture that has to exist before the table is built.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/RootMaster.h"
#include "engine/core/log.h"

using namespace Client::Framework::Dao;

namespace {

class SampleModel : public Model::ModelBase {
public:
    int count = 0;
    float rate = 0;
    std::string name;
    bool flag = false;
    // The listed member names are also the JSON names, and ToDict writes them in this order after
    // the id.
    KG_MODEL(SampleModel, count, rate, name, flag)
};

class SampleMaster : public Master::MasterBase<SampleModel> {
    KG_MASTER(SampleMaster, "Tests.SampleMaster")
};

// The parse throws on malformed text, so a bad literal fails the test before a table is made.
SampleMaster Table(const char* text) { return SampleMaster(nlohmann::json::parse(text)); }

TEST(RecordMapping, ConvertsByExactMemberName) {
    struct Case {
        const char* json;
        int count;
        float rate;
        const char* name;
    };
    const Case cases[] = {
        {R"({"count": 2.5})", 2, 0, ""},       // half to even
        {R"({"count": 3.5})", 4, 0, ""},
        {R"({"count": -2.5})", -2, 0, ""},
        {R"({"count": "12"})", 12, 0, ""},     // text parsed as decimal
        {R"({"rate": 3})", 0, 3, ""},          // integer into float
        {R"({"rate": "0.25"})", 0, 0.25f, ""},
        {R"({"name": 5})", 0, 0, "5"},         // any value as text
        {R"({"name": true})", 0, 0, "True"},
        {R"({"name": 3.0})", 0, 0, "3"},         // a real without a forced fraction
        {R"({"name": 0.1})", 0, 0, "0.1"},
        {R"({"Count": 9})", 0, 0, ""},         // case matters
        {R"({"count": 3000000000})", 0, 0, ""}, // out of int range: default kept
        {R"({"rate": 1e300})", 0, 0, ""},       // out of float range: default kept
    };
    // Each JSON names one key and count, rate and name are all compared, so the zeros and empty
    // texts also show that the other members keep their defaults.
    for (const auto& c : cases) {
        SampleModel m;
        m.Initialize(nlohmann::json::parse(c.json));
        EXPECT_EQ(m.count, c.count) << c.json;
        EXPECT_FLOAT_EQ(m.rate, c.rate) << c.json;
        EXPECT_EQ(m.name, c.name) << c.json;
    }
}

TEST(RecordMapping, TablesKeepFileOrderAndFirstOfARepeatedId) {
    Engine::LogCapture log;
    const SampleMaster t = Table(R"([{"id": 7, "name": "a", "unknown": 1}, {"name": "no id"}, {"id": 7, "name": "again"}, 5, {"id": 2}])");
    // Five elements leave three rows: the second 7 and the bare number are dropped, while the
    // record without an id stays under -1.
    ASSERT_EQ(t.Count(), 3u);
    EXPECT_EQ(t.GetRecord("7")->name, "a");
    EXPECT_EQ(t.GetRecord("-1")->name, "no id");
    // Keys are compared as text, so "07" does not find id 7.
    EXPECT_EQ(t.GetRecord("07"), nullptr);
    EXPECT_EQ(t.GetAllRecord()[2]->id, 2);
    EXPECT_TRUE(log.Contains("id 7 appears again"));
    EXPECT_TRUE(log.Contains("element 4 is not an object"));
}

TEST(RecordMapping, NotAnArrayGivesAnEmptyTable) {
    Engine::LogCapture log;
    EXPECT_EQ(Table(R"({"id": 1})").Count(), 0u);
    EXPECT_TRUE(log.Contains("not a JSON array"));
}

TEST(RecordMapping, KeyIsFixedAtFirstUseAndToDictNamesEveryField) {
    SampleModel m;
    m.id = 4;
    EXPECT_EQ(m.DictionaryKey(), "4");
    m.id = 5;
    // The first call fixed the key at "4", so an id has to be set before its key is first asked
    // for; ToDict below still writes the current id.
    EXPECT_EQ(m.DictionaryKey(), "4");
    EXPECT_EQ(m.ToDict().dump(), R"({"id":5,"count":0,"rate":0.0,"name":"","flag":false})");
    auto copy = m.Clone();
    EXPECT_EQ(static_cast<SampleModel*>(copy.get())->id, 5);
    EXPECT_EQ(copy->DictionaryKey(), "5");   // a copy keys by its own id
}

TEST(RecordMapping, HeapKeepsTheFirstTableOfAName) {
    Heap heap;
    EXPECT_TRUE(heap.Set("RootMaster", std::make_unique<Master::RootMaster>(nlohmann::json::array())));
    EXPECT_FALSE(heap.Set("RootMaster", std::make_unique<Master::RootMaster>(nlohmann::json::array())));
    EXPECT_NE(heap.Get("RootMaster"), nullptr);
    EXPECT_EQ(heap.Get("Other"), nullptr);
    MasterRegistry::RegisterFrameworkMasters();
    // The registry goes by the full dotted class name, whereas the heap above uses the short one.
    EXPECT_TRUE(MasterRegistry::Has("Client.Framework.Dao.Master.RootMaster"));
    EXPECT_FALSE(MasterRegistry::Has("Client.Framework.Dao.Master.Missing"));
}

}  // namespace
