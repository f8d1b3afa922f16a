// Text nested 100,000 levels deep (about 200 KB) from every side the game
// reads JSON from: refused as malformed where it is read, never kept, never
// turned back into text. Run under ASan with the default stack, the old
// readers crashed on the master cases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/ResoucesDaoLoader.h"
#include "engine/core/settings.h"
#include "engine/resources/resources.h"
#include "tests/masters/master_fixture.h"
#include "tests/masters/master_server.h"

using namespace MastersTest;
using LoaderType = MasterManager::LoaderType;
using ::testing::ElementsAre;

namespace {

// Builds JSON that is well formed apart from its depth and feeds it to the readers one by one. The
// DeepMasters tests go through the master sync: the server's replies are set, Relaunch starts the
// manager afresh, and the log, the stored copies and the list of requests show what became of the
// text. They share the fixture's server and a process-wide URL variable. The last test needs no
// server and calls the heap, asset, preference and settings readers directly.
constexpr const char* kColors = R"([{"id": 5, "name": "red"}])";

// Brackets balance, so nothing but the depth can make the text fail. The round parentheses matter:
// braces would pick the initializer-list constructor, not the repeat count.
std::string Deep() { return std::string(100000, '[') + std::string(100000, ']'); }
// One record whose member holds the deep value.
std::string DeepRecord(const char* member) { return std::string(R"([{"id": 5, ")") + member + R"(": )" + Deep() + "}]"; }

struct Record {
    std::string name;
    KG_FIELDS(name)
};

class DeepMasters : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        ::setenv("KANAGRID_MASTERSERVERURL", server.BaseUrl().c_str(), 1);
        server.Set("RootMaster", Root(1, 1));
        server.Set("FruitMaster", "[]");
        server.Set("ColorMaster", kColors);
    }
    // Left set, the variable would outlast the fixture and point later tests at a server that is
    // gone.
    void TearDown() override {
        ::unsetenv("KANAGRID_MASTERSERVERURL");
        MasterTest::TearDown();
    }
    // ClearAsked comes first so that Asked() lists this launch's requests only; copies stored by
    // earlier launches stay on disk, which the tests build on.
    Launch Relaunch(LoaderType mode, bool forceUpdate) {
        server.ClearAsked();
        return RunLaunch(NewProcess(mode), forceUpdate);
    }
    static std::string Copy(const std::filesystem::path& file) { return Engine::ReadFile(file).value_or("(none)"); }

    MasterServer server;
};

TEST_F(DeepMasters, ADeepReplyIsRefusedAtSyncAndTheOlderCopyServes) {
    ASSERT_EQ(Relaunch(LoaderType::Server, true).allStored, true);
    server.Set("RootMaster", Root(1, 2));
    server.Set("ColorMaster", DeepRecord("name"));

    const Launch launch = Relaunch(LoaderType::Server, false);
    EXPECT_EQ(launch.allStored, false);
    EXPECT_TRUE(log.Contains("Load Master refused, not a JSON array of objects"));
    EXPECT_EQ(Copy(Local("ColorMaster.json")), kColors);
    // The version must stay with the text on disk: 2 here would label the old copy as the new one.
    EXPECT_EQ(SavedVersion("ColorMaster"), 1);
    MasterManager::Instance()->LoadAll(nullptr);
    ASSERT_NE(MasterManager::Get<ColorMaster>(), nullptr);
    EXPECT_EQ(MasterManager::Get<ColorMaster>()->GetRecord(5)->name, "red");
}

// What an older build stored: the copy counts as missing, so nothing is built
// from it and the next sync fetches it again.
TEST_F(DeepMasters, ADeepCopyOnDiskCountsAsMissing) {
    ASSERT_EQ(Relaunch(LoaderType::Server, true).allStored, true);
    ASSERT_TRUE(Engine::WriteFileAtomic(Local("ColorMaster.json"), DeepRecord("name")));

    MasterManager* manager = NewProcess(LoaderType::Server);
    EXPECT_FALSE(manager->daoLoader->ExistFile("ColorMaster"));
    // The starting value tells a callback given empty text from one that never ran.
    std::string text = "unset";
    manager->daoLoader->LoadJson("ColorMaster", [&](const std::string& json) { text = json; });
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains("ColorMaster.json] is refused (nested deeper than 64 levels); treated as missing"));

    server.ClearAsked();
    const Launch launch = RunLaunch(manager, false);
    EXPECT_EQ(launch.allStored, true);
    // The root still gives the same versions and no update is forced, so ColorMaster is asked for
    // only because its copy counts as missing; FruitMaster, intact, is not.
    EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster", "ColorMaster"));
    EXPECT_EQ(Copy(Local("ColorMaster.json")), kColors);
}

