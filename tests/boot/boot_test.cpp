// The start-up sequence against a master server on loopback, with the test
// forms of analytics and remote configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Analytics/RemoteConfigMaster.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Scenes/Boot.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/fake_remote_config.h"
#include "engine/testing/harness.h"
#include "tests/masters/master_server.h"
#include "tests/net/loopback_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace BootTest {
namespace {

using Client::Framework::Analitics::FirebaseRemoteConfigManager;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Dao::Heap;
using Client::Framework::Dao::MasterManager;
using Client::Framework::Dao::MasterRegistry;
using Client::Framework::Localizations::LocalizeManager;
using Client::Framework::Scenes::Boot;
using Client::Game::Model::Master::RemoteConfigMaster;
using Engine::Testing::FakeAnalytics;
using Engine::Testing::FakeRemoteConfig;

// Runs Boot's start-up against a loopback master server and checks what it downloads, what it
// stores and when its callbacks run. The server offers a root list naming two tables, and a launch
// uses that list to decide which tables to fetch. NewProcess stands for a restart of the app:
// preferences and files survive it, so a second launch sees what the first one left. The tests
// compare the server's log of requests, the stored force-update value and the calls made on the
// fakes.
constexpr const char* kRoot = R"([
{"id":1,"masterName":"RemoteConfigMaster","version":1},
{"id":2,"masterName":"LocalizationMaster","version":1}
])";
// att_type is 1 here, 2 in the fake remote configuration and 0 when read too early, so a test can
// tell from the number which stage it sees.
constexpr const char* kDefaults = R"([{"id":1,"key":"att_type","value":"1","value_type":"Int"},
{"id":2,"key":"button_vibration","value":"0","value_type":"Int"}])";
constexpr const char* kTexts = R"([{"id":1,"key":"UI_DIALOG_OK","jp":"OK","en":"OK","kr":"확인","cn":"确定","tw":"確定"}])";

class BootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        server.Set("RootMaster", kRoot);
        server.Set("RemoteConfigMaster", kDefaults);
        server.Set("LocalizationMaster", kTexts);
        NewProcess();
    }
    void TearDown() override {
        Boot::ResetInstanceForTests();
        Heap::Instance()->AllClear();
        Engine::Application::SetPersistentDataPath({});
    }

    // A new process: a fresh world, Boot and tables, the master server as
    // the loader, the test forms installed; the save store and files stay.
    void NewProcess() {
        Engine::World::Reset();
        Boot::ResetInstanceForTests();
        Heap::Instance()->AllClear();
        MasterRegistry::RegisterFrameworkMasters();
        // Replaces both fakes, so analytics and config must be read again through the members
        // after a restart; pointers copied earlier belong to the previous launch.
        analytics = FakeAnalytics::Install();
        config = FakeRemoteConfig::Install();
        config->holdContinuations = false;
        MasterManager::Instance()->serverMode = MasterManager::LoaderType::Server;
        server.ClearAsked();
    }
    // Starts the sequence and steps until its callback ran.
    bool Launch() {
        bool ran = false;
        Boot::Instance()->Initialize("com.example.word", [&ran] { ran = true; });
        return StepUntil([&ran] { return ran; });
    }
    // Steps frames, giving the loopback server time to answer, until done.
    bool StepUntil(const std::function<bool()>& done) { return NetTest::StepUntil(h, done, 1000); }
    // The default of -1 stands for a key never written, which lets the tests tell a launch whose
    // sync failed from one that stored 1.
    static int ForceUpdated() { return PlayerPrefsEx::GetInt(std::string(Boot::MaterForceUpdatedKey), -1); }

    Testing::TempDir data;
    MastersTest::MasterServer server;
    // Needs the server's address, so it must stay declared after server: members are built in
    // declaration order and destroyed in reverse.
    Testing::ScopedEnv url{"KANAGRID_MASTERSERVERURL", server.BaseUrl()};
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAnalytics* analytics = nullptr;
    FakeRemoteConfig* config = nullptr;
};

TEST_F(BootFixture, TheFirstLaunchBringsEveryMasterUpToDateAndTheNextOnlyWhatIsOlder) {
    // Copies already there at their listed versions: only a forced sync asks for them.
    data.Write("Master/RemoteConfigMaster.json", kDefaults);
    data.Write("Master/LocalizationMaster.json", kTexts);
    PlayerPrefsEx::SetInt("RemoteConfigMasterVersion", 1, true);
    PlayerPrefsEx::SetInt("LocalizationMasterVersion", 1, true);

    ASSERT_TRUE(Launch());
    EXPECT_THAT(server.Asked(), ::testing::UnorderedElementsAre("root:RootMaster", "RemoteConfigMaster", "LocalizationMaster"));
    EXPECT_EQ(ForceUpdated(), 1);
    EXPECT_TRUE(Boot::Instance()->isInitialized);
    EXPECT_NE(MasterManager::Get<RemoteConfigMaster>(), nullptr);
    EXPECT_TRUE(LocalizeManager::Instance()->IsReady());

    NewProcess();
    ASSERT_TRUE(Launch());
    // The stored versions equal the listed 1 and the force value is now 1, so the root list is the
    // one thing asked for.
    EXPECT_EQ(server.Asked(), (std::vector<std::string>{"root:RootMaster"}));
    EXPECT_EQ(ForceUpdated(), 1);
}

