/*
 * Drives the stage-result reporter against the loopback server and the memory store, and reads its
 * effects in three places: the bodies the server received, the counters kept in the preferences
 * and the tracker lines in the captured log. Sending a report and counting a result are tried
 * separately, because counting leaves the server untouched.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/StageProgressManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "engine/core/application.h"
#include "tests/servers/server_fixture.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::StageProgressManager;
using Client::Framework::Servers::UserIdManager;
using namespace ServersTest;

namespace {

class StageProgress : public ServerTest {
protected:
    // The base constructor has already switched to the memory store, so this write lands there.
    // The version shows up again in the first-clear tracker line.
    StageProgress() { PlayerPrefsEx::SetString("FirstInstallVersion", "0.0.9", true); }
    static StageProgressManager& Manager() { return *StageProgressManager::Instance(); }
};

TEST_F(StageProgress, ReportsNameTheUserOrNoneAndTheVersionFromTheSecond) {
    Manager().Initialize("com.tolvane.word");
    Manager()._Send(3, true);
    ASSERT_TRUE(StepUntil([&] { return server.Posts().size() == 1; }));
    EXPECT_EQ(server.Posts()[0].path, "brackmere/stageprogress.php");
    EXPECT_EQ(server.Posts()[0].body, "bundleid=com.tolvane.word&userid=none&device=android&stage=3&result=1");

    PlayerPrefsEx::SetString("UserId", "kg-user-1", true);
    // The id is already saved, so this makes no request of its own and the second post is the
    // report.
    UserIdManager::Instance()->Initialize("com.tolvane.word", [] {});
    // With 3 stored, the next report goes to the version path and carries version=4.
    PlayerPrefsEx::SetInt("NewStageProgress", 3, true);
    Manager()._Send(12, false);
    ASSERT_TRUE(StepUntil([&] { return server.Posts().size() == 2; }));
    EXPECT_EQ(server.Posts()[1].path, "brackmere/stageprogress_version.php");
    EXPECT_EQ(server.Posts()[1].body, "bundleid=com.tolvane.word&userid=kg-user-1&device=android&stage=12&result=0&version=4");
}

TEST_F(StageProgress, ADebugBuildCountsNothing) {
    Engine::Application::SetDebugBuildOverride(true);
    Manager().Initialize("com.tolvane.word");
    Manager().AddResult(7, true, 30);
    Manager().AddResult(7, false, 30);
    EXPECT_EQ(Manager().GetSuccessCount(7), 0);
    EXPECT_EQ(Manager().GetFailedCount(7), 0);
    EXPECT_FALSE(log.Contains("Tracker:"));
}

TEST_F(StageProgress, ClearsAndFailuresAreCountedAndTheFirstClearIsReportedOnce) {
    Engine::Application::SetDebugBuildOverride(false);
    Manager().AddResult(7, true, 30);   // before Initialize: nothing
    EXPECT_EQ(Manager().GetSuccessCount(7), 0);

    // Nine stages are loaded, so stage 7 is inside the dictionary and stage 30 below is outside
    // it.
    PlayerPrefsEx::SetInt("ForwordStage", 9, true);   // stage 7 is loaded at Initialize, with 0 clears
    Manager().Initialize("com.tolvane.word");
    EXPECT_EQ(Manager().successDict().size(), 9u);
    Manager().AddResult(7, true, 30);
    Manager().AddResult(7, true, 25);
    Manager().AddResult(7, false, 40);
    EXPECT_EQ(PlayerPrefsEx::GetInt("StageProgressSuccess7", 0), 2);
    EXPECT_EQ(PlayerPrefsEx::GetInt("StageProgressFailed7", 0), 1);
    EXPECT_EQ(Manager().successDict().at(7), 2);
    EXPECT_EQ(log.Count("Tracker: Progress0.0.9 / FirstSuccess / stage007 / 30"), 1);
    EXPECT_EQ(log.Count("/ FirstSuccess /"), 1);
    EXPECT_EQ(log.Count("Tracker: Progress0.1.0 / Success / stage7 / 7"), 2);
    EXPECT_EQ(log.Count("Tracker: Progress0.1.0 / Failed / stage7 / 7"), 1);

    // The stored 5 becomes 6, not 1, and no first clear is logged: the saved count is consulted
    // even for a stage that was not loaded.
    PlayerPrefsEx::SetInt("StageProgressSuccess30", 5, true);   // a stage beyond those loaded
    Manager().AddResult(30, true, 10);
    EXPECT_EQ(Manager().GetSuccessCount(30), 6);
    EXPECT_EQ(log.Count("/ FirstSuccess /"), 1);
    Settle();
    EXPECT_TRUE(server.Posts().empty());   // counting reports nothing to the server
}

}  // namespace
