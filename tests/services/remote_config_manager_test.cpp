// Typed remote-configuration values: defaults from the table, the fetch
// outcomes, server values and their limits, and the desktop form's file.
#include <limits>
#include <memory>

#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Analytics/RemoteConfigMaster.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

using Client::Framework::Analitics::FirebaseRemoteConfigManager;
using Client::Game::Model::Master::RemoteConfigMaster;
using Engine::FetchFailureReason;
using Engine::FetchStatus;
using Engine::LastFetchStatus;

// The shipped three keys plus one of each other type.
constexpr const char* kTable = R"([
{"id":1,"key":"button_vibration","value":"0","value_type":"Int"},
{"id":2,"key":"att_type","value":"1","value_type":"Int"},
{"id":3,"key":"att_wakeup_count","value":"3","value_type":"int"},
{"id":4,"key":"title","value":"hello","value_type":"String"},
{"id":5,"key":"enabled","value":"TRUE","value_type":"Bool"},
{"id":6,"key":"speed","value":"1.5","value_type":"Float"}
])";

// Start only begins the start-up; the fake service then holds each continuation until the test
// releases it. That lets a test look at the manager between two steps. The table is a member, so
// its records outlive Start and are still there when the continuations run.
class RemoteConfigManagerTest : public ServicesFixture {
protected:
    // Returns while the manager is still uninitialized, so a getter called straight after it gives
    // the neutral value, for example "" for title and not "hello".
    FirebaseRemoteConfigManager* Start(const std::string& json = kTable) {
        table = std::make_unique<RemoteConfigMaster>(nlohmann::json::parse(json));
        FirebaseRemoteConfigManager* manager = FirebaseRemoteConfigManager::Instance();
        manager->Initialize(table->allList(), [this] { ++completed; });
        return manager;
    }
    // Releases every held continuation, a frame each, until none is left.
    void RunService() {
        // One round is not enough: releasing one continuation can lead to the next service call,
        // which is held in turn (defaults, fetch, activation). The limit of ten rounds ends the
        // loop even if something is held again each time.
        for (int i = 0; i < 10 && config->Held() > 0; ++i) {
            config->ReleaseAll();
            h.Step();
        }
    }
    std::unique_ptr<RemoteConfigMaster> table;
    // Counts runs of the completion callback. The tests expect exactly 1 after a start-up,
    // whatever the fetch gave.
    int completed = 0;
};