TEST_F(BootFixture, LoggingIsOnExactlyInDebugBuilds) {
    for (bool debug : {false, true}) {
        NewProcess();
        Engine::Application::SetDebugBuildOverride(debug);
        // Starts from the opposite state, so the check passes only if Initialize itself switched
        // logging; no frame is stepped in between.
        Engine::Log::SetEnabled(!debug);
        Boot::Instance()->Initialize("b", {});
        EXPECT_EQ(Engine::Log::Enabled(), debug);
    }
}

TEST_F(BootFixture, AMasterThatCannotBeStoredLeavesTheNextLaunchForced) {
    server.Set("LocalizationMaster", "<html>error</html>", 500);
    ASSERT_TRUE(Launch());   // the sequence goes on
    // The failed table keeps the value unwritten even though the other one arrived, so the next
    // launch asks for both again.
    EXPECT_EQ(ForceUpdated(), -1);
    EXPECT_NE(MasterManager::Get<RemoteConfigMaster>(), nullptr);

    server.Set("LocalizationMaster", kTexts);
    NewProcess();
    data.Write("Master/RemoteConfigMaster.json", kDefaults);   // current, asked for again all the same
    ASSERT_TRUE(Launch());
    EXPECT_THAT(server.Asked(), ::testing::UnorderedElementsAre("root:RootMaster", "RemoteConfigMaster", "LocalizationMaster"));
    EXPECT_EQ(ForceUpdated(), 1);
}

TEST_F(BootFixture, WithoutARootMasterTheCallbackStillRunsWithNoTablesAndNoRemoteConfiguration) {
    server.Set("RootMaster", "", 404);
    ASSERT_TRUE(Launch());
    EXPECT_EQ(MasterManager::Get<RemoteConfigMaster>(), nullptr);
    EXPECT_FALSE(LocalizeManager::Instance()->IsReady());
    // Analytics is answered as available, so what keeps remote configuration from starting is the
    // lack of tables and not a check still waiting.
    analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
    h.Step(5);
    EXPECT_TRUE(config->calls.empty());   // never started
    EXPECT_FALSE(FirebaseRemoteConfigManager::HasInstance());
    EXPECT_EQ(ForceUpdated(), -1);
}

TEST_F(BootFixture, TheCallbackRunsBeforeRemoteConfigurationWhichStartsOnceAnalyticsAnswersEvenUnavailable) {
    for (auto answer : {Engine::AnalyticsReadiness::Available, Engine::AnalyticsReadiness::UnavailableOther}) {
        SCOPED_TRACE(Engine::ToString(answer));
        NewProcess();
        config->serverValues = {{"att_type", "2"}};
        // Empty until the callback runs; a plain int could not tell a 0 read inside the callback
        // from no call at all.
        std::optional<int> attTypeInCallback;
        Boot::Instance()->Initialize("b", [&] { attTypeInCallback = FirebaseRemoteConfigManager::Instance()->GetInt("att_type"); });
        ASSERT_TRUE(StepUntil([&] { return attTypeInCallback.has_value(); }));
        // Neither the table's 1 nor the served 2 is in place yet.
        EXPECT_EQ(attTypeInCallback, 0);
        EXPECT_TRUE(config->calls.empty());
        ASSERT_TRUE(analytics->CheckPending());
        analytics->AnswerReadiness(answer, true);
        h.Step(5);
        EXPECT_EQ(FirebaseRemoteConfigManager::Instance()->GetInt("att_type"), 2);
        EXPECT_TRUE(log.Contains("RemoteConfigMaster Completed"));
        // Without this the first round's message would satisfy the check in the second.
        log.Clear();
    }
}

TEST_F(BootFixture, LaterCallsRunAtOnceACallDuringTheMasterStageRunsOnceAfterTheFirstAndResumeAtOnce) {
    std::vector<std::string> ran;
    Boot* boot = Boot::Instance();
    boot->Initialize("b", [&] { ran.push_back("first"); });
    boot->Resume([&] { ran.push_back("resume"); });   // at once, even before the sequence ends
    boot->Initialize("b", [&] { ran.push_back("second"); });
    // No frame has been stepped yet, so both Initialize callbacks are still waiting for the
    // masters.
    EXPECT_EQ(ran, std::vector<std::string>{"resume"});
    StepUntil([&] { return ran.size() >= 3; });
    EXPECT_EQ(ran, (std::vector<std::string>{"resume", "first", "second"}));
    // The root list and two tables make 3; a second sequence would have asked for the root list
    // again.
    EXPECT_EQ(server.Asked().size(), 3u);   // one sequence

    boot->Initialize("b", [&] { ran.push_back("later"); });
    // Checked before any further step: once the sequence is over, Initialize runs the callback
    // within the call.
    EXPECT_EQ(ran.back(), "later");
    h.Step(30);
    // The extra frames would show a callback run late or twice: resume, first, second and later
    // make 4.
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(server.Asked().size(), 3u);
    EXPECT_EQ(analytics->ChecksStarted(), 1);
}

}  // namespace
}  // namespace BootTest
