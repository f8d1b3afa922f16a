/*
 * Runs the start-up's master steps against packaged resources: the root master is loaded, each
 * listed master is stored as a local copy with its version, and LoadAll turns the copies into
 * tables on the heap. NewProcess stands for a restart, keeping files and saved versions but
 * dropping the tables, so a second launch shows what is skipped and what is stored again. Other
 * tests damage or remove one input and check that the remaining masters still get through. The
 * last two call CreateHeap directly and load the masters that ship with the game.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Dao/ResoucesDaoLoader.h"
#include "Client/Framework/Dao/TextMaster.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "tests/masters/master_fixture.h"

using namespace MastersTest;
using Client::Framework::Core::PlayerPrefsEx;
using LoaderType = MasterManager::LoaderType;

namespace {

constexpr const char* kFruits = R"([{"id": 1, "name": "apple", "price": 120}, {"id": 2, "name": "pear", "price": 90}])";
constexpr const char* kColors = R"([{"id": 5, "name": "red"}])";

// Gives each test a package with both sample masters at version 1; a test that needs another
// package overwrites or removes files before its launch.
class PackagedMasters : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        ::unsetenv("KANAGRID_MASTERSERVERURL");
        folder.Write("Texts/Master/RootMaster.json", Root(1, 1));
        folder.Write("Texts/Master/FruitMaster.json", kFruits);
        folder.Write("Texts/Master/ColorMaster.json", kColors);
    }
    // The flag is a local captured by reference, which is sound because LoadAll calls back before
    // it returns; the check below holds it to that.
    static void LoadAll(MasterManager* manager) {
        bool done = false;
        manager->LoadAll([&] { done = true; });
        EXPECT_TRUE(done);   // inside the call
    }
};

TEST_F(PackagedMasters, CopiesRoundTripThroughTheWrappedFormatIntoTables) {
    MasterManager* manager = NewProcess(LoaderType::Local);
    // Initialize alone creates no tables; they appear only after LoadAll further down.
    EXPECT_EQ(MasterManager::Get<FruitMaster>(), nullptr);
    const Launch launch = RunLaunch(manager, true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, true);
    ASSERT_EQ(manager->masterList.size(), 2u);
    EXPECT_EQ(manager->masterList[1].masterName, "ColorMaster");

    // The packaged loader's copy has no .json suffix and holds a wrapped string, which must unwrap
    // to exactly the packaged text.
    const auto wrapped = Engine::ReadFile(Local("FruitMaster"));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(PlayerPrefsEx::Deserialize(*wrapped), kFruits);
    EXPECT_EQ(SavedVersion("FruitMaster"), 1);
    EXPECT_EQ(SavedVersion("ColorMaster"), 1);

    LoadAll(manager);
    EXPECT_TRUE(manager->Loaded);
    ASSERT_NE(MasterManager::Get<FruitMaster>(), nullptr);
    EXPECT_EQ(MasterManager::Get<FruitMaster>()->GetRecord("2")->name, "pear");
    EXPECT_EQ(MasterManager::Get<ColorMaster>()->GetRecord("5")->name, "red");
    EXPECT_NE(MasterManager::Get<Master::RootMaster>(), nullptr);
    // TextMaster is a registered framework table, but the root master does not list it, so no
    // table is made for it.
    EXPECT_EQ(MasterManager::Get<Master::TextMaster>(), nullptr);
    EXPECT_TRUE(log.Contains("CreateHeap:FruitMaster"));
}

TEST_F(PackagedMasters, TheRootMasterCopyIsRewrittenAtEveryStart) {
    RunLaunch(NewProcess(LoaderType::Local), true);
    // The first launch left good copies and saved versions. Now the local root copy is spoiled and
    // the packaged one drops ColorMaster, so a list of one entry proves that the package was read
    // again.
    ASSERT_TRUE(Engine::WriteFileAtomic(Local("RootMaster"), "garbage"));
    folder.Write("Texts/Master/RootMaster.json", R"([{"id": 1, "masterName": "FruitMaster", "version": 1}])");

    MasterManager* manager = NewProcess(LoaderType::Local);
    const Launch launch = RunLaunch(manager, false);
    ASSERT_TRUE(launch.rootLoaded);
    ASSERT_EQ(manager->masterList.size(), 1u);
    // The file exists and its saved version 1 equals the listed 1, so the sync reports in the very
    // frame it was started.
    EXPECT_EQ(launch.syncFrames, 0);   // FruitMaster is current
    EXPECT_TRUE(log.Contains("Skip Save Master:FruitMaster"));
}

TEST_F(PackagedMasters, ACorruptLocalCopyCountsAsMissingAndIsStoredAgain) {
    RunLaunch(NewProcess(LoaderType::Local), true);
    // The saved version stays at 1, so comparing versions alone would skip this master; it is
    // stored again because its text no longer unwraps.
    ASSERT_TRUE(Engine::WriteFileAtomic(Local("FruitMaster"), "not a wrapped string"));

    MasterManager* manager = NewProcess(LoaderType::Local);
    EXPECT_FALSE(manager->daoLoader->ExistFile("FruitMaster"));
    // The starting value tells a callback that delivered an empty text from one that did not run.
    std::string text = "unset";
    manager->daoLoader->LoadJson("FruitMaster", [&](const std::string& json) { text = json; });
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains("does not unwrap"));

    const Launch launch = RunLaunch(manager, false);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_TRUE(log.Contains("Sync Master: FruitMaster / ver:1 / Exist:False / local ver:1"));
    EXPECT_TRUE(log.Contains("Skip Save Master:ColorMaster"));
    LoadAll(manager);
    ASSERT_NE(MasterManager::Get<FruitMaster>(), nullptr);
    EXPECT_EQ(MasterManager::Get<FruitMaster>()->Count(), 2u);
}

TEST_F(PackagedMasters, AMissingPackagedMasterFailsItsStoreAndTheSyncStillEnds) {
    std::filesystem::remove(Engine::Application::ResourceRoot() / "Texts/Master/ColorMaster.json");
    MasterManager* manager = NewProcess(LoaderType::Local);
    const Launch launch = RunLaunch(manager, true);
    // One failed store makes the whole report false, yet the sync still ends and FruitMaster is
    // kept.
    EXPECT_EQ(launch.allStored, false);
    EXPECT_TRUE(log.Contains("Master[ColorMaster.json]がありません"));
    EXPECT_TRUE(log.Contains("Load Master from Server:ColorMaster / result:False"));
    EXPECT_EQ(SavedVersion("FruitMaster"), 1);
    // Zero is the default for a version that was not saved, so it stays below the listed 1.
    EXPECT_EQ(SavedVersion("ColorMaster"), 0);

    // LoadAll logs the missing copy and still builds the other table.
    LoadAll(manager);
    EXPECT_NE(MasterManager::Get<FruitMaster>(), nullptr);
    EXPECT_EQ(MasterManager::Get<ColorMaster>(), nullptr);
    EXPECT_TRUE(log.Contains("Master[" + Local("ColorMaster").string() + "]がありません"));
}

TEST_F(PackagedMasters, WithoutAReadableRootMasterNothingIsListed) {
    // The empty entry stands for a root file that is absent, the other for one that parses but is
    // no array. Each round starts a new process, so nothing carries over from the one before.
    for (const char* root : {"", "{\"not\": \"an array\"}"}) {
        SCOPED_TRACE(root);
        if (*root)
            folder.Write("Texts/Master/RootMaster.json", root);
        else
            std::filesystem::remove(Engine::Application::ResourceRoot() / "Texts/Master/RootMaster.json");
        MasterManager* manager = NewProcess(LoaderType::Local);
        EXPECT_FALSE(RunLaunch(manager, true).rootLoaded);
        EXPECT_TRUE(manager->masterList.empty());
        EXPECT_EQ(MasterManager::Get<Master::RootMaster>(), nullptr);
    }
}

TEST_F(PackagedMasters, AutoModeFallsBackToAReadyPackagedLoader) {
    // No master server address is set, so the server loader cannot answer.
    MasterManager* manager = NewProcess(LoaderType::Auto);
    // The message is already there after Initialize, before a load is tried.
    EXPECT_TRUE(log.Contains("MasterServerURL is not set"));
    const Launch launch = RunLaunch(manager, true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, true);
    // The fallback replaces the manager's loader object. The new one must have its save path set
    // too, or the stores that follow would have nowhere to go.
    auto* packaged = dynamic_cast<ResoucesDaoLoader*>(manager->daoLoader.get());
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->savePath, (data / "Master").string());
    EXPECT_TRUE(std::filesystem::exists(Local("FruitMaster")));
    // The suffix tells the two kinds of copy apart: the packaged loader writes plain names, the
    // server loader names ending in .json.
    EXPECT_FALSE(std::filesystem::exists(Local("FruitMaster.json")));
}

TEST_F(MasterTest, RegistrationIsByClassNameAndKeepsTheFirstTable) {
    MasterManager* manager = MasterManager::Instance();
    const std::string ns(MasterManager::gameMasterNamespace);
    // No launch is needed here: CreateHeap takes the JSON text directly, and the class is found by
    // namespace plus name.
    EXPECT_TRUE(manager->CreateHeap("FruitMaster", R"([{"id": 1, "name": "first"}])", ns));
    EXPECT_FALSE(manager->CreateHeap("FruitMaster", R"([{"id": 1, "name": "second"}])", ns));
    EXPECT_TRUE(log.Contains("MasterName[FruitMaster] がすでに登録されています"));
    EXPECT_EQ(MasterManager::Get<FruitMaster>()->GetRecord("1")->name, "first");

    const struct {
        const char* name;
        const char* json;
        const char* why;
    } refused[] = {
        {"ColorMaster", R"({"id": 1})", "not a JSON array"},
        {"ColorMaster", "[{\"id\": 1", "not a JSON array"},
        {"PearMaster", "[]", "no table class Client.Game.Model.Master.PearMaster"},
    };
    // Text that is cut off gets the same message as a wrong type. The check after the loop shows
    // that a refused text leaves no table behind.
    for (const auto& c : refused) {
        EXPECT_FALSE(manager->CreateHeap(c.name, c.json, ns)) << c.json;
        EXPECT_TRUE(log.Contains(c.why)) << c.json;
    }
    EXPECT_EQ(MasterManager::Get<ColorMaster>(), nullptr);
    // A framework table is not found among the game's classes.
    EXPECT_FALSE(manager->CreateHeap("TextMaster", "[]", ns));
    // The same name and text succeed once the framework namespace is given.
    EXPECT_TRUE(manager->CreateHeap("TextMaster", "[]", MasterManager::frameworkMasterNamespace));
    EXPECT_NE(MasterManager::Get<Master::TextMaster>(), nullptr);
}

TEST_F(MasterTest, TheShippedMastersLoadThroughThePackagedLoader) {
    const char* source = std::getenv("KANAGRID_SOURCE_DIR");
    Engine::Application::SetDataPath(source ? source : ".");
    // Has to come before the launch, since root records that name no registered table class are
    // refused, and the log is checked for that below.
    Client::Game::Model::Master::RegisterGameMasters();
    MasterManager* manager = NewProcess(LoaderType::Local);
    const Launch launch = RunLaunch(manager, true);
    ASSERT_TRUE(launch.rootLoaded);
    EXPECT_EQ(launch.allStored, true);
    EXPECT_FALSE(log.Contains("refused"));
    manager->LoadAll(nullptr);
    for (const auto& record : manager->masterList) {
        const auto* table = Heap::Instance()->Get(record.masterName);
        // Stops the test on a missing table, because the next line reads through the pointer.
        ASSERT_NE(table, nullptr) << record.masterName;
        EXPECT_GT(table->Count(), 0u) << record.masterName;
    }
    EXPECT_NE(MasterManager::Get<Client::Game::Model::Master::WordMaster>(), nullptr);
}

}  // namespace
