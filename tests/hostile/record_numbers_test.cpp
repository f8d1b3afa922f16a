// Numbers in saved records beyond their field's range: a logged data error
// that leaves the field at its default, exactly as in master records (one
// checked conversion serves both). get_to truncated 4294967296 to 0, made
// 1e300 an infinite float and 1e10 into an int undefined.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/ModelBase.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

using Client::Framework::Core::JsonOverrideMapper;
using Client::Framework::Core::PlayerPrefsEx;

struct Saved {
    int count = -1;
    int total = -1;
    float rate = -1;
    std::int64_t big = -1;
    KG_FIELDS(count, total, rate, big)
};

class Master : public Client::Framework::Dao::Model::ModelBase {
public:
    int count = -1;
    int total = -1;
    float rate = -1;
    std::int64_t big = -1;
    KG_MODEL(Master, count, total, rate, big)
};

class RecordNumbers : public ::testing::Test {
protected:
    void SetUp() override { Engine::Prefs::UseMemory(); }
    Engine::LogCapture log;
};

TEST_F(RecordNumbers, OutOfRangeStoredNumbersGiveTheFieldDefaults) {
    PlayerPrefsEx::SetString("O", R"({"count": 1e10, "total": 4294967296, "rate": 1e300, "big": 7})", false);
    const Saved read = PlayerPrefsEx::GetObject<Saved>("O");
    EXPECT_EQ(read.count, -1);
    EXPECT_EQ(read.total, -1);
    EXPECT_EQ(read.rate, -1.0f);
    EXPECT_EQ(read.big, 7);
    EXPECT_TRUE(log.Contains(R"(member "count" holds 10000000000.0, which does not convert; default kept)"));
    EXPECT_TRUE(log.Contains(R"(member "total" holds 4294967296, which does not convert)"));
    EXPECT_TRUE(log.Contains(R"(member "rate" holds 1e+300, which does not convert)"));

    // A list or a dictionary holding one does not map at all.
    PlayerPrefsEx::SetString("L", PlayerPrefsEx::Serialize("[4294967297, 2.9]"), false);
    EXPECT_TRUE(PlayerPrefsEx::GetList<int>("L").empty());
    EXPECT_TRUE(log.Contains("[4294967297,2.9] does not map to the asked type"));
    PlayerPrefsEx::SetString("D", PlayerPrefsEx::Serialize(R"({"coins": 4294967296})"), false);
    EXPECT_TRUE((PlayerPrefsEx::GetDict<std::string, int>("D").empty()));
    EXPECT_TRUE(log.Contains(R"("D" reads as empty: member "coins" does not map to the value type)"));

    // What is in range reads as it always did.
    const std::vector<Saved> list = {{1, 2, 0.5f, std::numeric_limits<std::int64_t>::max()}};
    PlayerPrefsEx::SetList("L", list, false);
    const auto back = PlayerPrefsEx::GetList<Saved>("L");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].big, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(back[0].rate, 0.5f);
}

TEST_F(RecordNumbers, SavedAndMasterRecordsConvertNumbersAlike) {
    const struct {
        const char* json;
        int count;
        float rate;
        std::int64_t big;
    } cases[] = {
        {R"({"count": 2147483647, "rate": 3.4e38, "big": -9223372036854775808})", 2147483647, 3.4e38f, std::numeric_limits<std::int64_t>::min()},
        {R"({"count": 2147483648, "rate": 3.5e38, "big": 9223372036854775808})", -1, -1, -1},
        {R"({"count": -2147483649, "rate": -1e39, "big": 1e19})", -1, -1, -1},
        {R"({"count": 2.5})", 2, -1, -1},   // reals round half to even
        {R"({"count": 3.5, "big": -2.5})", 4, -1, -2},
        {R"({"count": 2.9})", 3, -1, -1},
        {R"({"count": 1e10, "rate": 1e300, "big": 1e300})", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Saved saved = JsonOverrideMapper::ToObject<Saved>(c.json);
        Master master;
        master.Initialize(nlohmann::json::parse(c.json));
        EXPECT_EQ(saved.count, c.count);
        EXPECT_EQ(master.count, c.count);
        EXPECT_EQ(saved.rate, c.rate);
        EXPECT_EQ(master.rate, c.rate);
        EXPECT_EQ(saved.big, c.big);
        EXPECT_EQ(master.big, c.big);
    }
}

}  // namespace