// Three groups of outcome. A successful fetch gives the server's 2. A cancelled, faulted or not
// completed task still initializes the manager, with the table's default 1. A completed task whose
// last fetch failed or is pending leaves it uninitialized, so even a key with a default reads 0.
TEST_F(RemoteConfigManagerTest, FetchOutcomes) {
    struct Case {
        const char* name;
        FetchStatus status;
        LastFetchStatus last;
        FetchFailureReason reason;
        int attType;              // GetInt("att_type") afterwards
        bool initailized;
        const char* logLine;
    };
    // The reason matters only in the two Failure rows; the other rows carry Error as a filler. The
    // first three unsuccessful rows keep LastFetchStatus::Success to show that the task's own
    // status is what counts there.
    const Case cases[] = {
        {"success", FetchStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Error, 2, true, "ActivateFetched end"},
        {"cancelled", FetchStatus::Cancelled, LastFetchStatus::Success, FetchFailureReason::Error, 1, true, "Fetch canceled."},
        {"faulted", FetchStatus::Faulted, LastFetchStatus::Success, FetchFailureReason::Error, 1, true, "Fetch encountered an error."},
        {"not completed", FetchStatus::NotCompleted, LastFetchStatus::Success, FetchFailureReason::Error, 1, true, "Fetch completed Failed!"},
        {"throttled", FetchStatus::Completed, LastFetchStatus::Failure, FetchFailureReason::Throttled, 0, false, "Fetch throttled until 2024/01/01"},
        {"error", FetchStatus::Completed, LastFetchStatus::Failure, FetchFailureReason::Error, 0, false, "Fetch failed for unknown reason"},
        {"pending", FetchStatus::Completed, LastFetchStatus::Pending, FetchFailureReason::Error, 0, false, "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an uninitialized manager, an empty log and a zero counter. Otherwise a
        // line or a value from the case before could satisfy the checks of this one.
        Engine::World::Reset();
        completed = 0;
        log.Clear();
        config = FakeRemoteConfig::Install();
        config->fetchStatus = c.status;
        config->info = {c.last, c.reason, 1704070800};   // 2024-01-01 01:00 UTC
        config->serverValues = {{"att_type", "2"}};
        FirebaseRemoteConfigManager* manager = Start();
        RunService();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(manager->initailized, c.initailized);
        EXPECT_EQ(manager->GetInt("att_type"), c.attType);
        // The server sends nothing for this key, so an initialized manager shows the table's 3
        // even in the success case.
        EXPECT_EQ(manager->GetInt("att_wakeup_count"), c.initailized ? 3 : 0);
        EXPECT_TRUE(log.Contains(c.logLine));
        // The defaults must reach the service before the fetch is asked for, and this order holds
        // for failed outcomes too.
        EXPECT_EQ(config->calls.front(), "SetDefaults");
        EXPECT_EQ(config->calls[1], "Fetch 0");   // always from the server
    }
}

// Releases the three continuations one at a time to show the gap between the second and the third,
// where the callback has already run but no value can be read.
TEST_F(RemoteConfigManagerTest, OnSuccessTheCallbackComesBeforeActivationAndTheServerValueKeepsItsType) {
    config->serverValues = {{"att_type", "2"}, {"unknown_key", "9"}};
    FirebaseRemoteConfigManager* manager = Start();
    config->ReleaseNext();   // defaults set
    h.Step();
    config->ReleaseNext();   // fetch completed: activation asked for
    h.Step();
    EXPECT_EQ(completed, 1);
    // Code that runs in the completion callback must not expect remote values yet: initailized
    // turns true only with the activation.
    EXPECT_FALSE(manager->initailized);
    EXPECT_EQ(manager->GetInt("att_type"), 0);   // neutral until activated
    config->ReleaseNext();
    h.Step();
    EXPECT_TRUE(manager->initailized);
    EXPECT_EQ(manager->GetInt("att_type"), 2);
    // The server replaces only the value. Type and id still come from the table's record, here id
    // 2.
    EXPECT_EQ(manager->modelDict.at("att_type").value_type, "Int");
    EXPECT_EQ(manager->modelDict.at("att_type").id, 2);
    EXPECT_EQ(manager->modelDict.count("unknown_key"), 0u);   // no default, not taken
    EXPECT_TRUE(log.Contains("key:att_type / type:Int / server value:2"));
}

TEST_F(RemoteConfigManagerTest, GettersAnswerOnlyTheirOwnTypeAndNeutralOtherwise) {
    FirebaseRemoteConfigManager* manager = Start();
    EXPECT_EQ(manager->GetInt("button_vibration"), 0);   // before init
    EXPECT_EQ(manager->GetString("title"), "");
    // Set before any continuation is released. A cancelled fetch brings no server values, so all
    // the reads below come from the table.
    config->fetchStatus = FetchStatus::Cancelled;
    RunService();
    ASSERT_TRUE(manager->initailized);
    EXPECT_EQ(manager->GetInt("att_wakeup_count"), 3);   // type read in any case
    EXPECT_EQ(manager->GetString("title"), "hello");
    // The table writes this default as TRUE, so a Bool is also read in capitals.
    EXPECT_TRUE(manager->GetBool("enabled"));
    EXPECT_FLOAT_EQ(manager->GetFloat("speed"), 1.5f);
    // The stored text "1" could be read as a string, a bool or a float. The neutral answers show
    // that the record's type decides, not whether the text would convert.
    EXPECT_EQ(manager->GetString("att_type"), "");       // an Int key
    EXPECT_FALSE(manager->GetBool("att_type"));
    EXPECT_EQ(manager->GetFloat("att_type"), 0.0f);
    EXPECT_EQ(manager->GetInt("title"), 0);
    EXPECT_EQ(manager->GetInt("no_such_key"), 0);
    // The service got typed defaults.
    EXPECT_EQ(config->defaults.at("att_type"), Engine::ConfigDefault{std::int64_t{1}});
    // The service takes an Int as a 64-bit integer and a Float as a double, hence the int64_t
    // above and the plain 1.5 below.
    EXPECT_EQ(config->defaults.at("enabled"), Engine::ConfigDefault{true});
    EXPECT_EQ(config->defaults.at("speed"), Engine::ConfigDefault{1.5});
}

// Two records share att_type and the later one, 4, wins. The wide value 4294967296 is 2 to the
// power 32: it fits 64 bits but not an Int, and cutting it to 32 bits would give a plausible 0.
TEST_F(RemoteConfigManagerTest, ALaterRecordWinsAndUnreadableDefaultsAreLoggedAndLeftOut) {
    FirebaseRemoteConfigManager* manager = Start(R"([
        {"id":1,"key":"att_type","value":"1","value_type":"Int"},
        {"id":2,"key":"att_type","value":"4","value_type":"Int"},
        {"id":3,"key":"bad_int","value":"x","value_type":"Int"},
        {"id":4,"key":"wide_int","value":"4294967296","value_type":"Int"},
        {"id":5,"key":"bad_type","value":"1","value_type":"Number"},
        {"id":6,"key":"bad_bool","value":"yes","value_type":"Bool"},
        {"id":7,"key":"att_wakeup_count","value":"3","value_type":"Int"}
    ])");
    // With a faulted fetch, the values read below can only be the table's defaults.
    config->fetchStatus = FetchStatus::Faulted;
    RunService();
    EXPECT_EQ(completed, 1);   // start-up went on
    EXPECT_EQ(manager->GetInt("att_type"), 4);
    EXPECT_EQ(manager->GetInt("att_wakeup_count"), 3);
    // A record that cannot be read must be missing on both sides, in the manager's dictionary and
    // in the defaults given to the service, and the log must name its key.
    for (const char* left : {"bad_int", "wide_int", "bad_type", "bad_bool"}) {
        EXPECT_EQ(manager->modelDict.count(left), 0u) << left;
        EXPECT_EQ(config->defaults.count(left), 0u) << left;
        EXPECT_TRUE(log.Contains(std::string("key:") + left)) << left;
    }
    EXPECT_TRUE(log.Contains("id:3 key:bad_int"));
}

