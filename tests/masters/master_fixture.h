#pragma once
// Two sample game tables, a fixture with a fresh world, an in-memory save
// store, packaged resources and a player data folder of its own, and a
// "launch" helper that runs the start-up's master steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/net/loopback_server.h"
#include "tests/resources/resource_folder.h"
#include "tests/support/temp_dir.h"

namespace MastersTest {

using namespace Client::Framework::Dao;

class FruitModel : public Model::ModelBase {
public:
    std::string name;
    int price = 0;
    KG_MODEL(FruitModel, name, price)
};
class FruitMaster : public Master::MasterBase<FruitModel> {
    KG_MASTER(FruitMaster, "Client.Game.Model.Master.FruitMaster")
};

class ColorModel : public Model::ModelBase {
public:
    std::string name;
    KG_MODEL(ColorModel, name)
};
class ColorMaster : public Master::MasterBase<ColorModel> {
    KG_MASTER(ColorMaster, "Client.Game.Model.Master.ColorMaster")
};

inline std::string Root(int fruitVersion, int colorVersion) {
    return R"([{"id": 1, "masterName": "FruitMaster", "version": )" + std::to_string(fruitVersion) +
           R"(}, {"id": 2, "masterName": "ColorMaster", "version": )" + std::to_string(colorVersion) + "}]";
}

// What one launch's master steps reported.
struct Launch {
    bool rootLoaded = false;
    std::optional<bool> allStored;   // set once the sync reported
    int syncFrames = -1;             // frames from SyncServer to its report
};

class MasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Heap::Instance()->AllClear();
        MasterRegistry::RegisterFrameworkMasters();
        MasterRegistry::Register<FruitMaster>();
        MasterRegistry::Register<ColorMaster>();
        Engine::Application::SetPersistentDataPath(data.Path());
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath({});   // back to the default
        Heap::Instance()->AllClear();
    }

    // A new process: a fresh world, no tables; files and the save store stay.
    MasterManager* NewProcess(MasterManager::LoaderType mode) {
        Engine::World::Reset();
        Heap::Instance()->AllClear();
        MasterManager* manager = MasterManager::Instance();
        manager->serverMode = mode;
        manager->Initialize();
        return manager;
    }

    // LoadRootMaster, then (when it succeeded) SyncServer, stepping frames
    // until each has reported.
    Launch RunLaunch(MasterManager* manager, bool forceUpdate) {
        Launch launch;
        bool rootDone = false;
        manager->LoadRootMaster([&](bool ok) {
            rootDone = true;
            launch.rootLoaded = ok;
        });
        if (!NetTest::StepUntil(h, [&] { return rootDone; }) || !launch.rootLoaded) return launch;
        const int start = Engine::Time::FrameCount();
        manager->SyncServer([&](bool all) { launch.allStored = all; launch.syncFrames = Engine::Time::FrameCount() - start; },
                            forceUpdate);
        NetTest::StepUntil(h, [&] { return launch.allStored.has_value(); });
        return launch;
    }

    std::filesystem::path Local(const std::string& file) const { return data / "Master" / file; }
    static int SavedVersion(const std::string& master) {
        return Client::Framework::Core::PlayerPrefsEx::GetInt(master + "Version", 0);
    }

    ResourcesTest::ResourceFolder folder;   // packaged resources
    Testing::TempDir data;                  // the player's data folder
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace MastersTest
