/*
 * Keeps a stock of lives that refills by one per IntervalTime up to MaxLife, with the count and
 * the timer's start saved in the preferences. Spending from a full stock starts the timer, Update
 * turns elapsed time into lives through AddLife, and filling the stock stops it. A start time of 0
 * means no timer is running.
 */
#include "Client/Game/Controllers/Timer/LifeCountController.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Utility.h"

namespace Client::Game::Controllers::Timer {

using Client::Framework::Core::PlayerPrefsEx;

namespace {
constexpr const char* kLifeCountKey = "LifeCount";
constexpr const char* kLifeCountTimerKey = "LifeCountTimer";
}  // namespace

void LifeCountController::Initalize() {
    // Reached from the methods that spend, add or show lives, so the saved values are loaded on
    // first use and the hook is made once.
    if (initalized) return;
    Load();
    reloadHook = Engine::PrefReloadHook([this] { Load(); });
    initalized = true;
}

void LifeCountController::Load() {
    currentLife = PlayerPrefsEx::GetInt(kLifeCountKey, 0);
    startTime = PlayerPrefsEx::GetLong(kLifeCountTimerKey);
}

void LifeCountController::StoreTimer() { PlayerPrefsEx::SetLong(kLifeCountTimerKey, startTime, true); }

void LifeCountController::StoreLives() { PlayerPrefsEx::SetInt(kLifeCountKey, currentLife, true); }

bool LifeCountController::DecLife(int count) {
    Initalize();
    if (count <= 0 || count > currentLife) return false;
    Engine::PrefTransaction tx;
    // Tested before the subtraction: only spending from full starts the timer, so a further spend
    // keeps the progress already made towards the next life.
    if (currentLife >= MaxLife) {
        startTime = Client::Framework::Core::Utility::GetUnixTime();
        StoreTimer();
    }
    currentLife -= count;
    StoreLives();
    if (!tx.Commit()) return false;
    if (onRecoverCallback) onRecoverCallback(-count);
    return true;
}

void LifeCountController::AddLife(int count) {
    Initalize();
    if (count <= 0) return;
    Engine::PrefTransaction tx;
    // Added in 64 bits because Update may pass a count as large as INT_MAX.
    const std::int64_t lives = std::int64_t{currentLife} + count;
    if (lives >= MaxLife) {
        currentLife = MaxLife;
        startTime = 0;
        StoreTimer();
    } else {
        currentLife = static_cast<int>(lives);
    }
    StoreLives();
    // The callback gets the requested count, even when the cap let fewer lives in.
    if (tx.Commit() && onRecoverCallback) onRecoverCallback(count);
}

std::string LifeCountController::RestTime() {
    Initalize();
    const std::int64_t now = Client::Framework::Core::Utility::GetUnixTime();
    // The cap matters when the start lies in the future. If IntervalTime were 600, a start of 1000
    // at 1075 would leave 525, shown as "08:45".
    const std::int64_t rest = std::min<std::int64_t>(startTime + IntervalTime - now, IntervalTime);
    if (startTime == 0 || rest < 0) return "00:00";
    return fmt::format("{:02}:{:02}", rest / 60, rest % 60);
}

void LifeCountController::SetRecoverCallback(std::function<void(int)> callback) {
    onRecoverCallback = std::move(callback);
    // The 0 gives a new listener an immediate first call with no change in lives.
    if (onRecoverCallback) onRecoverCallback(0);
}

// This is the singleton base's Initialize, not this class's Initalize, which loads the lives.
void LifeCountController::AWake() { SceneSingleton<LifeCountController>::Initialize(); }

void LifeCountController::Update() {
    Initalize();
    const std::int64_t now = Client::Framework::Core::Utility::GetUnixTime();
    // Limits the work below to once per second, however many frames fall into it.
    if (now == checkTime) return;
    checkTime = now;
    // After the clock was set back, the wait restarts from now rather than lasting longer than one
    // interval.
    if (currentLife < MaxLife && startTime > now) {
        startTime = now;
        StoreTimer();
    }
    if (onUpdateCallback) onUpdateCallback(RestTime());
    if (currentLife >= MaxLife) return;
    const std::int64_t elapsed = (now - startTime) / IntervalTime;
    if (elapsed <= 0) return;
    Engine::PrefTransaction tx;
    AddLife(static_cast<int>(std::min<std::int64_t>(elapsed, INT_MAX)));
    // Only whole intervals are consumed. If IntervalTime were 600, a start of 1000 at 2300 would
    // give 2 lives and move the start to 2200, keeping 100 s. A full stock is skipped because
    // AddLife has just set the start to 0.
    if (currentLife < MaxLife) {
        startTime += elapsed * IntervalTime;
        StoreTimer();
    }
}

}  // namespace Client::Game::Controllers::Timer
