/*
 * Runs whole launches against a master server inside the test process and checks what was asked
 * for, what was stored and which versions were saved. Relaunch empties the list of asked names,
 * makes a new process in Server mode and runs the root load and the sync; replies, files and saved
 * versions carry over from launch to launch. The tests lead from a forced first launch through
 * version checks to failed, malformed and refused replies. The last one compares Server mode with
 * Auto mode, which may turn to the packaged masters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Client/Framework/Dao/ResoucesDaoLoader.h"
#include "tests/masters/master_fixture.h"
#include "tests/masters/master_server.h"

using namespace MastersTest;
using LoaderType = MasterManager::LoaderType;
using ::testing::ElementsAre;

namespace {

constexpr const char* kFruits = R"([{"id": 1, "name": "apple", "price": 120}])";
constexpr const char* kColors = R"([{"id": 5, "name": "red"}])";

class ServerMasters : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        ::setenv("KANAGRID_MASTERSERVERURL", server.BaseUrl().c_str(), 1);
        // The address and the replies have to be in place before a test makes its manager; a name
        // without a reply would get a 404.
        server.Set("RootMaster", Root(1, 1));
        server.Set("FruitMaster", kFruits);
        server.Set("ColorMaster", kColors);
    }
    // The variable belongs to the whole process, so leaving it set would hand later tests the
    // address of a server that has stopped.
    void TearDown() override {
        ::unsetenv("KANAGRID_MASTERSERVERURL");
        MasterTest::TearDown();
    }

    // A launch of a new process in Server mode; the asked names start afresh.
    Launch Relaunch(bool forceUpdate) {
        // Cleared before the launch, so Asked afterwards lists the requests of this launch alone.
        server.ClearAsked();
        return RunLaunch(NewProcess(LoaderType::Server), forceUpdate);
    }
    // A missing file reads as "(none)", which no expected text equals, so it cannot pass for an
    // empty copy.
    static std::string Copy(const std::filesystem::path& file) { return Engine::ReadFile(file).value_or("(none)"); }

    // Built with the fixture, so its port is already known when SetUp puts the address in the
    // environment.
    MasterServer server;
};

TEST_F(ServerMasters, AForcedFirstLaunchStoresEveryMasterAsReceived) {
    ASSERT_TRUE(Engine::WriteFileAtomic(Local("FruitMaster.json"), "[]"));   // an older copy is replaced too
    const Launch launch = Relaunch(true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, true);
    // The root comes first and the masters follow in the order of its records.
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "FruitMaster", "ColorMaster"));
    // Server copies are the received bytes under a .json name, without the wrapping that packaged
    // copies get.
    EXPECT_EQ(Copy(Local("RootMaster.json")), Root(1, 1));
    EXPECT_EQ(Copy(Local("FruitMaster.json")), kFruits);
    EXPECT_EQ(Copy(Local("ColorMaster.json")), kColors);
    EXPECT_EQ(SavedVersion("FruitMaster"), 1);
    EXPECT_EQ(SavedVersion("ColorMaster"), 1);
    EXPECT_TRUE(log.Contains("Load Master url => " + server.BaseUrl() + "get_master.php?master=FruitMaster"));

    MasterManager* manager = MasterManager::Instance();
    manager->LoadAll(nullptr);
    ASSERT_NE(MasterManager::Get<FruitMaster>(), nullptr);
    EXPECT_EQ(MasterManager::Get<FruitMaster>()->GetRecord("1")->price, 120);
}

TEST_F(ServerMasters, LaterLaunchesFetchOnlyRaisedVersions) {
    ASSERT_EQ(Relaunch(true).allStored, true);

    // Equal versions: nothing fetched, and the sync ends in the frame it started.
    Launch launch = Relaunch(false);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_EQ(launch.syncFrames, 0);
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster"));
    // The capture covers the whole test, so a count of two also shows that the forced launch
    // skipped nothing.
    EXPECT_EQ(log.Count("Skip Save Master:"), 2);

    // A new text without a new version stays unfetched.
    server.Set("FruitMaster", R"([{"id": 1, "name": "apricot"}])");
    // The root still lists version 1 and 1 is saved, so the changed text goes unnoticed.
    Relaunch(false);
    EXPECT_EQ(Copy(Local("FruitMaster.json")), kFruits);

    // Raising one version refreshes that master alone.
    server.Set("RootMaster", Root(2, 1));
    // The listed 2 is now above the saved 1 for FruitMaster, and this fetch brings in the text
    // that was set earlier.
    launch = Relaunch(false);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "FruitMaster"));
    EXPECT_EQ(Copy(Local("FruitMaster.json")), R"([{"id": 1, "name": "apricot"}])");
    EXPECT_EQ(SavedVersion("FruitMaster"), 2);
    EXPECT_EQ(SavedVersion("ColorMaster"), 1);
}

TEST_F(ServerMasters, AFailingStoreStillEndsTheSyncWithoutSavingItsVersion) {
    server.Set("ColorMaster", "", 503);
    Launch launch = Relaunch(true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, false);
    EXPECT_TRUE(log.Contains("Load Master from Server:ColorMaster / result:False"));
    EXPECT_EQ(SavedVersion("FruitMaster"), 1);
    // The version is saved only with a successful store. Staying at 0, below the listed 1, is what
    // makes the next launch ask again.
    EXPECT_EQ(SavedVersion("ColorMaster"), 0);
    EXPECT_FALSE(std::filesystem::exists(Local("ColorMaster.json")));

    // The next launch tries the missing master again, and only that one.
    server.Set("ColorMaster", kColors);
    launch = Relaunch(false);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "ColorMaster"));
    EXPECT_EQ(SavedVersion("ColorMaster"), 1);
}

TEST_F(ServerMasters, RepliesThatAreNotRecordListsAreRefusedAndTheOldCopyKept) {
    ASSERT_EQ(Relaunch(true).allStored, true);
    // ColorMaster is listed at 2 but saved at 1, so every round below asks for it alone. As each
    // reply is refused, the saved version stays at 1 and the next round starts from the same
    // state.
    server.Set("RootMaster", Root(1, 2));
    const struct {
        const char* why;
        std::string body;
        int status;
    } cases[] = {
        {"an HTML error page", "<html><body>500 Internal Server Error</body></html>", 200},
        {"a truncated array", R"([{"id": 5, "name": "bl)", 200},
        {"an array of numbers", "[1, 2]", 200},
        {"an object", R"({"id": 5})", 200},
        {"an empty body", "", 200},
        {"an error status", kColors, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        server.Set("ColorMaster", c.body, c.status);
        const Launch launch = Relaunch(false);
        EXPECT_EQ(launch.allStored, false);
        EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "ColorMaster"));
        EXPECT_EQ(Copy(Local("ColorMaster.json")), kColors);
        // The last case sends the very text already stored, so the copy cannot show the refusal
        // there; the false report and the unchanged version do.
        EXPECT_EQ(SavedVersion("ColorMaster"), 1);
    }
    EXPECT_TRUE(log.Contains("Load Master refused, not a JSON array of objects"));
    EXPECT_FALSE(log.Contains("500 Internal Server Error"));   // bodies are not logged
}

TEST_F(ServerMasters, RootRecordsThatNameNoTableAreRefused) {
    // Four of the five records are refused: a path, an unknown class, a name with a space and a
    // record without a name.
    server.Set("RootMaster", R"([{"id": 1, "masterName": "../x", "version": 1},
                                 {"id": 2, "masterName": "FruitMaster", "version": 1},
                                 {"id": 3, "masterName": "NoSuchMaster", "version": 1},
                                 {"id": 4, "masterName": "Fruit Master", "version": 1},
                                 {"id": 5, "version": 1}])");
    // The server would answer this name, so its absence from the asked names comes from the
    // refusal and not from a 404.
    server.Set("../x", kColors);
    const Launch launch = Relaunch(true);
    ASSERT_TRUE(launch.rootLoaded);
    // Refused records are dropped before the sync and do not count as failed stores.
    EXPECT_EQ(launch.allStored, true);
    MasterManager* manager = MasterManager::Instance();
    ASSERT_EQ(manager->masterList.size(), 1u);
    EXPECT_EQ(manager->masterList[0].masterName, "FruitMaster");
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "FruitMaster"));
    // This is where "../x" would end up when resolved from the Master folder.
    EXPECT_FALSE(std::filesystem::exists(data / "x.json"));
    EXPECT_TRUE(log.Contains(R"(RootMaster: "../x" names no table class; refused)"));
    EXPECT_TRUE(log.Contains(R"(RootMaster: "NoSuchMaster" names no table class; refused)"));
    EXPECT_EQ(log.Count("names no table class; refused"), 4);
}

TEST_F(ServerMasters, ARefusedRootMasterFallsBackToPackagedOnlyInAutoMode) {
    // The package is complete for ColorMaster, so the failure in Server mode below is not for want
    // of packaged data.
    folder.Write("Texts/Master/RootMaster.json", R"([{"id": 1, "masterName": "ColorMaster", "version": 1}])");
    folder.Write("Texts/Master/ColorMaster.json", kColors);
    server.Set("RootMaster", "<html>maintenance</html>");

    EXPECT_FALSE(Relaunch(true).rootLoaded);
    EXPECT_EQ(MasterManager::Instance()->masterList.size(), 0u);

    server.ClearAsked();
    MasterManager* manager = NewProcess(LoaderType::Auto);
    const Launch launch = RunLaunch(manager, true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster"));   // later stores come from the package
    EXPECT_NE(dynamic_cast<ResoucesDaoLoader*>(manager->daoLoader.get()), nullptr);
    // The name without .json confirms that the packaged loader wrote this copy.
    EXPECT_TRUE(std::filesystem::exists(Local("ColorMaster")));
}

}  // namespace
