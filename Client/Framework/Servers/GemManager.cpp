#include "Client/Framework/Servers/GemManager.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/WalletBalance.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;

void GemManager::Initialize(const std::string& bundleId_) {
    if (initialized) return;
    bundleId = bundleId_;
    Load();
    reloadHook = Engine::PrefReloadHook([this] {
        Load();
        TellListener();
    });
    initialized = true;
}

void GemManager::Load() {
    _gems = PlayerPrefsEx::GetInt("Gems", 0);
    _freeGems = PlayerPrefsEx::GetInt("FreeGems", 0);
}

void GemManager::TellListener() {
    if (onChangeValueFunction) onChangeValueFunction(Detail::AddBalance(_gems, _freeGems));
}

int GemManager::Gems() {
    Initialize(bundleId);
    return Detail::AddBalance(_gems, _freeGems);
}

void GemManager::Set(int value, bool freeGem, bool updateServer) {
    Initialize(bundleId);
    if (freeGem) _Set(_gems, value, updateServer);
    else _Set(value, _freeGems, updateServer);
}

void GemManager::Add(int value, bool freeGems, bool updateServer) {
    Initialize(bundleId);
    if (value >= 0) {
        if (freeGems) _Set(_gems, Detail::AddBalance(_freeGems, value), updateServer);
        else _Set(Detail::AddBalance(_gems, value), _freeGems, updateServer);
        return;
    }
    // Spending: the free pool first, the rest from the paid pool.
    const int free = Detail::AddBalance(_freeGems, value);
    if (free >= 0) _Set(_gems, free, updateServer);
    else _Set(Detail::AddBalance(_gems, free), 0, updateServer);
}

void GemManager::_Set(int gemsSum, int freeGemsSum, bool /*updateServer*/) {
    Initialize(bundleId);
    _freeGems = freeGemsSum;
    _gems = gemsSum;
    Engine::PrefTransaction tx;
    // The free pool is written first.
    PlayerPrefsEx::SetInt("FreeGems", _freeGems, true);
    PlayerPrefsEx::SetInt("Gems", _gems, true);
    if (tx.Commit()) TellListener();  // otherwise the reload has told it what was read back
}

}  // namespace Client::Framework::Servers
