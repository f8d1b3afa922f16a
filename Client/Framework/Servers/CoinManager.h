#pragma once
// The coin wallet: one balance kept in the save store under "Coins".
//
// Nothing changes before Initialize (the start-up sequence calls it): Set and
// Add are ignored and Coins reads 0. Every change is told to the one listener
// and saved in a save transaction of its own (or the enclosing one); when
// that commit fails, the balance is read again from the store and the
// listener hears it. The balance has no lower bound (a spend
// larger than the balance leaves it negative; spenders check first); a change
// beyond the range of int stops at its end.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Framework::Servers {

class CoinManager : public Core::GameSingleton<CoinManager> {
    ENGINE_COMPONENT(CoinManager, "Client.Framework.Servers.CoinManager")

public:
    enum class SaveKey { Coins = 0, Time = 1 };  // the member name is the key; Time is unused

    using Core::GameSingleton<CoinManager>::Initialize;
    // Once per process (later calls do nothing): keeps bundleId and loads the
    // saved balance, which the listener hears.
    void Initialize(const std::string& bundleId);

    int Coins() const { return _coins; }
    bool IsInitialized() const { return initialized; }
    // Replaces the listener; an empty function silences it.
    void SetChangeFunction(std::function<void(int)> func) { onChangeValueFunction = std::move(func); }

    // updateServer has no effect: coins are not kept on a server.
    void Set(int value, bool updateServer = false);
    void Add(int value, bool updateServer = false);  // a negative value spends

    // Coins have no server-side compensation: once initialised, onComplete
    // hears 0 at once; before that it is never called.
    void CompensationCheck(const std::function<void(int)>& onComplete);

private:
    // The Coins property's write: keep the value, then tell the listener.
    void SetCoins(int value);

    std::function<void(int)> onChangeValueFunction = [](int) {};
    Engine::PrefReloadHook reloadHook;
    int _coins = 0;
    bool initialized = false;
    int compenationValue = 0;
    std::string bundleId;
};

}  // namespace Client::Framework::Servers
