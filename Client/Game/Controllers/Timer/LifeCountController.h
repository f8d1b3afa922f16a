#pragma once
// Lives: up to MaxLife. Spending from full starts a recovery timer that gives
// back one life every IntervalTime seconds, also while the game is closed
// (the timer's start is saved); the countdown text is published once a
// second.
//
// Saved entries: "LifeCount" (int) and "LifeCountTimer" (the timer's start
// in whole Unix seconds as 64-bit decimal text; 0 = no timer). Every
// operation loads them first (Initalize, once), and each change is one save
// transaction; when its commit fails the lives and the timer are read again
// from the store.

#include <cstdint>
#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers::Timer {

class LifeCountController : public Client::Framework::Core::SceneSingleton<LifeCountController> {
    ENGINE_COMPONENT(LifeCountController, "Client.Game.Controllers.Timer.LifeCountController")

public:
    static constexpr int MaxLife = 3;
    static constexpr int IntervalTime = 900;

    enum class SaveKey { LifeCount = 0, LifeCountTimer = 1 };

    int currentLife = 0;
    std::int64_t startTime = 0;    // the running interval's start; 0 = no timer
    std::int64_t checkTime = 0;    // the second last handled by the step
    bool initalized = false;
    float speed = 1;               // kept; the rules do not use it

    std::function<void(const std::string&)> onUpdateCallback = [](const std::string&) {};
    std::function<void(int)> onRecoverCallback = [](int) {};   // lives gained; negative for lives spent

    // Loads the saved lives and timer, once.
    void Initalize();
    // Spends count lives: false, changing nothing, for a count of 0 or less
    // or above the lives held (so always at 0 lives). Spending from full
    // starts the timer now.
    bool DecLife(int count);
    // Adds count lives (a count of 0 or less is ignored); reaching MaxLife
    // keeps MaxLife and stops the timer. Tells onRecoverCallback the count.
    void AddLife(int count);
    // The countdown to the next life, "MM:SS"; "00:00" without a running timer.
    std::string RestTime();
    // Replaces onRecoverCallback and calls it once with 0.
    void SetRecoverCallback(std::function<void(int)> callback);
    // The scene singleton's own Initialize; nothing calls it.
    void AWake();

    // Once per new second: publishes RestTime, then, below MaxLife, adds the
    // whole intervals passed since the timer's start and moves the start on
    // by them. A start later than now (the clock was set back) restarts the
    // interval now.
    void Update() override;

private:
    void Load();
    void StoreTimer();
    void StoreLives();

    Engine::PrefReloadHook reloadHook;
};

}  // namespace Client::Game::Controllers::Timer
