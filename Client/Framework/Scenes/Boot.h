#pragma once
// The start-up sequence: brings the process-wide services up once per
// process, in a fixed order, and then hands control back to the scene that
// asked for it.
//
// The first Initialize of the process:
//   1. logging on exactly in debug builds; the resource cache;
//   2. the master data (LoadMaster): the root master, then the copies of
//      every master brought up to date (all of them on the first launch of
//      an installation, until "MaterForceUpdated" reads 1), then every table
//      registered; without a root master the stage ends at once;
//   3. analytics, whose completion (a later frame) starts remote
//      configuration with the RemoteConfigMaster defaults when that table
//      is registered; without waiting for it the coin wallet, input, scenes
//      and localisation; then isInitialized and the caller's callback.
// So the first scene's callback runs before remote configuration has
// answered: its getters give neutral values then.
//
// Once initialised, Initialize runs the callback at once, inside the call.
// An Initialize that comes while the sequence runs waits: its callback runs
// after the first one's, once. "MaterForceUpdated" = 1 is written only when
// every master could be stored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Scenes {

class Boot {
public:
    static Boot* Instance() { return Core::Singleton<Boot>::Instance(); }
    // Tests: the next Instance() is a new process's.
    static void ResetInstanceForTests() { Core::Singleton<Boot>::ResetInstanceForTests(); }

    // The save key (a member of the game's shared save keys).
    static constexpr std::string_view MaterForceUpdatedKey = "MaterForceUpdated";

    bool isInitialized = false;

    // bundleId is handed to the coin wallet.
    void Initialize(const std::string& bundleId, std::function<void()> GameInitializeFunction);
    // Runs the callback at once.
    void Resume(const std::function<void()>& GameInitializeFunction);
    // The master-data stage; onComplete runs when it has ended, whether or
    // not a master was read.
    void LoadMaster(std::function<void()> onComplete);

private:
    void StartServices(const std::string& bundleId);

    bool running_ = false;
    std::vector<std::function<void()>> waiting_;      // the callbacks of the calls so far, first first
    std::shared_ptr<int> life_ = std::make_shared<int>(0);   // callbacks test it: a reset Boot is gone
};

}  // namespace Client::Framework::Scenes