// A root record nested deep: refused from the server, so the start goes on
// with the packaged masters, this time and the next.
TEST_F(DeepMasters, ADeepRootMasterRecordFallsBackToThePackagedCopy) {
    folder.Write("Texts/Master/RootMaster.json", R"([{"id": 1, "masterName": "ColorMaster", "version": 1}])");
    folder.Write("Texts/Master/ColorMaster.json", kColors);
    server.Set("RootMaster", DeepRecord("masterName"));

    // A second start shows that the refused reply left nothing behind to trip over.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const Launch launch = Relaunch(LoaderType::Auto, true);
        ASSERT_TRUE(launch.rootLoaded);
        EXPECT_EQ(launch.allStored, true);
        EXPECT_THAT(server.Asked(), ElementsAre("root:RootMaster"));
        EXPECT_NE(dynamic_cast<ResoucesDaoLoader*>(MasterManager::Instance()->daoLoader.get()), nullptr);
        EXPECT_FALSE(std::filesystem::exists(Local("RootMaster.json")));
        MasterManager::Instance()->LoadAll(nullptr);
        ASSERT_NE(MasterManager::Get<ColorMaster>(), nullptr);
        EXPECT_EQ(MasterManager::Get<ColorMaster>()->GetRecord(5)->name, "red");
    }
}

// The other readers of outside JSON refuse the same text.
TEST_F(MasterTest, EveryOtherReaderRefusesDeepText) {
    using Client::Framework::Core::PlayerPrefsEx;
    const std::string deep = DeepRecord("name");
    const std::string deepObject = R"({"name": )" + std::string(100000, '[') + std::string(100000, ']') + "}";

    EXPECT_FALSE(MasterManager::Instance()->CreateHeap("ColorMaster", deep, MasterManager::gameMasterNamespace));

    folder.Write("Deep.json", deep);
    EXPECT_EQ(Engine::Resources::LoadJson("Deep"), nullptr);
    EXPECT_TRUE(log.Contains("JSON asset Deep does not parse: nested deeper than 64 levels"));

    folder.Write("Sprites/Deep.json", R"({"image": "x.png", "sprites": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_FALSE(Engine::Resources::LoadSprites("Sprites/Deep"));
    EXPECT_TRUE(log.Contains("the atlas is not a JSON object"));

    PlayerPrefsEx::SetObject("O", Record{"kept"}, false);
    // The deep text replaces the good object under the same key, so an empty name rather than
    // "kept" shows that a default object came back, not the earlier value.
    PlayerPrefsEx::SetString("O", deepObject, false);
    EXPECT_EQ(PlayerPrefsEx::GetObject<Record>("O").name, "");
    PlayerPrefsEx::SetString("L", PlayerPrefsEx::Serialize(deep), false);
    EXPECT_TRUE(PlayerPrefsEx::GetList<Record>("L").empty());
    PlayerPrefsEx::SetString("D", PlayerPrefsEx::Serialize(deepObject), false);
    EXPECT_TRUE((PlayerPrefsEx::GetDict<std::string, std::string>("D").empty()));
    EXPECT_EQ(log.Count("nested deeper than 64 levels"), 4);

    Testing::TempDir dir;
    // The URL is good and stands before the deep member, yet Get answers the fallback: the file is
    // refused whole, not read up to the bad part.
    dir.Write("settings.json", R"({"MasterServerURL": "https://example.org/", "x": )" + std::string(100000, '[') +
                                   std::string(100000, ']') + "}");
    Engine::Settings::SetFile(dir / "settings.json");
    EXPECT_EQ(Engine::Settings::Get("MasterServerURL", "none"), "none");
    EXPECT_TRUE(log.Contains("settings.json is not a JSON object"));
    // The settings path is process-wide, so it is put back for the tests that follow; dir is gone
    // once this one ends.
    Engine::Settings::SetFile(data / "settings.json");
}

}  // namespace