// Four of the six server values are refused: 4294967296 is too wide for an Int, "yes" is no Bool,
// 1e300 is a double beyond the float range and "abc" is no number. The 7 and the title are taken,
// so one bad value does not spoil the rest.
TEST_F(RemoteConfigManagerTest, ServerValuesBeyondTheirTypeKeepTheDefault) {
    config->serverValues = {{"att_type", "4294967296"}, {"att_wakeup_count", "7"}, {"enabled", "yes"},
                            {"speed", "1e300"}, {"button_vibration", "abc"}, {"title", "server"}};
    FirebaseRemoteConfigManager* manager = Start();
    RunService();
    ASSERT_TRUE(manager->initailized);
    EXPECT_EQ(manager->GetInt("att_type"), 1);
    EXPECT_EQ(manager->GetInt("att_wakeup_count"), 7);
    EXPECT_TRUE(manager->GetBool("enabled"));
    EXPECT_FLOAT_EQ(manager->GetFloat("speed"), 1.5f);
    // Here 0 is both the default and the neutral answer, so this check alone cannot show that the
    // default was kept. The count of log lines below covers it.
    EXPECT_EQ(manager->GetInt("button_vibration"), 0);
    EXPECT_EQ(manager->GetString("title"), "server");
    EXPECT_EQ(log.Count("the default is kept"), 4);
}

TEST_F(RemoteConfigManagerTest, TheDesktopFormTakesTheFileOrKeepsTheDefaultsWhenItIsBroken) {
    struct Case {
        const char* file;
        int attType;
    };
    for (const Case& c : {Case{R"({"att_type":2})", 2}, Case{R"({"att_type":)", 1}}) {
        SCOPED_TRACE(c.file);
        Engine::World::Reset();
        // Takes the place of the fake that SetUp installed. The file goes into the data folder
        // that SetUp made the persistent data path, and it is written before Start.
        Engine::RemoteConfig::Use(Engine::MakeDesktopRemoteConfig());
        data.Write("remote_config.json", c.file);
        FirebaseRemoteConfigManager* manager = Start();
        // Nothing is held back in this form, so passing frames are enough and RunService is not
        // needed.
        h.Step(4);
        EXPECT_TRUE(manager->initailized);
        EXPECT_EQ(manager->GetInt("att_type"), c.attType);
        EXPECT_EQ(manager->GetInt("att_wakeup_count"), 3);
    }
}

// For 1.2.0 against 1.10.0 the first parts are equal and 2 is less than 10, so an update is
// needed; compared as text, "10" would come before "2".
TEST(NeedUpdate, PartsCompareAsNumbersAndTheFirstDifferenceDecides) {
    struct Case {
        const char* current;
        const char* minimum;
        bool need;
    };
    // A missing part counts as 0: 2.0 is below 2.0.1, while 1.0.0 equals 1.0. A version that
    // cannot be read in full never asks for an update, so 1.x against 2.0 gives false although 1
    // is less than 2.
    const Case cases[] = {
        {"1.2.0", "1.10.0", true}, {"1.10", "1.9", false}, {"2.0", "2.0.1", true}, {"1.0.0", "1.0", false},
        {"1.3", "1.2.9", false},   {"1.2", "1.2", false},  {"0.9", "1", true},     {"1.x", "2.0", false},
        {"", "1.0", false},        {"1..2", "1.3", false}, {"-1", "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirebaseRemoteConfigManager::_NeedUpdate(c.current, c.minimum), c.need) << c.current << " vs " << c.minimum;
}

}  // namespace
}  // namespace ServicesTest
