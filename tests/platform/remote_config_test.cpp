// The desktop remote-configuration form: server values from the data
// folder's remote_config.json, and the readings of a value.
#include <optional>

#include "engine/platform/remote_config.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {
namespace {

using Engine::ConfigValue;
using Engine::FetchStatus;
using Engine::LastFetchStatus;

// Each test writes remote_config.json into its own data folder, lets the service fetch and
// activate it, and then reads the values back.
class DesktopRemoteConfigTest : public PlatformFixture {
protected:
    // SetDefaults, Fetch and Activate as the manager chains them, a frame for
    // each continuation. The fetch's outcome.
    std::optional<FetchStatus> Run(Engine::RemoteConfigService& config) {
        bool defaultsSet = false;
        // The two defaults are what a failed fetch falls back to: att_type reads "1" and name
        // reads "def".
        config.SetDefaults({{"att_type", std::int64_t{1}}, {"name", std::string("def")}}, [&] { defaultsSet = true; });
        EXPECT_FALSE(defaultsSet);   // never inside the call
        h.Step();
        EXPECT_TRUE(defaultsSet);
        std::optional<FetchStatus> status;
        // The callback writes to a local through a reference, so it has to run before this method
        // returns; the step below sees to that.
        config.Fetch(0, [&](FetchStatus s) { status = s; });
        EXPECT_FALSE(status);
        h.Step();
        // Activated whatever the fetch gave. After a failed fetch there is nothing new to take
        // over, so the earlier values stay.
        config.Activate({});
        h.Step();
        return status;
    }
};

// A file is taken whole or not at all. Several refused cases hold a good att_type of 2, yet the
// value read is the default 1, because something else in the file is not allowed.
TEST_F(DesktopRemoteConfigTest, ServerFileOutcomes) {
    // A hundred opening and a hundred closing brackets: they balance, so this case is not refused
    // for broken syntax.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "[";
    for (int i = 0; i < 100; ++i) deep += "]";
    struct Case {
        const char* name;
        std::optional<std::string> file;
        FetchStatus status;
        LastFetchStatus last;
        std::string attType;
        ConfigValue::Source source;
    };
    // A missing file is a successful fetch without server values, not a failure. The padded case
    // holds 70 * 1024 = 71680 characters of filler, above the limit of 65536 bytes, and is
    // otherwise a plain object of scalars.
    const Case cases[] = {
        {"no file", std::nullopt, FetchStatus::Completed, LastFetchStatus::Success, "1", ConfigValue::Source::Default},
        {"scalars", R"({"att_type": 2, "flag": true, "ratio": 0.5, "name": "srv"})", FetchStatus::Completed, LastFetchStatus::Success,
         "2", ConfigValue::Source::Remote},
        {"not JSON", "{att_type: 2", FetchStatus::Faulted, LastFetchStatus::Failure, "1", ConfigValue::Source::Default},
        {"an array", "[2]", FetchStatus::Faulted, LastFetchStatus::Failure, "1", ConfigValue::Source::Default},
        {"a nested member", R"({"att_type": 2, "more": {"a": 1}})", FetchStatus::Faulted, LastFetchStatus::Failure, "1",
         ConfigValue::Source::Default},
        {"null member", R"({"att_type": null})", FetchStatus::Faulted, LastFetchStatus::Failure, "1", ConfigValue::Source::Default},
        {"deep nesting", R"({"att_type": 2, "x": )" + deep + "}", FetchStatus::Faulted, LastFetchStatus::Failure, "1",
         ConfigValue::Source::Default},
        {"over 64 KiB", R"({"att_type": 2, "pad": ")" + std::string(70 * 1024, 'p') + "\"}", FetchStatus::Faulted,
         LastFetchStatus::Failure, "1", ConfigValue::Source::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the file of the case before has to go, or a case without
        // a file would read it.
        std::filesystem::remove(data / "remote_config.json");
        if (c.file) data.Write("remote_config.json", *c.file);
        // A new service per case: one that had activated the "scalars" file would keep its 2
        // through the failures after it.
        auto config = Engine::MakeDesktopRemoteConfig();
        EXPECT_EQ(Run(*config), c.status);
        EXPECT_EQ(config->Info().lastFetchStatus, c.last);
        const ConfigValue attType = config->GetValue("att_type");
        EXPECT_EQ(attType.text, c.attType);
        EXPECT_EQ(attType.source, c.source);
    }
}

TEST_F(DesktopRemoteConfigTest, ValuesReadAsTheirTypeAndKeysJoinDefaultsAndServer) {
    data.Write("remote_config.json", R"({"att_type": 2, "flag": true, "ratio": 0.5, "big": 1e30})");
    auto config = Engine::MakeDesktopRemoteConfig();
    Run(*config);
    EXPECT_EQ(config->GetValue("flag").AsBool(), true);
    EXPECT_EQ(config->GetValue("ratio").AsDouble(), 0.5);
    // 1e30 is a valid number but far above the largest 64-bit integer, about 9.2e18, so there is
    // no integer reading and no clamped one.
    EXPECT_EQ(config->GetValue("big").AsInt64(), std::nullopt);
    EXPECT_EQ(config->GetValue("name").text, "def");
    EXPECT_EQ(config->GetValue("missing").source, ConfigValue::Source::Static);
    // The keys of both sources, sorted and each listed once: name comes from the defaults alone,
    // att_type is in both.
    EXPECT_EQ(config->Keys(), (std::vector<std::string>{"att_type", "big", "flag", "name", "ratio"}));

    // A later broken file leaves the values of the last good fetch.
    data.Write("remote_config.json", "{");
    // The same service is used again here, not through Run, so that values are already active when
    // the fetch fails. att_type must stay at 2 and not drop back to the default 1.
    std::optional<FetchStatus> status;
    config->Fetch(0, [&](FetchStatus s) { status = s; });
    h.Step();
    config->Activate({});
    h.Step();
    EXPECT_EQ(status, FetchStatus::Faulted);
    EXPECT_EQ(config->GetValue("att_type").text, "2");
}

// An empty optional stands for text that does not parse as that type, which keeps a real 0 or
// false apart from a failure.
TEST(ConfigValueReading, EachReadingSaysWhetherTheTextParsed) {
    struct Case {
        const char* text;
        std::optional<bool> asBool;
        std::optional<std::int64_t> asInt;
        std::optional<double> asDouble;
    };
    // The edges: 9223372036854775808 is 2^63, one above the integer range, so only the double
    // reading is left. 2.5 is not cut to 2, a leading space is refused, and 1e400 is too large for
    // a double.
    const Case cases[] = {
        {"true", true, std::nullopt, std::nullopt},
        {"FALSE", false, std::nullopt, std::nullopt},
        {"42", std::nullopt, 42, 42.0},
        {"+7", std::nullopt, 7, 7.0},
        {"-9223372036854775808", std::nullopt, INT64_MIN, -9223372036854775808.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {" 3", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"1", std::nullopt, 1, 1.0},   // not a boolean
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue value{c.text, ConfigValue::Source::Remote};
        EXPECT_EQ(value.AsBool(), c.asBool);
        EXPECT_EQ(value.AsInt64(), c.asInt);
        EXPECT_EQ(value.AsDouble(), c.asDouble);
    }
}

}  // namespace
}  // namespace PlatformTest
