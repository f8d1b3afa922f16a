#pragma once
// The gem wallet: a paid pool ("Gems") and a free pool ("FreeGems") in the
// save store. Gems() is their sum.
//
// The wallet loads itself on first use: every operation runs Initialize with
// the bundle id it holds (none unless Initialize was called first). A gain
// goes to the pool named by the flag; a spend takes the free pool first and
// the rest from the paid pool, which may fall below 0. Every change writes
// "FreeGems" then "Gems" in one save transaction, then tells the listener the
// new sum. When that commit fails (or a later one of an enclosing
// transaction), both pools are read again from the store and the listener
// hears the sum read. A change beyond the range of int stops at its end.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Framework::Servers {

class GemManager : public Core::GameSingleton<GemManager> {
    ENGINE_COMPONENT(GemManager, "Client.Framework.Servers.GemManager")

public:
    enum class SaveKey { Gems = 0, FreeGems = 1, Time = 2, Log = 3 };  // Time and Log are unused

    // The change listener; hears the new sum. Assign it directly.
    std::function<void(int)> onChangeValueFunction = [](int) {};

    using Core::GameSingleton<GemManager>::Initialize;
    // Once per process: keeps bundleId and loads both pools.
    void Initialize(const std::string& bundleId);

    int Gems();
    // Replaces one pool; the other keeps its amount.
    void Set(int value, bool freeGem, bool updateServer = false);
    // A signed change; freeGems only chooses the pool of a gain.
    void Add(int value, bool freeGems, bool updateServer = false);
    // Writes both pools and tells the listener. updateServer has no effect.
    void _Set(int gemsSum, int freeGemsSum, bool updateServer);

    // Asks the game server for a pending credit of free gems
    // ("common/operationgemcheck.php"). A credit above 0 is taken off the
    // server ("common/operationgemdelete.php") and, only once that delete
    // finished without an error, added to the free pool; onComplete then
    // hears the amount. Every other outcome (no reply, an error, no value or
    // one that is not a whole number, a failed delete, no user id, no usable
    // server address) credits nothing and answers 0; a credit whose delete
    // failed stays on the server for the next check. Nothing before the
    // wallet is initialised (onComplete is not called).
    void CompensationCheck(std::function<void(int)> onComplete);

private:
    void Load();
    void TellListener();

    Engine::PrefReloadHook reloadHook;
    int _gems = 0;
    int _freeGems = 0;
    bool initialized = false;
    int compenationValue = 0;
    std::string bundleId;
};

}  // namespace Client::Framework::Servers
