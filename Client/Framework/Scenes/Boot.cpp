/*
 * Runs start-up as a chain of completions: Initialize queues the callback and starts LoadMaster,
 * whose end leads to StartServices, which sets isInitialized and empties the queue. The flags
 * isInitialized and running_ decide whether a call runs its callback at once, only queues it, or
 * starts the chain.
 */
#include "Client/Framework/Scenes/Boot.h"

#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Analytics/RemoteConfigMaster.h"
#include "Client/Framework/Core/InputManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/CoinManager.h"

namespace Client::Framework::Scenes {

using Core::PlayerPrefsEx;
using Dao::MasterManager;

void Boot::Initialize(const std::string& bundleId, std::function<void()> GameInitializeFunction) {
    if (isInitialized) {
        if (GameInitializeFunction) GameInitializeFunction();
        return;
    }
    // Queued before the running_ test, so a second caller's callback is kept although its call
    // returns there. Its bundleId is not used; the first call's goes to the services.
    waiting_.push_back(std::move(GameInitializeFunction));
    if (running_) return;   // runs after the first, when the sequence has completed
    running_ = true;

    Engine::Log::SetEnabled(Engine::Application::IsDebugBuild());
    Core::ResourceManager::Instance()->Initialize();
    // The completion may come after this Boot has been destroyed. life_ dies with it, so the weak
    // pointer must be tested before this is touched.
    std::weak_ptr<int> alive = life_;
    LoadMaster([this, alive, bundleId] {
        if (!alive.expired()) StartServices(bundleId);
    });
}

void Boot::Resume(const std::function<void()>& GameInitializeFunction) {
    if (GameInitializeFunction) GameInitializeFunction();
}

void Boot::LoadMaster(std::function<void()> onComplete) {
    MasterManager* masters = MasterManager::Instance();
    masters->Initialize();
    masters->LoadRootMaster([onComplete = std::move(onComplete)](bool loaded) {
        if (!loaded) {
            // A missing root master does not stop start-up: the stage still reports its end, and
            // the saved key is left as it was.
            if (onComplete) onComplete();
            return;
        }
        const std::string key(MaterForceUpdatedKey);
        // An absent key reads 0, so a first launch forces the update; once 1 is stored, 1 == 0 is
        // false and the sync is not forced.
        const bool forceUpdate = PlayerPrefsEx::GetInt(key, 0) == 0;
        MasterManager::Instance()->SyncServer(
            [onComplete, key](bool allStored) {
                // Forced again next time unless every master is now current.
                if (allStored)
                    PlayerPrefsEx::SetInt(key, 1, true);
                else
                    Engine::Log::Warning("Boot: a master could not be stored; the next launch brings every master up to date again");
                MasterManager::Instance()->LoadAll(onComplete);
            },
            forceUpdate);
    });
}

void Boot::StartServices(const std::string& bundleId) {
    // This callback captures nothing of Boot, so it may run after StartServices has returned.
    Analitics::FirebaseAnaliticsManager::Instance()->Initialize([] {
        auto* defaults = MasterManager::Get<Client::Game::Model::Master::RemoteConfigMaster>();
        if (!defaults) {
            Engine::Log::Warning("Boot: no RemoteConfigMaster table; remote configuration is not started");
            return;
        }
        Analitics::FirebaseRemoteConfigManager::Instance()->Initialize(defaults->allList(),
                                                                       [] { Engine::Log::Info("RemoteConfigMaster Completed"); });
    });
    Servers::CoinManager::Instance()->Initialize(bundleId);
    Core::InputManager::Instance()->Initialize();
    SceneManager::Instance()->Initialize();
    Localizations::LocalizeManager::Instance()->Initialize();
    // Set before the callbacks run, so an Initialize made from inside one of them runs its
    // function at once instead of queueing it.
    isInitialized = true;
    running_ = false;

    std::vector<std::function<void()>> callbacks;
    // The loop walks a local list, so it touches no member while callbacks run.
    callbacks.swap(waiting_);
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace Client::Framework::Scenes
